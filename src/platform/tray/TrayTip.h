#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A tray icon's tip holds at most this many characters.
constexpr std::size_t kTrayTipCharacters = 127;

// `title` as a tray icon's tip: valid UTF-8 (as MakeValidUtf8 repairs it), cut after
// kTrayTipCharacters whole characters.
std::string TrayTipText(std::string_view title);
