#include "platform/window/PopupMenu.h"

#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "platform/core/Holders.h"
#include "platform/core/Signals.h"
#include "platform/core/SourceHolder.h"

namespace {

using EventHolder = Holder<GdkEvent, gdk_event_free>;

// One open menu: it owns its widget and ends itself once the menu has closed.
class OpenMenu {
public:
    OpenMenu(const std::vector<MenuItem>& items, std::function<void(int)> chosen)
        : m_menu(gtk_menu_new()), m_chosen(std::move(chosen)) {
        g_object_ref_sink(m_menu);
        for (const MenuItem& item : items) {
            GtkWidget* widget = gtk_menu_item_new_with_label(item.text.c_str());
            int id = item.id;
            m_signals.Connect<void(GtkMenuItem*)>(widget, "activate",
                                                  [this, id](GtkMenuItem*) { m_picked = id; });
            gtk_menu_shell_append(GTK_MENU_SHELL(m_menu), widget);
        }
        gtk_widget_show_all(m_menu);
        // The menu closes before the item it closed for is activated: wait for both.
        m_signals.Connect<void(GtkMenuShell*)>(m_menu, "deactivate", [this](GtkMenuShell*) { Close(); });
    }
    OpenMenu(const OpenMenu&) = delete;
    OpenMenu& operator=(const OpenMenu&) = delete;
    ~OpenMenu() {
        m_signals.DisconnectAll();
        gtk_widget_destroy(m_menu);
        g_object_unref(m_menu);
    }

    // Opens the menu; false when the toolkit could not (another program holds the pointer).
    bool Popup(Point topLeft) {
        GdkWindow* root = gdk_get_default_root_window();
        GdkRectangle anchor{topLeft.x, topLeft.y, 1, 1};
        // The menu takes the pointer with the event that opened it; opened by none (from a
        // timer, say), with a release of the pointer now.
        EventHolder trigger(gtk_get_current_event());
        if (trigger == nullptr) {
            trigger.reset(gdk_event_new(GDK_BUTTON_RELEASE));
            trigger->button.window = GDK_WINDOW(g_object_ref(root));
            trigger->button.time = GDK_CURRENT_TIME;
            GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(root));
            gdk_event_set_device(trigger.get(), gdk_seat_get_pointer(seat));
        }
        // Kept next to the pointer near the screen's edges: slid back sideways, and above the
        // corner where there is no room below it (the tray at the bottom).
        g_object_set(m_menu, "anchor-hints", GDK_ANCHOR_SLIDE_X | GDK_ANCHOR_FLIP_Y | GDK_ANCHOR_RESIZE,
                     nullptr);
        gtk_menu_popup_at_rect(GTK_MENU(m_menu), root, &anchor, GDK_GRAVITY_NORTH_WEST,
                               GDK_GRAVITY_NORTH_WEST, trigger.get());
        return gtk_widget_get_visible(m_menu);
    }

    // Ends the menu on the main loop, after the toolkit is done with it.
    void Close() {
        if (m_closing.IsActive()) return;
        m_closing.Start(0, [this] {
            gdk_display_sync(gdk_display_get_default());
            std::optional<int> picked = m_picked;
            std::function<void(int)> chosen = std::move(m_chosen);
            delete this;
            if (picked && chosen) chosen(*picked);
            return false;
        });
    }

private:
    GtkWidget* m_menu;
    std::function<void(int)> m_chosen;
    std::optional<int> m_picked;
    SignalConnections m_signals;
    SourceHolder m_closing;
};

}  // namespace

void TrackPopupMenu(const std::vector<MenuItem>& items, Point topLeft, std::function<void(int id)> chosen) {
    if (gdk_display_get_default() == nullptr) return;
    auto* menu = new OpenMenu(items, std::move(chosen));
    if (!menu->Popup(topLeft)) menu->Close();
}
