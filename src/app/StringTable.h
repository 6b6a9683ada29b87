#pragma once

#include <string>

// The program's texts by number. A number the table lacks loads as an empty string.
//
// Strings 106, 114 and 191 are build settings. For tests and local portals the
// environment variables TOLVIN_REPORT_URL (string 106), TOLVIN_LOGIN_URL (string 114)
// and TOLVIN_VERSION_SERVER (string 191) override them when set.
std::string LoadResString(unsigned id);
