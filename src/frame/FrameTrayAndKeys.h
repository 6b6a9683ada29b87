#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/TrayAndKeysPort.h"

class GlobalHotkeys;
class TrayIcon;

// The frame's icon in the tray with its menu, and the frame's three hotkeys.
class FrameTrayAndKeys : public TrayAndKeysPort {
public:
    struct Handlers {
        std::function<void()> leftButtonDown;
        std::function<void()> rightButtonUp;
        // An item of the tray menu, picked on a panel or in the client's own menu.
        std::function<void(int id)> command;
        std::function<void(int id)> hotkey;
    };

    explicit FrameTrayAndKeys(Handlers handlers);
    ~FrameTrayAndKeys() override;
    FrameTrayAndKeys(const FrameTrayAndKeys&) = delete;
    FrameTrayAndKeys& operator=(const FrameTrayAndKeys&) = delete;

    // Puts the icon `iconId` with the tip `tip` in the tray, with the tray menu.
    void AddTrayIcon(int iconId, const std::string& tip);

    void RegisterHotkeys() override;
    void UnregisterHotkeys() override;
    void RemoveTrayIcon() override;
    bool TrayIconShown() const override;
    void ShowTrayMenu() override;

private:
    Handlers m_handlers;
    std::unique_ptr<TrayIcon> m_tray;
    bool m_trayAdded = false;
    std::unique_ptr<GlobalHotkeys> m_hotkeys;
};
