#include "main/DodiroApp.h"

#include <cstdio>
#include <utility>

#include "app/DataFolder.h"
#include "app/StringTable.h"
#include "gamepage/EmbeddedGameWndPort.h"
#include "gamepage/GameWndDlg.h"
#include "platform/MessageLoop.h"
#include "platform/ShellFolders.h"
#include "platform/Toolkit.h"
#include "platform/Trace.h"
#include "platform/WebView.h"

namespace {

std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* NameOf(RunMode mode) {
    switch (mode) {
        case RunMode::UpdateApply:
            return "update-apply";
        case RunMode::UninstallConfirm:
            return "uninstall-confirm";
        case RunMode::UninstallRemove:
            return "uninstall-remove";
        case RunMode::Embedded:
            return "embedded";
        case RunMode::Normal:
            return "normal";
    }
    return "?";
}

}  // namespace

CDodiro_QWApp::CDodiro_QWApp(std::string commandLine, const std::string& programPath)
    : m_commandLine(std::move(commandLine)), m_appName(FileNameOf(programPath)) {}

CDodiro_QWApp::~CDodiro_QWApp() = default;

bool CDodiro_QWApp::InitInstance() {
    m_profilePath = GetAppProfilePath(LoadResString(124) + LoadResString(117), m_appName);

    LaunchChoice choice = ChooseRunMode(m_commandLine);
    Trace(std::string("run mode: ") + NameOf(choice.mode));
    // Each mode's work joins this dispatch as it is built; until then a mode ends
    // the process quietly.
    switch (choice.mode) {
        case RunMode::UpdateApply:
        case RunMode::UninstallConfirm:
        case RunMode::UninstallRemove:
        case RunMode::Normal:
            return false;
        case RunMode::Embedded:
            return StartEmbeddedMode(choice.embedded);
    }
    return false;
}

void CDodiro_QWApp::Run() {
    RunMessageLoop();
}

bool CDodiro_QWApp::StartEmbeddedMode(const EmbeddedOptions& options) {
    if (!InitToolkit()) {
        std::fprintf(stderr, "tolvin: cannot open the X display for the embedded game window\n");
        m_exitCode = 1;
        return false;
    }
    // Web pages keep their data beside ours and their cache in the user's cache folder.
    SetWebStorageFolders(GetDataFolder() + "webkit",
                         UserCacheFolder() + "/" + LoadResString(124) + "/" + LoadResString(117) + "/webkit");
    // The handle is the host's X window id, which the command line gives in decimal.
    auto host = static_cast<NativeWindowId>(static_cast<unsigned int>(options.hostWindow));
    m_gameWnd = std::make_unique<CGameWndDlg>(std::make_unique<EmbeddedGameWndPort>(), host, options.gameUrl);
    if (!m_gameWnd->Create()) {
        m_gameWnd.reset();
        std::fprintf(stderr, "tolvin: -frameWnd=%d names no window\n", options.hostWindow);
        m_exitCode = 1;
        return false;
    }
    return true;
}

int CDodiro_QWApp::ExitInstance() {
    return m_exitCode;
}
