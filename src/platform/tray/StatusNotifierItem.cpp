/*
 * Puts a tray icon on the session bus as an object that hosts read and click, under a bus name of
 * its own. Publish exports the object and the menu, takes the name, then tells the watcher; the
 * answers arrive later from the main loop, through AskWatcher, and set the two flags behind
 * IsShown. Host calls come in through the vtable: property reads go to Property, and clicks go to
 * Call, which answers first and runs the handler afterwards. Withdraw undoes whatever Publish has
 * done so far, so it also serves the failure paths, a repeated Publish and the destructor.
 */
#include "platform/tray/StatusNotifierItem.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Registration hands the watcher a bus name without a path, so the object has to be at the path
// the protocol fixes.
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
// Hosts pick the size nearest to their panel's from this list; the larger ones serve
// screens at 200 %.
constexpr int kPixmapSizes[] = {16, 22, 24, 32, 48, 64, 128};

// GDBus checks incoming calls against this description, so the types here must match what Property
// returns under each name. The names Property doesn't handle itself get its closing empty string,
// which fits as long as they have type "s"; a new property of another type needs its own branch
// there.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

GDBusInterfaceInfo* InterfaceInfo() {
    // Parsed once and kept for the program's life, as GDBus expects of interface data.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    // The interface belongs to the static node, so callers hold no reference to it. Null when the
    // XML didn't parse, which makes Publish fail.
    return node != nullptr ? g_dbus_node_info_lookup_interface(node, kItemInterface) : nullptr;
}

// `icon` at `size` as the protocol has it: ARGB32 in network byte order, not premultiplied.
GVariant* Pixmap(GdkPixbuf* icon, int size) {
    // Scales to a square whatever the icon's proportions. Null when memory runs out; Pixmaps then
    // leaves that size out.
    GObjectHolder<GdkPixbuf> scaled(gdk_pixbuf_scale_simple(icon, size, size, GDK_INTERP_HYPER));
    if (scaled == nullptr) return nullptr;
    const int channels = gdk_pixbuf_get_n_channels(scaled.get());
    const bool alpha = gdk_pixbuf_get_has_alpha(scaled.get());
    // Rows can be padded, so the step between them comes from the pixbuf: 22 pixels of 3 channels
    // take 66 bytes, but the row may take 68.
    const int stride = gdk_pixbuf_get_rowstride(scaled.get());
    const guchar* pixels = gdk_pixbuf_read_pixels(scaled.get());
    std::vector<std::uint8_t> argb;
    argb.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            // The pixbuf holds R, G, B and perhaps A. Writing single bytes with alpha first gives
            // network order on any machine: the pixel 255, 0, 0, 128 becomes 128, 255, 0, 0.
            // Without an alpha channel the pixel is opaque.
            argb.insert(argb.end(), {alpha ? p[3] : guchar{255}, p[0], p[1], p[2]});
        }
    }
    // Copies the bytes, so `argb` may go at the end of the function. At size 16 that is 16 * 16 *
    // 4 = 1024 bytes.
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
    return g_variant_new("(ii@ay)", size, size, bytes);
}

GVariant* Pixmaps(GdkPixbuf* icon) {
    GVariantBuilder pixmaps;
    g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
    for (int size : kPixmapSizes)
        if (GVariant* pixmap = Pixmap(icon, size)) g_variant_builder_add_value(&pixmaps, pixmap);
    // The builder's result is floating; sinking it gives the caller a full reference, which
    // m_pixmaps then owns.
    return g_variant_ref_sink(g_variant_builder_end(&pixmaps));
}

// An empty array has no child to take its type from, so the element type is given. The result is
// floating, for the tuple or for GDBus to take over.
GVariant* NoPixmaps() {
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
}

// A null error, as after a call that went well, matches nothing and gives false.
bool Cancelled(GError* error) {
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

bool StatusNotifierItem::Publish(GDBusConnection* connection, GdkPixbuf* icon, const std::string& tip,
                                 std::vector<MenuItem> menu, Handlers handlers) {
    Withdraw();
    GDBusInterfaceInfo* info = InterfaceInfo();
    if (info == nullptr) return false;
    // The lambdas capture nothing, so the item reaches them as the user data given at
    // registration. There is no setter, as all the properties are read-only.
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
           GDBusMethodInvocation* invocation,
           gpointer self) { static_cast<StatusNotifierItem*>(self)->Call(method, invocation); },
        [](GDBusConnection*, const char*, const char*, const char*, const char* name, GError**, gpointer self)
            -> GVariant* { return static_cast<const StatusNotifierItem*>(self)->Property(name); },
        nullptr,
        {}};
    // 0 means refused, for instance because the path already has this interface on the connection.
    // Nothing else is held yet at that point, so no Withdraw is needed.
    m_registration =
        g_dbus_connection_register_object(connection, kItemPath, info, &vtable, this, nullptr, nullptr);
    if (m_registration == 0) return false;
    // A reference of the item's own: Withdraw needs the connection for its calls, and IsPublished
    // goes by it.
    m_connection.reset(G_DBUS_CONNECTION(g_object_ref(connection)));
    m_tip = tip;
    // Rendered once here, so a host's reads share the result and `icon` isn't needed after
    // Publish.
    m_pixmaps.reset(Pixmaps(icon));
    m_handlers = std::move(handlers);
    if (!m_menu.Publish(connection, kMenuPath, std::move(menu), [this](int id) {
            if (m_handlers.chosen) m_handlers.chosen(id);
        })) {
        Withdraw();
        return false;
    }

    // The name the protocol asks for; the bus answers at once, so the watcher below already
    // finds the item under it.
    static int items = 0;
    // The counter gives a new name each time this point is reached: in process 1234 the first is
    // org.kde.StatusNotifierItem-1234-1, the next ends in -2.
    m_name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++items);
    VariantHolder owned(g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", m_name.c_str(), 4u /* DBUS_NAME_FLAG_DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
    // Stays 0 when the call itself fails, so that case is handled like a refused name.
    guint32 reply = 0;
    if (owned != nullptr) g_variant_get(owned.get(), "(u)", &reply);
    if (reply != 1 /* DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER */) {
        // Cleared first, or Withdraw would ask the bus to release a name the item doesn't own.
        m_name.clear();
        Withdraw();
        return false;
    }

    // A cancelled GCancellable stays cancelled, so each publication gets a new one. It must exist
    // before the first AskWatcher.
    m_cancellable.reset(g_cancellable_new());
    // The host may come or go while the item stays.
    m_hostSignals = g_dbus_connection_signal_subscribe(
        connection, kWatcherName, kWatcherInterface, nullptr, kWatcherPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char* signal, GVariant*,
           gpointer self) {
            // The signal is just a reason to ask again: when one host leaves, another may still be
            // there.
            if (std::strcmp(signal, "StatusNotifierHostRegistered") == 0 ||
                std::strcmp(signal, "StatusNotifierHostUnregistered") == 0)
                static_cast<StatusNotifierItem*>(self)->AskForHost();
        },
        this, nullptr);
    // Sent last, when the object, the menu and the name are ready for the watcher to read. Publish
    // doesn't wait for the answer, so IsShown is still false when it returns.
    AskWatcher(kWatcherInterface, "RegisterStatusNotifierItem", g_variant_new("(s)", m_name.c_str()),
               &StatusNotifierItem::Registered);
    return true;
}

void StatusNotifierItem::AskWatcher(const char* interface, const char* method, GVariant* parameters,
                                    void (StatusNotifierItem::*answered)(GVariant* reply)) {
    struct Asked {
        StatusNotifierItem* item;
        void (StatusNotifierItem::*answered)(GVariant* reply);
    };
    g_dbus_connection_call(
        m_connection.get(), kWatcherName, kWatcherPath, interface, method, parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable.get(),
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Takes ownership before anything else, so the early return for a cancelled call frees
            // it too.
            std::unique_ptr<Asked> asked(static_cast<Asked*>(data));
            GError* error = nullptr;
            VariantHolder reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error));
            ErrorHolder failed(error);
            // Cancelled when the item was withdrawn: nothing of it is left to answer.
            if (Cancelled(error)) return;
            (asked->item->*asked->answered)(reply.get());
        },
        new Asked{this, answered});
}

// A null reply means the watcher didn't take the item; IsShown then stays false whatever the
// host's state.
void StatusNotifierItem::Registered(GVariant* reply) {
    m_registered = reply != nullptr;
    if (m_registered) AskForHost();
}

void StatusNotifierItem::AskForHost() {
    AskWatcher("org.freedesktop.DBus.Properties", "Get",
               g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
               &StatusNotifierItem::HostAnswered);
}

void StatusNotifierItem::HostAnswered(GVariant* reply) {
    // Reset first, so that a failed question counts as no host and an earlier true doesn't linger.
    m_hostRegistered = false;
    if (reply == nullptr) return;
    GVariant* boxed = nullptr;
    // Properties.Get wraps its value in a variant, as in (<true>,). Unpacking it gives a new
    // reference, which the holder releases.
    g_variant_get(reply, "(v)", &boxed);
    VariantHolder value(boxed);
    m_hostRegistered =
        g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value.get());
}

void StatusNotifierItem::Withdraw() {
    if (m_cancellable != nullptr) {
        // Comes first: answers still under way then end as cancelled and don't touch the item,
        // which may be in its destructor.
        g_cancellable_cancel(m_cancellable.get());
        m_cancellable.reset();
    }
    if (m_hostSignals != 0) g_dbus_connection_signal_unsubscribe(m_connection.get(), m_hostSignals);
    m_hostSignals = 0;
    m_menu.Withdraw();
    if (m_registration != 0) g_dbus_connection_unregister_object(m_connection.get(), m_registration);
    m_registration = 0;
    // Released before returning, so that the watcher drops the item now.
    if (!m_name.empty()) {
        VariantHolder released(g_dbus_connection_call_sync(
            m_connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "ReleaseName", g_variant_new("(s)", m_name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
            nullptr));
    }
    m_name.clear();
    // Dropped after the steps above, which still make their calls on it.
    m_connection.reset();
    m_pixmaps.reset();
    m_registered = false;
    m_hostRegistered = false;
}

void StatusNotifierItem::Call(const char* method, GDBusMethodInvocation* invocation) {
    // Every method is answered with an empty result, also those that do nothing more here, such as
    // Scroll. Replying before the handler runs keeps the host from waiting on it.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (std::strcmp(method, "Activate") == 0)
        m_later.Post([this] {
            if (m_handlers.activate) m_handlers.activate();
        });
    else if (std::strcmp(method, "ContextMenu") == 0)
        m_later.Post([this] {
            if (m_handlers.contextMenu) m_handlers.contextMenu();
        });
}

GVariant* StatusNotifierItem::Property(const char* name) const {
    if (std::strcmp(name, "Category") == 0) return g_variant_new_string("ApplicationStatus");
    if (std::strcmp(name, "Id") == 0)
        return g_variant_new_string(g_get_prgname() != nullptr ? g_get_prgname() : "");
    if (std::strcmp(name, "Title") == 0) return g_variant_new_string(m_tip.c_str());
    if (std::strcmp(name, "Status") == 0) return g_variant_new_string("Active");
    if (std::strcmp(name, "WindowId") == 0) return g_variant_new_int32(0);
    // GDBus releases the value it is given, so it gets a reference of its own; otherwise the first
    // read would use up the one m_pixmaps holds.
    if (std::strcmp(name, "IconPixmap") == 0) return g_variant_ref(m_pixmaps.get());
    if (std::strcmp(name, "OverlayIconPixmap") == 0 || std::strcmp(name, "AttentionIconPixmap") == 0)
        return NoPixmaps();
    // The fields are icon name, pixmaps, title and text; the tip goes in as the title.
    if (std::strcmp(name, "ToolTip") == 0)
        return g_variant_new("(s@a(iiay)ss)", "", NoPixmaps(), m_tip.c_str(), "");
    // False tells hosts that a primary click should send Activate rather than open the menu.
    if (std::strcmp(name, "ItemIsMenu") == 0) return g_variant_new_boolean(FALSE);
    if (std::strcmp(name, "Menu") == 0) return g_variant_new_object_path(kMenuPath);
    // The names of icons in a theme: the item has pixmaps instead.
    return g_variant_new_string("");
}
