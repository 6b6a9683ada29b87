#pragma once

#include <string>

// Writes the files built into the program (the default settings file and the
// uninstall icon, resource "ZIP" 269) into `folder`/res, and starts the user's settings
// file from those defaults when the data folder holds none yet. The marker
// Setting/start = 1001 in the settings file makes later calls return at once, as long
// as `folder`/res is there. An existing res/systemset.ini is the user's and is never
// replaced; a stale res/data.zip is deleted. `folder` is the install folder without a
// trailing separator.
void UnpackResources(const std::string& folder);
