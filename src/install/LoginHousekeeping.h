#pragma once

#include <string>

#include "install/InstallLayout.h"

// What the login does once its page has first loaded: an update log over 10 MiB goes,
// the cache folder is made when missing and a leftover temporary executable in it goes,
// then the version query address of this client is appended to the update log. Each
// step runs whatever the one before did; every failure is silent.
void RunLoginHousekeeping();

// The same for the places of `layout`, with `version` as this client's version text.
void RunLoginHousekeeping(const InstallLayout& layout, const std::string& version);

// "<string 191>/<string 192><version>": the address a version query would ask.
std::string VersionQueryAddress(const std::string& version);
