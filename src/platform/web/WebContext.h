#pragma once

#include <string>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebsiteDataManager WebKitWebsiteDataManager;

// Where every web view keeps its website data and its disk cache; call before the
// first view is made. Without it the web engine's own defaults apply.
void SetWebStorageFolders(const std::string& dataFolder, const std::string& cacheFolder);

// The folder of the web engine's HTTP disk cache below the cache folder set above; empty
// when none was set.
std::string WebCacheFolder();

// Ends the web processes of every view at once, the kept ones too. For the end of the
// program: a web process left to end by itself once we have gone tears its graphics down
// under a frame it may still be drawing, and the GL library can crash on that.
void EndWebProcesses();

// One web context for the process, made with the folders above on the first call, and
// every view related to a live one, so that all pages share one web process and one
// cache. UI thread only.
WebKitWebContext* SharedContext();
WebKitWebsiteDataManager* SharedWebsiteDataManager();

// The views whose widgets are alive, the oldest first.
std::vector<WebKitWebView*>& LiveViews();
