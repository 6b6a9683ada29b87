/*
 * Asks WebKit about its HTTP caches, or empties them, for a worker thread that blocks until the
 * result is there. Each public function hands the engine call to the UI thread; the engine later
 * calls Fetched or Cleared, which fills the shared Answer and then calls done to wake the waiter.
 * The waiter reads the Answer under its mutex, since a stop can end the wait while the callback is
 * still to come.
 */
#include "platform/web/WebsiteData.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <mutex>

#include "platform/core/UiThreadCall.h"
#include "platform/web/WebContext.h"

namespace {

constexpr auto kHttpCaches =
    static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE);

// What an engine's answer leaves for the waiting thread; kept alive by the answer
// itself, so that a waiter that gave up leaves nothing dangling.
struct Answer {
    // Guards ok and records, which the callback writes and the waiter reads; done is set before
    // the engine call starts.
    std::mutex mutex;
    bool ok = false;
    WebsiteDataRecords records;
    UiDone done;
};

using AnswerRef = std::shared_ptr<Answer>;

void Fetched(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes over the heap-held reference passed as data, so this callback's share of the Answer is
    // dropped on return.
    std::unique_ptr<AnswerRef> answer(static_cast<AnswerRef*>(data));
    GError* error = nullptr;
    GList* list =
        webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
    {
        std::lock_guard lock((*answer)->mutex);
        (*answer)->ok = error == nullptr;
        (*answer)->records.count = g_list_length(list);
        // The engine knows the size of a site's disk cache only.
        if (list != nullptr) {
            (*answer)->records.firstBytes = webkit_website_data_get_size(
                static_cast<WebKitWebsiteData*>(list->data), WEBKIT_WEBSITE_DATA_DISK_CACHE);
        }
    }
    if (error != nullptr) g_error_free(error);
    // Drops the reference on each record too, so the size has to be read before this.
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
    (*answer)->done();
}

void Cleared(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<AnswerRef> answer(static_cast<AnswerRef*>(data));
    GError* error = nullptr;
    const bool ok =
        webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
    if (error != nullptr) g_error_free(error);
    {
        std::lock_guard lock((*answer)->mutex);
        (*answer)->ok = ok;
    }
    (*answer)->done();
}

}  // namespace

std::optional<WebsiteDataRecords> FetchHttpCaches(std::stop_token stop) {
    auto answer = std::make_shared<Answer>();
    const bool answered = RunOnUiThreadAndWait(
        [answer](UiDone done) {
            answer->done = std::move(done);
            webkit_website_data_manager_fetch(SharedWebsiteDataManager(), kHttpCaches, nullptr, Fetched,
                                              new AnswerRef(answer));
        },
        stop);
    // Needed even without an answer: after a stop the callback may be writing at this very moment.
    std::lock_guard lock(answer->mutex);
    if (!answered || !answer->ok) return std::nullopt;
    return answer->records;
}

bool ClearHttpCaches(std::stop_token stop) {
    auto answer = std::make_shared<Answer>();
    const bool answered = RunOnUiThreadAndWait(
        [answer](UiDone done) {
            answer->done = std::move(done);
            // A time span of 0 takes in data of every age.
            webkit_website_data_manager_clear(SharedWebsiteDataManager(), kHttpCaches, 0, nullptr, Cleared,
                                              new AnswerRef(answer));
        },
        stop);
    std::lock_guard lock(answer->mutex);
    return answered && answer->ok;
}
