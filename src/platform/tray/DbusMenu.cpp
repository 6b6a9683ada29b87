/*
 * Exports a flat menu on D-Bus and reports the entry the user picks. Publish registers the object
 * and stores the items; from then on GDBus passes each method call to Call, which answers from
 * m_items through Has, ItemProperties and LayoutOf. Clicks arrive as events, alone or in groups,
 * and end in Clicked, which hands the callback to m_later. The items hang below a root that is not
 * itself in m_items. They stay unchanged between Publish and Withdraw, which is why the revision
 * is constant and no update signal is sent.
 */
#include "platform/tray/DbusMenu.h"

#include <cstring>
#include <utility>

#include "platform/core/Holders.h"

namespace {

constexpr const char* kInterface = "com.canonical.dbusmenu";
// The protocol's fixed id for the top of the menu. Items need other ids, each its own: LayoutOf
// takes id 0 for the root and would call itself without end for an item that used it.
constexpr int kRootId = 0;
// The menu never changes while it is published.
constexpr guint32 kRevision = 1;

// GDBus checks incoming arguments against these signatures before calling us, which is why Call
// unpacks parameters without testing their types. A signature changed here has to change in Call's
// format strings too.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ia{sas})" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
  </interface>
</node>)xml";

GDBusInterfaceInfo* InterfaceInfo() {
    // Parsed once and kept for the program's life, as GDBus expects of interface data.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    // The result belongs to node and is not to be freed; null when the XML could not be parsed.
    return node != nullptr ? g_dbus_node_info_lookup_interface(node, kInterface) : nullptr;
}

// Answers for the properties declared in the XML. The values are returned floating, and GDBus
// takes them over.
GVariant* Property(const char* name) {
    if (std::strcmp(name, "Version") == 0) return g_variant_new_uint32(3);
    if (std::strcmp(name, "TextDirection") == 0) return g_variant_new_string("ltr");
    if (std::strcmp(name, "Status") == 0) return g_variant_new_string("normal");
    if (std::strcmp(name, "IconThemePath") == 0) return g_variant_new_strv(nullptr, 0);
    return nullptr;
}

}  // namespace

bool DbusMenu::Publish(GDBusConnection* connection, const char* path, std::vector<MenuItem> items,
                       std::function<void(int id)> chosen) {
    // An earlier menu goes first, so it is withdrawn even when the new one cannot be published.
    Withdraw();
    GDBusInterfaceInfo* info = InterfaceInfo();
    if (info == nullptr) return false;
    // Lambdas without captures serve as the C callbacks, and the object reaches Call as user data.
    // It must therefore stay at its address until Withdraw.
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
           GDBusMethodInvocation* invocation,
           gpointer self) { static_cast<DbusMenu*>(self)->Call(method, parameters, invocation); },
        [](GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
           gpointer) -> GVariant* { return Property(name); },
        nullptr,
        {}};
    m_registration =
        g_dbus_connection_register_object(connection, path, info, &vtable, this, nullptr, nullptr);
    // 0 means refused, for example when the path already carries this interface; it is also
    // Withdraw's mark for nothing published.
    if (m_registration == 0) return false;
    // Our own reference keeps the connection there for Withdraw, whatever the caller does with its
    // own.
    m_connection.reset(G_DBUS_CONNECTION(g_object_ref(connection)));
    m_items = std::move(items);
    m_chosen = std::move(chosen);
    return true;
}

void DbusMenu::Withdraw() {
    if (m_registration == 0) return;
    g_dbus_connection_unregister_object(m_connection.get(), m_registration);
    m_connection.reset();
    m_registration = 0;
}

bool DbusMenu::Has(int id) const {
    if (id == kRootId) return true;
    for (const MenuItem& item : m_items)
        if (item.id == id) return true;
    return false;
}

GVariant* DbusMenu::ItemProperties(int id) const {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    // The root has no label, only the mark that it opens as a submenu.
    if (id == kRootId) {
        g_variant_builder_add(&properties, "{sv}", "children-display", g_variant_new_string("submenu"));
        return g_variant_builder_end(&properties);
    }
    for (const MenuItem& item : m_items) {
        if (item.id != id) continue;
        g_variant_builder_add(&properties, "{sv}", "label", g_variant_new_string(item.text.c_str()));
        g_variant_builder_add(&properties, "{sv}", "enabled", g_variant_new_boolean(TRUE));
        g_variant_builder_add(&properties, "{sv}", "visible", g_variant_new_boolean(TRUE));
    }
    return g_variant_builder_end(&properties);
}

// Items 1 and 2 give (0, {children-display}, [(1, {...}, []), (2, {...}, [])]): the recursion goes
// one level deep, since only the root has children. g_variant_new takes over the floating
// properties and ends the builder.
GVariant* DbusMenu::LayoutOf(int id) const {
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    if (id == kRootId)
        for (const MenuItem& item : m_items)
            g_variant_builder_add(&children, "v", LayoutOf(item.id));
    return g_variant_new("(i@a{sv}av)", id, ItemProperties(id), &children);
}

void DbusMenu::Call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) {
    if (std::strcmp(method, "GetLayout") == 0) {
        gint32 parent = 0;
        g_variant_get_child(parameters, 0, "i", &parent);
        if (!Has(parent)) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.InvalidArgs",
                                                       "no such item");
            return;
        }
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(u@(ia{sv}av))", kRevision, LayoutOf(parent)));
    } else if (std::strcmp(method, "GetGroupProperties") == 0) {
        GVariantIter* ids = nullptr;
        g_variant_get_child(parameters, 0, "ai", &ids);
        GVariantBuilder result;
        g_variant_builder_init(&result, G_VARIANT_TYPE("a(ia{sv})"));
        gint32 id = 0;
        // Unknown ids are left out of the answer without an error.
        while (g_variant_iter_next(ids, "i", &id))
            if (Has(id)) g_variant_builder_add(&result, "(i@a{sv})", id, ItemProperties(id));
        g_variant_iter_free(ids);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &result));
    } else if (std::strcmp(method, "GetProperty") == 0) {
        gint32 id = 0;
        const char* name = nullptr;
        // "&s" lends a pointer into parameters instead of a copy, so name needs no freeing.
        g_variant_get(parameters, "(i&s)", &id, &name);
        VariantHolder value;
        if (Has(id)) {
            // The new dictionary is floating; sinking it gives the holder a real reference to
            // release.
            VariantHolder properties(g_variant_ref_sink(ItemProperties(id)));
            value.reset(g_variant_lookup_value(properties.get(), name, nullptr));
        }
        if (value == nullptr) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.InvalidArgs",
                                                       "no such property");
            return;
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value.get()));
    } else if (std::strcmp(method, "Event") == 0) {
        gint32 id = 0;
        const char* event = nullptr;
        g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
        // Compared before the reply: event points into parameters, which may go with the
        // invocation once it is answered.
        const bool clicked = std::strcmp(event, "clicked") == 0;
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (clicked) Clicked(id);
    } else if (std::strcmp(method, "EventGroup") == 0) {
        GVariantIter* events = nullptr;
        g_variant_get(parameters, "(a(isvu))", &events);
        GVariantBuilder errors;
        g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
        // Collected here and acted on after the reply. Unknown ids go into idErrors; known ids
        // with other events are accepted and ignored.
        std::vector<int> clicks;
        gint32 id = 0;
        const char* event = nullptr;
        while (g_variant_iter_next(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
            if (!Has(id))
                g_variant_builder_add(&errors, "i", id);
            else if (std::strcmp(event, "clicked") == 0)
                clicks.push_back(id);
        }
        g_variant_iter_free(events);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
        for (int click : clicks)
            Clicked(click);
    } else if (std::strcmp(method, "AboutToShow") == 0) {
        // The menu is fixed while published, so there is nothing to refresh before it opens.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
    } else if (std::strcmp(method, "AboutToShowGroup") == 0) {
        g_dbus_method_invocation_return_value(
            invocation,
            g_variant_new("(@ai@ai)", g_variant_new("ai", nullptr), g_variant_new("ai", nullptr)));
    } else {
        // GDBus itself rejects methods that the XML lacks, so this answers for one declared there
        // without a branch here.
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   method);
    }
}

void DbusMenu::Clicked(int id) {
    // Event passes its id on unchecked and EventGroup lets the root through, so both cases end
    // here.
    if (id == kRootId || !Has(id)) return;
    // m_chosen is looked up when the posted function runs, so it is the callback set at that time,
    // and an empty one is skipped.
    m_later.Post([this, id] {
        if (m_chosen) m_chosen(id);
    });
}
