#include "platform/web/WebContext.h"

#include <webkit2/webkit2.h>

#include "platform/core/Holders.h"
#include "platform/files/PathParts.h"
#include "platform/web/KeptViews.h"
#include "platform/web/WebDownloads.h"

namespace {

std::string g_dataFolder;
std::string g_cacheFolder;

}  // namespace

void SetWebStorageFolders(const std::string& dataFolder, const std::string& cacheFolder) {
    g_dataFolder = dataFolder;
    g_cacheFolder = cacheFolder;
}

std::string WebCacheFolder() {
    // The engine keeps its HTTP disk cache in this folder of its cache folder, beside the
    // pages' own cache storage.
    return g_cacheFolder.empty() ? std::string() : JoinPath(g_cacheFolder, "WebKitCache");
}

void EndWebProcesses() {
    // Each view hears that it was ended on purpose and leaves it at that.
    for (WebKitWebView* view : LiveViews())
        webkit_web_view_terminate_web_process(view);
    KeptViews::Instance().EndProcesses();
}

WebKitWebContext* SharedContext() {
    static const GObjectHolder<WebKitWebContext> context = [] {
        GObjectHolder<WebKitWebsiteDataManager> data(
            g_dataFolder.empty()
                ? webkit_website_data_manager_new(nullptr)
                : webkit_website_data_manager_new("base-data-directory", g_dataFolder.c_str(),
                                                  "base-cache-directory", g_cacheFolder.c_str(), nullptr));
        GObjectHolder<WebKitWebContext> made(webkit_web_context_new_with_website_data_manager(data.get()));
        RefuseDownloads(made.get());
        return made;
    }();
    return context.get();
}

WebKitWebsiteDataManager* SharedWebsiteDataManager() {
    return webkit_web_context_get_website_data_manager(SharedContext());
}

std::vector<WebKitWebView*>& LiveViews() {
    static std::vector<WebKitWebView*> views;
    return views;
}
