/*
 * Keeps one tray icon in whichever of two places fits: a StatusNotifierItem while a watcher owns
 * its bus name, otherwise an XEmbed icon. Add prepares the picture, tip and bus, then leaves the
 * choice to FollowWatcher, which the name's watch calls again whenever the watcher comes or goes.
 * Handlers and menu are copied when the icon is put in place, so they should be set before Add.
 */
#include "platform/tray/TrayIcon.h"

#include <gdk/gdk.h>

#include <utility>

#include "platform/core/Holders.h"
#include "platform/tray/StatusNotifierItem.h"
#include "platform/tray/TrayTip.h"
#include "platform/tray/XEmbedTrayIcon.h"
#include "platform/window/IconImage.h"

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";

// Whether a StatusNotifier watcher runs now: asked once at the start so that the icon goes
// where it belongs at once; later comings and goings arrive through the name's watch.
bool WatcherRuns(GDBusConnection* bus) {
    VariantHolder reply(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "NameHasOwner",
                                                    g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"),
                                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
    // Stays FALSE when the call fails, which counts as no watcher.
    gboolean owned = FALSE;
    if (reply != nullptr) g_variant_get(reply.get(), "(b)", &owned);
    return owned;
}

}  // namespace

TrayIcon::TrayIcon()
    : m_xembed(std::make_unique<XEmbedTrayIcon>()), m_item(std::make_unique<StatusNotifierItem>()) {}

// Defined here because the header just declares the two icon classes, and destroying them needs
// their full types.
TrayIcon::~TrayIcon() {
    Remove();
}

bool TrayIcon::IsShown() const {
    return m_xembed->IsEmbedded() || m_item->IsShown();
}

bool TrayIcon::IsEmbedded() const {
    return m_xembed->IsEmbedded();
}

bool TrayIcon::IsPublished() const {
    return m_item->IsPublished();
}

void TrayIcon::SetMenu(std::vector<MenuItem> items, std::function<void(int id)> chosen) {
    m_menu = std::move(items);
    m_chosen = std::move(chosen);
}

bool TrayIcon::Add(int iconId, const std::string& tip) {
    Remove();
    if (gdk_display_get_default() == nullptr) return false;
    m_pixbuf = DecodeIcon(iconId);
    if (m_pixbuf == nullptr) return false;
    m_tip = TrayTipText(tip);
    // Without a session bus the XEmbed tray is the only place.
    m_bus.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    // A bus that goes takes the icon's host with it, not the game.
    if (m_bus != nullptr) g_dbus_connection_set_exit_on_close(m_bus.get(), FALSE);
    const bool watcher = m_bus != nullptr && WatcherRuns(m_bus.get());
    FollowWatcher(watcher);
    if (m_bus != nullptr) {
        // The watch also reports the name's present state once it starts; FollowWatcher then finds
        // the icon in its place and changes nothing.
        m_watch = g_bus_watch_name_on_connection(
            m_bus.get(), kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
            [](GDBusConnection*, const char*, const char*, gpointer self) {
                static_cast<TrayIcon*>(self)->FollowWatcher(true);
            },
            [](GDBusConnection*, const char*, gpointer self) {
                static_cast<TrayIcon*>(self)->FollowWatcher(false);
            },
            this, nullptr);
    }
    return watcher ? m_item->IsPublished() : XEmbedTrayIcon::TrayRuns();
}

// Can be called repeatedly with the same state. If publishing fails although a watcher runs,
// control falls through to the XEmbed icon.
void TrayIcon::FollowWatcher(bool runs) {
    if (runs && !m_item->IsPublished()) {
        m_xembed->Hide();
        StatusNotifierItem::Handlers handlers{m_leftButtonDown, m_rightButtonUp, m_chosen};
        if (m_item->Publish(m_bus.get(), m_pixbuf.get(), m_tip, m_menu, std::move(handlers))) return;
    }
    if (runs && m_item->IsPublished()) return;
    m_item->Withdraw();
    // Show begins by hiding, so without this test an icon already in the tray would be taken out
    // and made anew.
    if (!m_xembed->Exists()) m_xembed->Show(m_pixbuf.get(), m_tip, {m_leftButtonDown, m_rightButtonUp});
}

void TrayIcon::Remove() {
    // Ended first, so that no later report puts the icon back. The handlers and the menu stay for
    // the next Add.
    if (m_watch != 0) g_bus_unwatch_name(m_watch);
    m_watch = 0;
    m_item->Withdraw();
    m_xembed->Hide();
    m_bus.reset();
    m_pixbuf.reset();
    m_tip.clear();
}

std::string TrayIcon::Tip() const {
    // The pixbuf marks whether there is an icon: Add sets it before the tip, and Remove drops it.
    return m_pixbuf != nullptr ? m_tip : std::string();
}
