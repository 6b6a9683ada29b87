#pragma once

#include <webkit2/webkit2.h>

// The website data manager of the one web context that every web view of the process
// shares; made with the context on the first call. UI thread only.
WebKitWebsiteDataManager* SharedWebsiteDataManager();
