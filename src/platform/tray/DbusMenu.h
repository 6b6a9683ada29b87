#pragma once

#include <gio/gio.h>

#include <functional>
#include <vector>

#include "platform/core/DeferredCalls.h"
#include "platform/core/Holders.h"
#include "platform/window/PopupMenu.h"

// A flat menu published on the session bus in the com.canonical.dbusmenu protocol, which
// StatusNotifier hosts read to show a tray icon's menu themselves. The items' ids are the
// menu's own ids; a click on one reaches `chosen` from the main loop, after the host has its
// answer (a chosen command may run a modal window).
class DbusMenu {
public:
    DbusMenu() = default;
    DbusMenu(const DbusMenu&) = delete;
    DbusMenu& operator=(const DbusMenu&) = delete;
    ~DbusMenu() { Withdraw(); }

    // Publishes `items` at `path` on `connection`; false when the path is taken.
    bool Publish(GDBusConnection* connection, const char* path, std::vector<MenuItem> items,
                 std::function<void(int id)> chosen);
    void Withdraw();

private:
    void Call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation);
    GVariant* ItemProperties(int id) const;
    GVariant* LayoutOf(int id) const;
    bool Has(int id) const;
    void Clicked(int id);

    GObjectHolder<GDBusConnection> m_connection;
    unsigned m_registration = 0;
    std::vector<MenuItem> m_items;
    std::function<void(int id)> m_chosen;
    DeferredCalls m_later;
};
