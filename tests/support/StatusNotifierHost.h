#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Holders.h"
#include "platform/window/PopupMenu.h"

// A StatusNotifier watcher with a host on the session bus, as a desktop's panel runs them:
// items register with it, and it reads what they show and clicks them as the panel would.
// It has a connection of its own and calls without blocking, so that an item in the test's
// own process answers while it waits.
class StatusNotifierHost {
public:
    struct Item {
        std::string service;
        std::string path;
    };

    StatusNotifierHost() = default;
    StatusNotifierHost(const StatusNotifierHost&) = delete;
    StatusNotifierHost& operator=(const StatusNotifierHost&) = delete;
    ~StatusNotifierHost() { Stop(); }

    // Takes the watcher's name; false when the bus refused it or it is taken.
    bool Start();
    // Gives the name up: items see the watcher go.
    void Stop();

    // The items registered now and still on the bus.
    const std::vector<Item>& Items() const { return m_items; }
    // The only item, once there is exactly one.
    std::optional<Item> OnlyItem();

    // A property of the item; null when the call failed.
    VariantHolder Property(const Item& item, const char* name);
    // The items of the item's menu, as its root lists them.
    std::optional<std::vector<MenuItem>> Menu(const Item& item);
    bool Activate(const Item& item);
    // Asks the item to show its menu itself, as a panel that draws no menus does.
    bool ContextMenu(const Item& item, int x, int y);
    bool ClickMenuItem(const Item& item, int id);

private:
    VariantHolder Call(const std::string& service, const std::string& path, const char* interface,
                       const char* method, GVariant* parameters);
    void Register(const char* sender, const char* service);
    void Dropped(const char* name);
    void MethodCall(const char* sender, const char* method, GVariant* parameters,
                    GDBusMethodInvocation* invocation);

    GObjectHolder<GDBusConnection> m_connection;
    unsigned m_registration = 0;
    unsigned m_owners = 0;
    std::vector<Item> m_items;
};
