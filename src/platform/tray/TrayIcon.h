#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Holders.h"
#include "platform/window/PopupMenu.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GDBusConnection GDBusConnection;
class StatusNotifierItem;
class XEmbedTrayIcon;

// The status icon of the client's main window, with a tip, wherever the desktop shows such
// icons: as a StatusNotifierItem where a StatusNotifier watcher runs on the session bus,
// otherwise in an XEmbed system tray. It follows a watcher that comes or goes later, and a
// tray that starts later still gets it. It exists from Add to Remove or the object's end.
class TrayIcon {
public:
    TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon();

    // Shows the icon resource `iconId` (ResourceKind::Icon) with the tip `tip`, cut to
    // kTrayTipCharacters whole characters; an icon added before goes first. True when the
    // icon was made and a watcher or a tray is there to take it; false without a display,
    // without the resource, or with neither (the icon then waits for one).
    bool Add(int iconId, const std::string& tip);
    // Takes the icon away at once, from the tray and from the bus.
    void Remove();
    // A tray or a StatusNotifier host shows the icon now.
    bool IsShown() const;
    // The icon is in an XEmbed tray now.
    bool IsEmbedded() const;
    // The icon is a StatusNotifierItem on the session bus now.
    bool IsPublished() const;
    // The tip the icon shows; empty without an icon.
    std::string Tip() const;

    // A press of the left button on the icon (the second press of a double-click too), or a
    // StatusNotifier host's activation.
    void OnLeftButtonDown(std::function<void()> handler) { m_leftButtonDown = std::move(handler); }
    // A release of the right button over the icon, or a StatusNotifier host that asks for the
    // menu without showing one of its own.
    void OnRightButtonUp(std::function<void()> handler) { m_rightButtonUp = std::move(handler); }
    // The menu that StatusNotifier hosts show themselves; a pick reaches `chosen` with the
    // item's id. Set before Add.
    void SetMenu(std::vector<MenuItem> items, std::function<void(int id)> chosen);

private:
    void FollowWatcher(bool runs);

    GObjectHolder<GdkPixbuf> m_pixbuf;
    std::string m_tip;
    GObjectHolder<GDBusConnection> m_bus;
    unsigned m_watch = 0;
    std::unique_ptr<XEmbedTrayIcon> m_xembed;
    std::unique_ptr<StatusNotifierItem> m_item;
    std::vector<MenuItem> m_menu;
    std::function<void(int id)> m_chosen;
    std::function<void()> m_leftButtonDown;
    std::function<void()> m_rightButtonUp;
};
