/*
 * Restricts GDK to X11 before the single GTK start, whose result is kept for later calls.
 */
#include "platform/Toolkit.h"

#include <gtk/gtk.h>

bool InitToolkit() {
    static const bool ready = [] {
        gdk_set_allowed_backends("x11");
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return ready;
}

std::string ToolkitDisplayName() {
    return gdk_display_get_name(gdk_display_get_default());
}
