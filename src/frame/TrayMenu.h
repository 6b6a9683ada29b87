#pragma once

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/window/PopupMenu.h"

// The tray icon's menu (menu 151): its commands and its items in their order.
constexpr int kTrayCommandShowHide = 32775;
constexpr int kTrayCommandClearCache = 32776;
constexpr int kTrayCommandExit = 32777;

inline const std::vector<MenuItem> kTrayMenuItems = {
    {kTrayCommandShowHide, "隐藏/显示(F10)"},
    {kTrayCommandClearCache, "清理缓存"},
    {kTrayCommandExit, "退出"},
};

// The menu opens this far left of the pointer, at the pointer's height.
constexpr int kTrayMenuOffset = 130;

// The top-left corner of the tray menu for the pointer at `pointer`.
Point TrayMenuPlace(Point pointer);
