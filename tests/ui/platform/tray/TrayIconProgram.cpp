// A tray icon in a program of its own, for the tests of what the end of a process does to
// it: it adds the icon, says "embedded" once a tray shows it, and then ends with exit(0)
// when its argument is "exit", or runs until it is killed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/MessageLoop.h"
#include "platform/core/SourceHolder.h"
#include "platform/system/Toolkit.h"
#include "platform/tray/TrayIcon.h"

int main(int argc, char** argv) {
    if (!InitToolkit()) return 2;
    const bool exitWhenShown = argc > 1 && std::string(argv[1]) == "exit";
    TrayIcon icon;
    icon.Add(273, "《砚屿》微端");
    SourceHolder watch;
    watch.Start(10, [&] {
        if (!icon.IsEmbedded()) return true;
        std::printf("embedded\n");
        std::fflush(stdout);
        if (exitWhenShown) std::exit(0);
        return false;
    });
    RunMessageLoop();
    return 0;
}
