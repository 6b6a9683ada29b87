#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DemoPortal.h"
#include "platform/core/Holders.h"
#include "platform/system/Toolkit.h"
#include "platform/web/WebContext.h"
#include "platform/web/WebView.h"
#include "support/PageWindow.h"
#include "support/StandInBrowser.h"
#include "support/TempHome.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = PageWindow::kWidth;
constexpr int kHeight = PageWindow::kHeight;
constexpr auto kDeadline = PageWindow::kDeadline;

// What the server sends for a download. No page holds these bytes as they are, so a
// file that holds them can only come from a download.
const std::string kPayload = "payload of a download, 5b0e";
// A file of the user's with the name a page asks for.
const std::string kUsersOwn = "the user's own profile\n";

std::string Home() {
    return TempHomeFolder();
}

std::string DownloadFolder() {
    return Home() + "/Downloads";
}

std::string EngineFolder() {
    return Home() + "/engine";
}

// Every file of the home with its bytes, but for the caches of the web engine and of
// other programs (shaders, the window manager's log) and what the stand-in browser
// writes down.
std::map<std::string, std::string> UserFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
        std::string path = entry.path().string();
        bool cache = path.rfind(EngineFolder(), 0) == 0 || path.rfind(Home() + "/.cache/", 0) == 0;
        if (entry.is_regular_file() && !cache && path != StandInBrowserLog())
            files[path] = ReadTextFile(path);
    }
    return files;
}

// What differs between two views of the files: a line for each path.
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changes;
    for (const auto& [path, bytes] : after) {
        auto old = before.find(path);
        if (old == before.end())
            changes.push_back("new " + path);
        else if (old->second != bytes)
            changes.push_back("changed " + path);
    }
    for (const auto& [path, bytes] : before) {
        if (after.count(path) == 0) changes.push_back("gone " + path);
    }
    return changes;
}

// The files anywhere in the home, the engine's included, that hold the payload.
std::vector<std::string> FilesWithThePayload() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
        if (entry.is_regular_file() &&
            ReadTextFile(entry.path().string()).find(kPayload) != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

std::string PayloadInBase64() {
    GLibString encoded(g_base64_encode(reinterpret_cast<const guchar*>(kPayload.data()), kPayload.size()));
    return encoded.get();
}

struct DownloadCase {
    const char* name;
    std::string link;       // attributes of the link in the page's top half
    bool userClicks;        // otherwise the page's script clicks it once the page has loaded
    const char* handedOut;  // the address the default browser gets; none when refused
};

void PrintTo(const DownloadCase& c, std::ostream* out) {
    *out << c.name;
}

// The link to try in the top half, a link that saves the marker in the bottom half.
// A link with data-blob gets an address of a blob with the payload.
std::string DownloadPage(const DownloadCase& c) {
    return "<!DOCTYPE html><html><body style='margin:0'>"
           "<a id='trigger' " +
           c.link +
           " style='display:block;height:300px'>trigger</a>"
           "<a download='marker.txt' href='/dl/marker' style='display:block;height:300px'>marker</a>"
           "<script>"
           "const link = document.getElementById('trigger');"
           "if (link.dataset.blob !== undefined)"
           "    link.href = URL.createObjectURL(new Blob([atob('" +
           PayloadInBase64() + "')]));" +
           (c.userClicks ? "" : "window.addEventListener('load', () => link.click());") +
           "</script></body></html>";
}

std::vector<DownloadCase> DownloadCases() {
    const std::string dotName = "download='.profile' href='/dl/file'";
    const std::string attachment = "href='/dl/attachment'";
    return {
        {"ScriptSavesUnderADotName", dotName, false, "/dl/file"},
        {"ScriptSavesOutsideTheFolder", "download='../escape.txt' href='/dl/file?escape'", false,
         "/dl/file?escape"},
        {"ScriptOpensAnAttachment", attachment, false, "/dl/attachment"},
        {"UserSavesUnderADotName", dotName, true, "/dl/file"},
        {"UserOpensAnAttachment", attachment, true, "/dl/attachment"},
        {"UserOpensAFileThatCannotBeShown", "href='/dl/unknown'", true, "/dl/unknown"},
        {"ScriptSavesABlob", "download='profile' data-blob", false, nullptr},
        {"ScriptSavesADataAddress",
         "download='profile' href='data:application/octet-stream;base64," + PayloadInBase64() + "'", false,
         nullptr},
    };
}

class PageDownload : public ::testing::TestWithParam<DownloadCase> {
protected:
    static void SetUpTestSuite() {
        RegisterStandInBrowser();
        // Where a download would go by default.
        std::filesystem::create_directories(DownloadFolder());
        WriteTextFile(Home() + "/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + DownloadFolder() + "\"\n");
        g_reload_user_special_dirs_cache();
        ASSERT_TRUE(InitToolkit());
        SetWebStorageFolders(EngineFolder() + "/data", EngineFolder() + "/cache");
        portal = new DemoPortal(TOLVIN_DEMO_SITE);
        ASSERT_TRUE(portal->Start());
        for (const char* path : {"/dl/file", "/dl/marker"})
            portal->AddPage(path, "application/octet-stream", kPayload);
        portal->AddPage("/dl/attachment", "text/plain", kPayload,
                        {{"Content-Disposition", "attachment; filename=\".profile\""}});
        portal->AddPage("/dl/unknown", "application/x-tolvin-unknown", kPayload);
        for (const DownloadCase& c : DownloadCases())
            portal->AddPage(std::string("/page/") + c.name, "text/html", DownloadPage(c));
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
    }

    void SetUp() override {
        WriteTextFile(DownloadFolder() + "/profile", kUsersOwn);
        ForgetOpenedAddresses();
        view = std::make_unique<WebView>();
        view->Place(page.Window().Area(), Rect{0, 0, kWidth, kHeight}, "view");
        page.Follow(*view);
    }

    static bool Opened(const std::string& path) {
        return Contains(OpenedAddresses(), PageDownload::portal->Url(path));
    }

    static DemoPortal* portal;
    PageWindow page;
    std::unique_ptr<WebView> view;
};

DemoPortal* PageDownload::portal = nullptr;

// A page never writes a file: whether it or the user starts the download, a web
// address goes to the default browser, which asks the user, and any other address is
// refused. The download of the marker, asked for after it, shows that the case has
// been dealt with in full.
TEST_P(PageDownload, SavesNothingAndHandsWebAddressesToTheBrowser) {
    const DownloadCase& c = GetParam();
    std::map<std::string, std::string> before = UserFiles();
    std::string url = portal->Url(std::string("/page/") + c.name);
    view->Navigate(url);
    ASSERT_TRUE(page.WaitForDocument(url));
    if (c.userClicks) {
        ASSERT_TRUE(page.Click(kWidth / 2, 150));
    }
    if (c.handedOut != nullptr) {
        EXPECT_TRUE(WaitUntil([&] { return Opened(c.handedOut); }, kDeadline)) << "not handed to the browser";
    }
    ASSERT_TRUE(page.Click(kWidth / 2, 450));
    EXPECT_TRUE(WaitUntil([] { return Opened("/dl/marker"); }, kDeadline)) << "the marker was not handed out";

    std::vector<std::string> expected{portal->Url("/dl/marker")};
    if (c.handedOut != nullptr) expected.push_back(portal->Url(c.handedOut));
    std::vector<std::string> opened = OpenedAddresses();
    std::sort(opened.begin(), opened.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Changes(before, UserFiles()), std::vector<std::string>{});
    EXPECT_EQ(ReadTextFile(DownloadFolder() + "/profile"), kUsersOwn);
    EXPECT_EQ(FilesWithThePayload(), std::vector<std::string>{});
    EXPECT_EQ(view->CurrentUrl(), url);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageDownload, ::testing::ValuesIn(DownloadCases()),
                         [](const ::testing::TestParamInfo<DownloadCase>& info) { return info.param.name; });

}  // namespace
