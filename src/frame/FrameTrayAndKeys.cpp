/*
 * Passes clicks on the tray icon, picks from its menu and hotkey presses on to the frame's
 * handlers. The constructor only makes the two objects and sets the hotkey callback; AddTrayIcon
 * and RegisterHotkeys do the rest. Picks from the icon's own menu and from ShowTrayMenu reach the
 * same command handler.
 */
#include "frame/FrameTrayAndKeys.h"

#include <utility>

#include "frame/FrameCommands.h"
#include "frame/TrayMenu.h"
#include "platform/core/KeyMessage.h"
#include "platform/tray/TrayIcon.h"
#include "platform/window/PopupMenu.h"
#include "platform/window/Screen.h"
#include "platform/x11/GlobalHotkeys.h"

FrameTrayAndKeys::FrameTrayAndKeys(Handlers handlers)
    : m_handlers(std::move(handlers)),
      m_tray(std::make_unique<TrayIcon>()),
      m_hotkeys(std::make_unique<GlobalHotkeys>([this](int id) { m_handlers.hotkey(id); })) {}

// Members go in reverse order of declaration, so the hotkeys and the tray are destroyed before the
// handlers their callbacks use.
FrameTrayAndKeys::~FrameTrayAndKeys() = default;

void FrameTrayAndKeys::AddTrayIcon(int iconId, const std::string& tip) {
    m_tray->OnLeftButtonDown([this] { m_handlers.leftButtonDown(); });
    m_tray->OnRightButtonUp([this] { m_handlers.rightButtonUp(); });
    m_tray->SetMenu(kTrayMenuItems, [this](int id) { m_handlers.command(id); });
    m_tray->Add(iconId, tip);
    m_trayAdded = true;
}

void FrameTrayAndKeys::RegisterHotkeys() {
    // Keys another program holds stay with it; the buttons and the tray still work.
    m_hotkeys->Register(kHotkeyFullScreen, VK_F11);
    m_hotkeys->Register(kHotkeyBossKey, VK_F10);
    m_hotkeys->Register(kHotkeyRefresh, VK_F5);
}

void FrameTrayAndKeys::UnregisterHotkeys() {
    m_hotkeys->UnregisterAll();
}

void FrameTrayAndKeys::RemoveTrayIcon() {
    // A second call, or one before AddTrayIcon, does nothing.
    if (!m_trayAdded) return;
    m_tray->Remove();
    m_trayAdded = false;
}

bool FrameTrayAndKeys::TrayIconShown() const {
    return m_trayAdded && m_tray->IsShown();
}

void FrameTrayAndKeys::ShowTrayMenu() {
    TrackPopupMenu(kTrayMenuItems, TrayMenuPlace(PointerPosition()),
                   [this](int id) { m_handlers.command(id); });
}
