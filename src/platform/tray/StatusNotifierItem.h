#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/DeferredCalls.h"
#include "platform/core/Holders.h"
#include "platform/tray/DbusMenu.h"
#include "platform/window/PopupMenu.h"

// A tray icon as a StatusNotifierItem on the session bus, the protocol of the panels of KDE,
// GNOME (with its AppIndicator extension), Xfce and most others: the icon as pixmaps, its
// tip, its menu (as a DbusMenu) and the host's clicks. Published, it registers with the
// StatusNotifierWatcher that runs then; withdrawn, its name leaves the bus at once and the
// host drops it.
class StatusNotifierItem {
public:
    struct Handlers {
        std::function<void()> activate;     // the host's primary click
        std::function<void()> contextMenu;  // a host that shows no menu of its own asks for ours
        std::function<void(int id)> chosen;
    };

    StatusNotifierItem() = default;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;
    ~StatusNotifierItem() { Withdraw(); }

    // False when the bus refused the item's objects or name; the item is then not published.
    bool Publish(GDBusConnection* connection, GdkPixbuf* icon, const std::string& tip,
                 std::vector<MenuItem> menu, Handlers handlers);
    void Withdraw();
    bool IsPublished() const { return m_connection != nullptr; }
    // A watcher took the item and a host is there to show it.
    bool IsShown() const { return m_registered && m_hostRegistered; }

private:
    void Call(const char* method, GDBusMethodInvocation* invocation);
    GVariant* Property(const char* name) const;
    // Calls the watcher without waiting; `answered` gets the reply, null when the call failed.
    void AskWatcher(const char* interface, const char* method, GVariant* parameters,
                    void (StatusNotifierItem::*answered)(GVariant* reply));
    void Registered(GVariant* reply);
    void AskForHost();
    void HostAnswered(GVariant* reply);

    GObjectHolder<GDBusConnection> m_connection;
    GObjectHolder<GCancellable> m_cancellable;
    unsigned m_registration = 0;
    unsigned m_hostSignals = 0;
    std::string m_name;
    std::string m_tip;
    VariantHolder m_pixmaps;
    DbusMenu m_menu;
    Handlers m_handlers;
    DeferredCalls m_later;
    bool m_registered = false;
    bool m_hostRegistered = false;
};
