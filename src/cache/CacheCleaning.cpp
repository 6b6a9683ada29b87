#include "cache/CacheCleaning.h"

#include <condition_variable>
#include <mutex>
#include <string>

#include "cache/CleanFolder.h"
#include "platform/core/Trace.h"
#include "platform/core/UiThreadCall.h"
#include "platform/web/WebContext.h"
#include "platform/web/WebsiteData.h"

namespace {

// The monitor's limit, in MiB of the web engine's cache folder on disk.
constexpr std::uint64_t kMonitorLimitMiB = 500;

std::string Number(std::uint64_t value) {
    return std::to_string(static_cast<int>(value));
}

// The engine has no enumeration: its list of sites with data stands for both lookups,
// and one removal of every kind but cookies for the removal entry by entry.
void TraceLookup(const char* which, const std::optional<WebsiteDataRecords>& records) {
    if (records && records->count > 0) {
        Trace(std::string("*******") + which + "查找缓存:缓存大小为:" + Number(records->firstBytes) +
              "。************\r\n");
    } else {
        Trace(std::string("*******") + which + "查找缓存:未找到缓存。************\r\n");
    }
}

}  // namespace

bool CleanUrlCache(std::stop_token stop) {
    const std::optional<WebsiteDataRecords> records = FetchHttpCaches(stop);
    TraceLookup("第一次", records);
    TraceLookup("第二次", records);
    const bool cleared = ClearHttpCaches(stop);
    return records && records->count > 0 && cleared;
}

void CleanCache(std::stop_token stop) {
    CleanUrlCache(stop);
    const std::string folder = WebCacheFolder();
    if (folder.empty() || stop.stop_requested()) return;
    Trace("临时文件夹路径为:" + folder + "\r\n");
    CleanFolder(folder, stop);
}

CacheCleaningWorker::CacheCleaningWorker(std::function<void(int command)> command)
    : m_thread([command = std::move(command)](std::stop_token stop) {
          CleanCache(stop);
          RunOnUiThreadAndWait(
              // A copy: the owner may let the worker go while handling the command.
              [command](UiDone done) {
                  command(kCleaningFinished);
                  done();
              },
              stop);
      }) {}

CacheMonitor::CacheMonitor(std::chrono::milliseconds interval)
    : m_thread([interval](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          while (!wake.wait_for(lock, stop, interval, [] { return false; }) && !stop.stop_requested()) {
              // Measured at every wake-up: the cache grows while the game runs.
              const std::string folder = WebCacheFolder();
              const std::uint64_t measure = folder.empty() ? 0 : FolderBytes(folder) >> 20;
              Trace("***************memory:" + Number(measure) + "。************\r\n");
              if (measure > kMonitorLimitMiB) CleanCache(stop);
          }
      }) {}
