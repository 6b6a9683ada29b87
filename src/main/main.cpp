// The tolvin client. Start reading at CDodiro_QWApp::InitInstance (DodiroApp.cpp):
// it reads the command line and runs exactly one of the run modes.
#include <string>

#include "app/CommandLine.h"
#include "app/RunningProgram.h"
#include "main/DodiroApp.h"
#include "platform/web/PageRendering.h"

int main(int argc, char** argv) {
    PrepareRendering();
    // The application is named after the executable's own file, not after the name a
    // link or the caller gave it; the program name is all there is without /proc.
    std::string self = ThisProgram().path;
    if (self.empty() && argc > 0) self = argv[0];
    CDodiro_QWApp app(JoinCommandLine(argc, argv), self);
    if (app.InitInstance()) app.Run();
    return app.ExitInstance();
}
