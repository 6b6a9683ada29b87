#pragma once

// What the frame's logic asks of its tray icon and of its hotkeys.
class TrayAndKeysPort {
public:
    virtual ~TrayAndKeysPort() = default;

    virtual void RegisterHotkeys() = 0;
    virtual void UnregisterHotkeys() = 0;
    virtual void RemoveTrayIcon() = 0;
    // A tray or a StatusNotifier host shows the tray icon now.
    virtual bool TrayIconShown() const = 0;
    virtual void ShowTrayMenu() = 0;
};
