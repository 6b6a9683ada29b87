#include "platform/system/Toolkit.h"

#include <gtk/gtk.h>

#include "platform/files/PathParts.h"
#include "platform/system/Processes.h"

bool InitToolkit() {
    static const bool ready = [] {
        // Named after the program's own file, not after whatever name started it, so that
        // the windows' class (the toolkit makes it from this name) is the one the launchers
        // give as StartupWMClass.
        if (const std::string name = FileNameOf(RunningExecutablePath()); !name.empty())
            g_set_prgname(name.c_str());
        gdk_set_allowed_backends("x11");
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return ready;
}

std::string ToolkitDisplayName() {
    return gdk_display_get_name(gdk_display_get_default());
}
