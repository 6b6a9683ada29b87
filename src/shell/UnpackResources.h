#pragma once

#include <string>

// Writes the files built into the program (the default settings file and the
// uninstall icon, resource "ZIP" 269) into `folder`/res, once per user: the marker
// Setting/start = 1001 in the settings file makes later calls return at once. An
// existing res/systemset.ini is the user's and is never replaced; a stale res/data.zip
// is deleted. `folder` is the install folder without a trailing separator.
void UnpackResources(const std::string& folder);

// Writes the marker that UnpackResources writes when it has run to its end, for a
// settings file that did not exist yet when it ran.
void MarkResourcesUnpacked();
