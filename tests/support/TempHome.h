#pragma once

#include <string>

// The temporary $HOME of this test program, set up before the first test:
// HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DESKTOP_DIR and
// TOLVIN_MACHINE_DIR all point inside it. Removed when the program ends.
const std::string& TempHomeFolder();

// A fresh empty folder inside the temporary home.
std::string MakeTempFolder(const std::string& hint);

// Removes a folder and everything below it; quiet when it is not there.
void RemoveTree(const std::string& path);

void WriteTextFile(const std::string& path, const std::string& contents);
std::string ReadTextFile(const std::string& path);
