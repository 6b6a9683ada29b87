/*
 * Drives a real web view against a local HTTP server and checks what a cache cleaning removes,
 * what it leaves, and that a running page survives it. The pages do the checking: their scripts
 * read the browser's stores and send the result back as requests, which the server's handlers
 * record in CacheSite. The tests poll those records with a deadline, since loading, scripts and
 * cleaning all go on while the test waits. What the cleaning code itself did is read from the
 * captured log and from the cache folder on disk.
 */
#include "cache/CacheCleaning.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/system/Toolkit.h"
#include "platform/web/WebContext.h"
#include "platform/web/WebView.h"
#include "support/CapturedLog.h"
#include "support/LocalHttpServer.h"
#include "support/PageWindow.h"
#include "support/TempHome.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = PageWindow::kDeadline;

// Opens the page's IndexedDB database of saves.
constexpr const char* kSaves = R"(<script>
function saves() {
    return new Promise(done => {
        const open = indexedDB.open('saves', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('s');
        open.onsuccess = () => done(open.result);
    });
}
</script>)";

// A site that stores a cookie, a cached script, a local-storage value, an IndexedDB record
// and a cache-storage entry, and pages that tell the server what they still find; and a
// game that keeps ticking.
class CacheSite {
public:
    CacheSite() {
        httplib::Server& s = m_server.Server();
        // The report goes out only after the IndexedDB transaction completes and the cache-storage
        // entry is put, so one report means that everything is stored. Without that order a test
        // could clean or look too early.
        s.Get("/store", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "kept=yes; Max-Age=3600; Path=/");
            res.set_content(std::string(kSaves) + R"(<script src='/cached.js'></script><script>
localStorage.setItem('note', 'stored');
saves().then(db => new Promise(done => {
    const tx = db.transaction('s', 'readwrite');
    tx.objectStore('s').put('level 7', 'slot');
    tx.oncomplete = done;
})).then(() => caches.open('game')).then(c => c.put('/asset', new Response('asset')))
   .then(() => fetch('/report?storage=stored'));
</script>)",
                            "text/html");
        });
        // Sends back what it finds as one string, "stored|level 7|asset" when all is there. A
        // missing value joins as nothing, so a lost record would read "stored||asset". The Cookie
        // header is kept even when empty, so a lost cookie shows as an empty entry.
        s.Get("/look", [this](const httplib::Request& req, httplib::Response& res) {
            Keep(m_cookies, req.get_header_value("Cookie"));
            res.set_content(std::string(kSaves) + R"(<script src='/cached.js'></script><script>
const note = localStorage.getItem('note');
saves().then(db => new Promise(done => {
    const get = db.transaction('s').objectStore('s').get('slot');
    get.onsuccess = () => done(get.result);
    get.onerror = () => done(null);
})).then(slot => caches.open('game').then(c => c.match('/asset'))
   .then(m => m ? m.text() : null)
   .then(asset => fetch('/report?storage=' + [note, slot, asset].join('|'))));
</script>)",
                            "text/html");
        });
        // The script stays fresh for an hour, so a page that finds it in the cache does not ask
        // for it here. The counter therefore tells cached loads from real ones.
        s.Get("/cached.js", [this](const httplib::Request&, httplib::Response& res) {
            ++m_scriptLoads;
            res.set_header("Cache-Control", "max-age=3600");
            res.set_content("var cached = true;", "application/javascript");
        });
        s.Get("/report", [this](const httplib::Request& req, httplib::Response& res) {
            Keep(m_reports, req.get_param_value("storage"));
            res.set_content("", "text/plain");
        });
        // Each load of the game counts from 1 under a load number of its own.
        s.Get("/game", [](const httplib::Request&, httplib::Response& res) {
            // Even if a reload takes this page from the cache, its script runs anew and draws
            // another load number.
            res.set_header("Cache-Control", "max-age=3600");
            res.set_content(
                "<canvas id='c' width='200' height='200'></canvas><script>"
                "var load = String(Math.random()).slice(2); var n = 0;"
                "var ctx = document.getElementById('c').getContext('2d');"
                "setInterval(function () { n++; ctx.fillStyle = n % 2 ? 'red' : 'blue';"
                "ctx.fillRect(0, 0, 200, 200); localStorage.setItem('tick', n);"
                "if (n % 5 === 0) fetch('/tick?load=' + load + '&n=' + n); }, 20);</script>",
                "text/html");
        });
        s.Get("/tick", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(m_mutex);
                m_load = req.get_param_value("load");
            }
            m_lastTick = std::stoi(req.get_param_value("n"));
            // Ticks may be cached too, but load and n make each address new, so a cached answer
            // never stands in for a tick. With a step of 20 ms and a fetch at every fifth, one
            // comes about every 100 ms.
            res.set_header("Cache-Control", "max-age=3600");
            res.set_content("", "text/plain");
        });
    }

    std::string Url(const std::string& path) const { return m_server.Url(path); }
    std::vector<std::string> Cookies() { return Copy(m_cookies); }
    std::vector<std::string> Reports() { return Copy(m_reports); }
    int ScriptLoads() const { return m_scriptLoads; }
    int LastTick() const { return m_lastTick; }
    std::string Load() {
        std::lock_guard lock(m_mutex);
        return m_load;
    }

private:
    void Keep(std::vector<std::string>& into, const std::string& value) {
        std::lock_guard lock(m_mutex);
        into.push_back(value);
    }
    // Returns a copy made under the lock, so that a test can go through it while a handler appends
    // to the original.
    std::vector<std::string> Copy(const std::vector<std::string>& from) {
        std::lock_guard lock(m_mutex);
        return from;
    }

    LocalServer m_server;
    std::mutex m_mutex;
    std::vector<std::string> m_cookies;
    std::vector<std::string> m_reports;
    std::atomic<int> m_scriptLoads{0};
    std::atomic<int> m_lastTick{0};
    std::string m_load;
};

std::string EngineFolder() {
    return TempHomeFolder() + "/engine";
}

// Only lines of the client's own log domain count, and the text must stand at the very start of
// the message.
std::vector<std::string> TracesStartingWith(const std::string& start) {
    std::vector<std::string> found;
    for (const LogLine& line : LoggedLines()) {
        if (line.domain == "tolvin" && line.message.rfind(start, 0) == 0) found.push_back(line.message);
    }
    return found;
}

class CacheCleaning : public ::testing::Test {
protected:
    // The storage folders are set before the first view exists, as SetUp makes one for each test.
    static void SetUpTestSuite() {
        CaptureLog();
        ASSERT_TRUE(InitToolkit());
        SetWebStorageFolders(EngineFolder() + "/data", EngineFolder() + "/cache");
    }

    void SetUp() override {
        view = std::make_unique<WebView>();
        view->Place(page.Window().Area(), Rect{0, 0, PageWindow::kWidth, PageWindow::kHeight}, "view");
        page.Follow(*view);
    }

    // One cleaning worker, until it hands over its command.
    static bool CleanOnce() {
        // Declared before the worker, which writes to it through a reference, so it outlives the
        // worker on every return. The result is true only for exactly one command, the finished
        // one.
        std::vector<int> commands;
        CacheCleaningWorker worker([&commands](int command) { commands.push_back(command); });
        return WaitUntil([&] { return !commands.empty(); }, kDeadline) &&
               commands == std::vector<int>{kCleaningFinished};
    }

    // True once the document is there. Its scripts may still be at work, so tests also wait for a
    // report or a tick.
    bool Open(const std::string& url) {
        view->Navigate(url);
        return page.WaitForDocument(url);
    }

    // Members go in reverse order: the view first, then the window it sits in, then the server it
    // loads from.
    CacheSite site;
    PageWindow page;
    std::unique_ptr<WebView> view;
};

TEST_F(CacheCleaning, RemovesTheHttpCacheAndKeepsWhatThePageStored) {
    ASSERT_TRUE(Open(site.Url("/store")));
    ASSERT_TRUE(WaitUntil([&] { return site.Reports().size() == 1; }, kDeadline));
    ASSERT_TRUE(Open(site.Url("/look")));
    ASSERT_TRUE(WaitUntil([&] { return site.Reports().size() == 2; }, kDeadline));
    const std::string stored = "stored|level 7|asset";
    ASSERT_EQ(site.Reports().back(), stored);
    ASSERT_EQ(site.ScriptLoads(), 1) << "the second page took the script from the cache";

    ASSERT_TRUE(CleanOnce());

    // The query makes a new address, while the server matches the path alone and so answers with
    // the same page.
    ASSERT_TRUE(Open(site.Url("/look?again")));
    ASSERT_TRUE(WaitUntil([&] { return site.Reports().size() == 3; }, kDeadline));
    EXPECT_EQ(site.Reports().back(), stored) << "local storage, IndexedDB and cache storage stay";
    EXPECT_EQ(site.ScriptLoads(), 2) << "the cached script is gone";
    // Two entries, one from each visit to the look page; the store page records none.
    EXPECT_EQ(site.Cookies(), (std::vector<std::string>{"kept=yes", "kept=yes"})) << "the cookie stays";
    EXPECT_FALSE(TracesStartingWith("*******第一次查找缓存:缓存大小为:").empty());
    EXPECT_FALSE(TracesStartingWith("*******第二次查找缓存:缓存大小为:").empty());
    EXPECT_EQ(TracesStartingWith("临时文件夹路径为:").back(),
              "临时文件夹路径为:" + EngineFolder() + "/cache/WebKitCache");
}

TEST_F(CacheCleaning, AGameKeepsRunningWhileCleaningsRepeat) {
    ASSERT_TRUE(Open(site.Url("/game")));
    ASSERT_TRUE(WaitUntil([&] { return site.LastTick() >= 10; }, kDeadline));
    {
        // Lives only in this block, so it is gone before the reload below.
        CacheMonitor monitor(100ms);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(CleanOnce()) << "cleaning " << i;
            // Read after the cleaning, so the ticks awaited are later ones: from 35 the game must
            // reach 45, two more reports.
            const int tick = site.LastTick();
            EXPECT_TRUE(WaitUntil([&] { return site.LastTick() >= tick + 10; }, kDeadline))
                << "cleaning " << i;
        }
        EXPECT_TRUE(
            WaitUntil([] { return TracesStartingWith("***************memory:").size() >= 3; }, kDeadline));
    }
    // Both are taken before the reload, so that a quick one is not missed. The count alone would
    // not do, as the old page also ticks past 20.
    const std::string before = site.Load();
    const std::size_t documents = page.Completed().size();
    view->Reload();
    EXPECT_TRUE(WaitUntil([&] { return page.Completed().size() > documents; }, kDeadline)) << "reloaded";
    EXPECT_TRUE(WaitUntil([&] { return site.Load() != before && site.LastTick() >= 20; }, kDeadline))
        << "the reloaded game counts again";
}

// Makes `path` take `mib` MiB on disk, without writing them.
bool Allocate(const std::string& path, int mib) {
    // No O_TRUNC: a second call with a larger size grows the same file.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Widened before the shift, since an int would overflow from 2048 MiB on. The call returns its
    // error number, and 0 means done.
    bool done = posix_fallocate(fd, 0, static_cast<off_t>(mib) << 20) == 0;
    close(fd);
    return done;
}

TEST_F(CacheCleaning, TheMonitorCleansTheCacheFolderOnlyOncePastItsLimitWhileTheGameRuns) {
    ASSERT_TRUE(Open(site.Url("/game")));
    ASSERT_TRUE(WaitUntil([&] { return site.LastTick() >= 10; }, kDeadline));
    const std::string entry = WebCacheFolder() + "/filler";
    // The engine may not have made the folder yet; an existing one is no error.
    std::filesystem::create_directories(WebCacheFolder());
    ASSERT_TRUE(Allocate(entry, 100));
    CacheMonitor monitor(100ms);
    // Measured three times under the limit: nothing goes.
    ASSERT_TRUE(
        WaitUntil([] { return TracesStartingWith("***************memory:").size() >= 3; }, kDeadline));
    EXPECT_EQ(access(entry.c_str(), F_OK), 0);

    // Grows the filler from 100 to 501 MiB, past the limit, while the monitor runs.
    ASSERT_TRUE(Allocate(entry, 501));
    EXPECT_TRUE(WaitUntil([&] { return access(entry.c_str(), F_OK) != 0; }, kDeadline));
    // The full stop belongs to the prefix, so the traced figure must be exactly 501.
    EXPECT_FALSE(TracesStartingWith("***************memory:501。").empty());
    const int tick = site.LastTick();
    EXPECT_TRUE(WaitUntil([&] { return site.LastTick() >= tick + 10; }, kDeadline)) << "the game runs on";
}

}  // namespace
