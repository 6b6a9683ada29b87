#pragma once

#include "platform/core/Geometry.h"

// Command ids of the main frame: its caption buttons and its accelerator; the tray menu's
// are in TrayMenu.h.
inline constexpr int ID_FRAME_CLOSE = 1001;
inline constexpr int ID_FRAME_RESTORE = 1002;
inline constexpr int ID_FRAME_MINIMIZE = 1003;
inline constexpr int ID_FRAME_FULLSCREEN = 1004;
inline constexpr int ID_FRAME_BOSSKEY = 1005;
inline constexpr int ID_FRAME_SWITCH_SERVER = 1007;
inline constexpr int ID_FRAME_MAXIMIZE = 1008;
inline constexpr int ID_FRAME_REFRESH = 1021;
inline constexpr int ID_FRAME_CLEAR_CACHE = 1030;

// What the F5 accelerator gives inside the frame: nothing.
inline constexpr int ID_ACCEL_F5 = 32778;

// The frame's timer that refits it to the work area after a restore from the taskbar.
inline constexpr int kRefitTimer = 102;
inline constexpr unsigned kRefitDelayMs = 10;

// Hotkey ids, taken while the frame is active.
inline constexpr int kHotkeyRefresh = 1;     // F5
inline constexpr int kHotkeyBossKey = 2;     // F10
inline constexpr int kHotkeyFullScreen = 3;  // F11

// The frame's size when it is neither maximised nor full screen.
inline constexpr Size kRestoredFrameSize{1000, 700};
