#pragma once

#include <string>

// The login ends at the first navigation to an address that holds this, anywhere and in
// exactly these letters.
inline constexpr const char* kGameUrlMark = "play_gamecode";

bool IsGameUrl(const std::string& url);

// The address of the login page's latest navigation start, for the whole process: the
// browser site writes it, the login form reads it. Empty until the first navigation.
const std::string& LastNavigationUrl();
void SetLastNavigationUrl(const std::string& url);
