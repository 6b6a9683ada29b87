#pragma once

#include <string>

// The numbers of the program's texts, named after what each one is.
enum StringId : unsigned {
    IDS_GAME_TITLE = 102,              // the game's title
    IDS_PORTAL_BRAND = 105,            // the portal's brand: the menu folder's name
    IDS_REPORT_URL = 106,              // the first-start report's address
    IDS_WINDOW_TITLE = 107,            // the title of the client's windows and prompts
    IDS_UNINSTALL_ENTRY = 109,         // the uninstall entry's name
    IDS_LOGIN_URL = 114,               // the portal's game-code page, the login's first page
    IDS_CACHE_CLEANING = 116,          // the mask overlay's text while the cache is cleaned
    IDS_GAME_CODE = 117,               // the game's short code
    IDS_TEMP_EXE = 118,                // the temporary executable below the cache folder
    IDS_GAME_CODE_PATH = 119,          // the game-code path fragment
    IDS_UNINSTALL_COPY = 120,          // the uninstaller's copy below the data root
    IDS_PORTAL_CODE = 124,             // the portal's short code
    IDS_PUBLISHER = 125,               // the publisher's name
    IDS_VERSION_SERVER = 191,          // the version server's scheme and host
    IDS_VERSION_QUERY = 192,           // the version query's path; the version goes after it
    IDS_SETTINGS_FILE = 197,           // the settings file below the data folder
    IDS_ENTRY_SUFFIX = 500,            // a suffix of the entries' names (not in the table: empty)
    IDS_PROGRAM_LIST_KEY = 32779,      // the program list's key, the framework profile's section
    IDS_DESKTOP_ENTRY_SWITCH = 32781,  // a desktop entry is made when this reads as non-zero
};

// The program's texts by number. A number the table lacks loads as an empty string.
//
// Strings 106, 114 and 191 are build settings. For tests and local portals the
// environment variables TOLVIN_REPORT_URL (string 106), TOLVIN_LOGIN_URL (string 114)
// and TOLVIN_VERSION_SERVER (string 191) override them when set.
std::string LoadResString(unsigned id);
