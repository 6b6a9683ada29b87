/*
 * Plays the desktop's tray on the session bus: it owns the StatusNotifierWatcher name, keeps the
 * items that programs register, and acts on them as a user's clicks would. Start opens a private
 * connection, exports the watcher object and then claims the name; from there GDBus callbacks
 * change the item list, and OnlyItem waits on that list. Property, Menu and the click methods all
 * go through Call, which needs the connection that Start made. Stop undoes everything and empties
 * the list.
 */
#include "support/StatusNotifierHost.h"

#include <cstdlib>
#include <cstring>

#include "support/Wait.h"

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr int kCallTimeoutMs = 10000;

constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>)xml";

GDBusInterfaceInfo* WatcherInterface() {
    // Parsed once and kept for the life of the process, since the returned interface belongs to
    // the node.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return node != nullptr ? node->interfaces[0] : nullptr;
}

// Blocks until the bus daemon answers; an error of any kind comes back as null.
VariantHolder CallBus(GDBusConnection* connection, const char* method, GVariant* parameters) {
    return VariantHolder(g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
}

}  // namespace

bool StatusNotifierHost::Start() {
    // A second Start begins afresh, with no item left from the first.
    Stop();
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || WatcherInterface() == nullptr) return false;
    // Not GIO's shared session connection, so Stop can close it without cutting off other users of
    // the bus in this process.
    m_connection.reset(g_dbus_connection_new_for_address_sync(
        address,
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    if (m_connection == nullptr) return false;
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const char* sender, const char*, const char*, const char* method,
           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
            static_cast<StatusNotifierHost*>(self)->MethodCall(sender, method, parameters, invocation);
        },
        [](GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
           gpointer self) -> GVariant* {
            auto* host = static_cast<StatusNotifierHost*>(self);
            if (std::strcmp(name, "IsStatusNotifierHostRegistered") == 0) return g_variant_new_boolean(TRUE);
            if (std::strcmp(name, "ProtocolVersion") == 0) return g_variant_new_int32(0);
            // What is left is the list of items, each as service and path run together, such as
            // ":1.5/StatusNotifierItem".
            GVariantBuilder items;
            g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
            for (const Item& item : host->m_items)
                g_variant_builder_add(&items, "s", (item.service + item.path).c_str());
            return g_variant_builder_end(&items);
        },
        nullptr,
        {}};
    // Exported before the name is requested, so that a program which sees the name appear finds
    // the object already there.
    m_registration = g_dbus_connection_register_object(m_connection.get(), kWatcherPath, WatcherInterface(),
                                                       &vtable, this, nullptr, nullptr);
    m_owners = g_dbus_connection_signal_subscribe(
        m_connection.get(), "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
        "/org/freedesktop/DBus", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
           gpointer self) {
            const char* name = nullptr;
            const char* owner = nullptr;
            // The '&' borrows the strings from the message, so they are not freed here; the null
            // skips the old owner.
            g_variant_get(parameters, "(&s&s&s)", &name, nullptr, &owner);
            // An empty new owner means that the name has left the bus, as when its program ended.
            if (owner[0] == '\0') static_cast<StatusNotifierHost*>(self)->Dropped(name);
        },
        this, nullptr);
    // Flag 4 asks the bus not to queue us behind a present owner, and answer 1 means that we
    // became the owner. With another watcher running the answer differs, and Start fails.
    VariantHolder reply = CallBus(m_connection.get(), "RequestName", g_variant_new("(su)", kWatcherName, 4u));
    guint32 answer = 0;
    if (reply != nullptr) g_variant_get(reply.get(), "(u)", &answer);
    if (m_registration == 0 || answer != 1) {
        // Takes back whichever of the steps did succeed.
        Stop();
        return false;
    }
    return true;
}

void StatusNotifierHost::Stop() {
    if (m_connection == nullptr) return;
    // The name, the subscription and the object go while the connection is still open, as each of
    // these calls needs it.
    CallBus(m_connection.get(), "ReleaseName", g_variant_new("(s)", kWatcherName));
    if (m_owners != 0) g_dbus_connection_signal_unsubscribe(m_connection.get(), m_owners);
    if (m_registration != 0) g_dbus_connection_unregister_object(m_connection.get(), m_registration);
    g_dbus_connection_close_sync(m_connection.get(), nullptr, nullptr);
    m_connection.reset();
    m_owners = m_registration = 0;
    m_items.clear();
}

void StatusNotifierHost::MethodCall(const char* sender, const char* method, GVariant* parameters,
                                    GDBusMethodInvocation* invocation) {
    if (std::strcmp(method, "RegisterStatusNotifierItem") == 0) {
        const char* service = nullptr;
        g_variant_get(parameters, "(&s)", &service);
        // An item names itself by its bus name or by its path on the caller's connection.
        Item item = service[0] == '/' ? Item{sender, service} : Item{service, "/StatusNotifierItem"};
        // A service that registers again replaces its earlier entry, so the list holds one item
        // for each service.
        std::erase_if(m_items, [&](const Item& known) { return known.service == item.service; });
        m_items.push_back(item);
        // With no destination given, the signal goes to every client that listens for it.
        g_dbus_connection_emit_signal(m_connection.get(), nullptr, kWatcherPath,
                                      "org.kde.StatusNotifierWatcher", "StatusNotifierItemRegistered",
                                      g_variant_new("(s)", (item.service + item.path).c_str()), nullptr);
    }
    // Every method gets an empty reply, a host's registration too, so that no caller waits for its
    // timeout.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

void StatusNotifierHost::Dropped(const char* name) {
    std::erase_if(m_items, [&](const Item& item) { return item.service == name; });
}

std::optional<StatusNotifierHost::Item> StatusNotifierHost::OnlyItem() {
    // More than one item fails just as none does, if it stays so until the wait ends.
    if (!WaitUntil([&] { return m_items.size() == 1; })) return std::nullopt;
    return m_items.front();
}

VariantHolder StatusNotifierHost::Call(const std::string& service, const std::string& path,
                                       const char* interface, const char* method, GVariant* parameters) {
    struct Pending {
        bool done = false;
        VariantHolder reply;
    };
    // On the heap, because the callback may run after this method gave up waiting. The call is
    // asynchronous since a blocking one would keep an item served by this same thread from
    // answering.
    auto* pending = new Pending;
    g_dbus_connection_call(
        m_connection.get(), service.c_str(), path.c_str(), interface, method, parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* pending = static_cast<Pending*>(data);
            // A failed call gives null here but still counts as done, so the wait ends without
            // running to its limit.
            pending->reply.reset(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr));
            pending->done = true;
        },
        pending);
    // The answer comes by the call's own timeout, well before the wait's.
    WaitUntil([&] { return pending->done; }, std::chrono::milliseconds(kCallTimeoutMs * 2));
    // Left to a late answer rather than freed under it.
    if (!pending->done) return nullptr;
    VariantHolder reply = std::move(pending->reply);
    delete pending;
    return reply;
}

VariantHolder StatusNotifierHost::Property(const Item& item, const char* name) {
    VariantHolder reply = Call(item.service, item.path, "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    if (reply == nullptr) return nullptr;
    GVariant* value = nullptr;
    // Get wraps the value in a variant; unpacking it yields a reference of our own, which the
    // holder releases.
    g_variant_get(reply.get(), "(v)", &value);
    return VariantHolder(value);
}

std::optional<std::vector<MenuItem>> StatusNotifierHost::Menu(const Item& item) {
    VariantHolder path = Property(item, "Menu");
    if (path == nullptr || !g_variant_is_of_type(path.get(), G_VARIANT_TYPE_OBJECT_PATH)) return std::nullopt;
    // Asks from the root entry 0, to any depth (-1), and with an empty list of names, which stands
    // for all properties.
    VariantHolder reply =
        Call(item.service, g_variant_get_string(path.get(), nullptr), "com.canonical.dbusmenu", "GetLayout",
             g_variant_new("(iias)", 0, -1, nullptr));
    if (reply == nullptr) return std::nullopt;
    guint32 revision = 0;
    GVariantIter* children = nullptr;
    // Of the root only the children are taken. The iterator is allocated for us and freed after
    // the loop.
    g_variant_get(reply.get(), "(u(ia{sv}av))", &revision, nullptr, nullptr, &children);
    std::vector<MenuItem> items;
    GVariant* child = nullptr;
    while (g_variant_iter_next(children, "v", &child)) {
        VariantHolder held(child);
        gint32 id = 0;
        GVariant* properties = nullptr;
        // An entry's own children are skipped, so the result holds the top level alone, in the
        // menu's order.
        g_variant_get(child, "(i@a{sv}av)", &id, &properties, nullptr);
        VariantHolder heldProperties(properties);
        // Stays empty for an entry without a label, such as a separator.
        const char* label = "";
        g_variant_lookup(properties, "label", "&s", &label);
        items.push_back({id, label});
    }
    g_variant_iter_free(children);
    return items;
}

// True says that the item answered the call without an error, not that it did anything visible.
bool StatusNotifierHost::Activate(const Item& item) {
    return Call(item.service, item.path, "org.kde.StatusNotifierItem", "Activate",
                g_variant_new("(ii)", 0, 0)) != nullptr;
}

bool StatusNotifierHost::ContextMenu(const Item& item, int x, int y) {
    return Call(item.service, item.path, "org.kde.StatusNotifierItem", "ContextMenu",
                g_variant_new("(ii)", x, y)) != nullptr;
}

bool StatusNotifierHost::ClickMenuItem(const Item& item, int id) {
    // The menu's path is asked for anew at each click, so an item that changed its menu is still
    // reached.
    VariantHolder path = Property(item, "Menu");
    if (path == nullptr || !g_variant_is_of_type(path.get(), G_VARIANT_TYPE_OBJECT_PATH)) return false;
    // Sends the event a tray sends for a click, with a dummy number as its data and 0 as its time.
    return Call(item.service, g_variant_get_string(path.get(), nullptr), "com.canonical.dbusmenu", "Event",
                g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u)) != nullptr;
}
