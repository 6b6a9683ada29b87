/*
 * Counts GTK's visible toplevels; the list must be freed here, the widgets in it not.
 */
#include "support/ToolkitWindows.h"

#include <gtk/gtk.h>

int VisibleToplevels() {
    int visible = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next)
        visible += gtk_widget_get_visible(GTK_WIDGET(w->data)) ? 1 : 0;
    g_list_free(windows);
    return visible;
}
