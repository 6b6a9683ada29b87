/*
 * Looks up the toolkit window behind a dialog's X window and sets its hints, or does nothing when
 * a step of the lookup fails.
 */
#include "platform/window/OverlayWindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/window/Dialog.h"

void MakeOverlayWindow(const Dialog& dialog) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display) || dialog.NativeWindow() == 0) return;
    GdkWindow* window = gdk_x11_window_lookup_for_display(display, dialog.NativeWindow());
    gpointer widget = nullptr;
    // GTK stores the widget that owns a GdkWindow as its user data, which leads from the bare
    // window id back to the GtkWindow.
    if (window != nullptr) gdk_window_get_user_data(window, &widget);
    if (widget == nullptr || !GTK_IS_WINDOW(widget)) return;
    gtk_window_set_accept_focus(GTK_WINDOW(widget), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(widget), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(widget), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(widget), TRUE);
}
