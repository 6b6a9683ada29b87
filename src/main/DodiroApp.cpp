/*
 * Picks a run mode from the command line and carries it out. The uninstall and normal modes finish
 * inside InitInstance, which then returns false; the embedded mode leaves its window open for Run.
 * Start methods that cannot open the display or the window record exit code 1, which ExitInstance
 * returns after ending the web processes.
 */
#include "main/DodiroApp.h"

#include <cstdio>
#include <utility>

#include "app/DataFolder.h"
#include "app/RunningProgram.h"
#include "app/StringTable.h"
#include "cache/CacheCleaning.h"
#include "frame/CDodiro_QWDlg.h"
#include "gamepage/EmbeddedGameWndPort.h"
#include "gamepage/GameWndDlg.h"
#include "install/InstallLayout.h"
#include "install/Uninstall.h"
#include "install/UpdateApply.h"
#include "login/CDodiroLogin.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Trace.h"
#include "platform/files/PathParts.h"
#include "platform/files/ShellFolders.h"
#include "platform/system/Toolkit.h"
#include "platform/web/WebContext.h"
#include "uikit/CustomMessageBox.h"

namespace {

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

// Defined here because the header only forward-declares CGameWndDlg and CacheMonitor, and
// unique_ptr needs the complete types to delete them.
CDodiro_QWApp::~CDodiro_QWApp() = default;

bool CDodiro_QWApp::InitInstance() {
    // The profile path is worked out before the mode is chosen, so GetProfilePath has its value in
    // each of the modes.
    m_profilePath =
        GetAppProfilePath(LoadResString(IDS_PORTAL_CODE) + LoadResString(IDS_GAME_CODE), m_appName);
    Trace("framework profile: " + m_profilePath);

    Trace("command line: [" + m_commandLine + "]");
    LaunchChoice choice = ChooseRunMode(m_commandLine);
    Trace(std::string("run mode: ") + NameOf(choice.mode));
    if (choice.mode == RunMode::UpdateApply) {
        RunUpdateApplyMode(m_commandLine);
        // Back here only when the update failed: an ordinary start of this program.
        choice.mode = WindowModeFor(choice.embedded);
        Trace(std::string("run mode: ") + NameOf(choice.mode));
    }
    // A failed update arrives here with the mode that WindowModeFor put in its place, so one run
    // can pass through two modes.
    switch (choice.mode) {
        case RunMode::UninstallConfirm:
            return StartUninstallConfirmMode();
        case RunMode::UninstallRemove:
            // The toolkit is not started here for this mode, unlike for the confirmation and the
            // two window modes.
            RunUninstallRemove(m_commandLine);
            return false;
        case RunMode::Embedded:
            return StartEmbeddedMode(choice.embedded);
        case RunMode::UpdateApply:
        case RunMode::Normal:
            return RunNormalMode();
    }
    return false;
}

bool CDodiro_QWApp::StartUninstallConfirmMode() {
    if (!InitToolkit()) {
        std::fprintf(stderr, "tolvin: cannot open the X display to ask before uninstalling\n");
        m_exitCode = 1;
        return false;
    }
    // The question is passed in as a function, so RunUninstallConfirm gets a plain yes or no; any
    // result of the box other than IDOK counts as no.
    auto ask = [](const UninstallPrompt& prompt) {
        CCustomMessageBox box;
        box.SetMessage(prompt.caption, prompt.text);
        return box.DoModal() == IDOK;
    };
    // Kept in a member because a local would be released on return, while the process is still
    // running.
    m_uninstallLock = RunUninstallConfirm(ask, MakeInstallLayout(CurrentBaseFolders()), ThisProgram().path);
    return false;
}

void CDodiro_QWApp::Run() {
    RunMessageLoop();
}

bool CDodiro_QWApp::RunNormalMode() {
    if (!InitToolkit()) {
        std::fprintf(stderr, "tolvin: cannot open the X display\n");
        m_exitCode = 1;
        return false;
    }
    // Set before the frame and the login dialog are built, so the folders are in place ahead of
    // both.
    UseWebStorageFolders();
    // The frame gets the login as a callback that returns the game URL. The login dialog is a
    // local of that callback and is gone once it returns, so the cache monitor is moved out to the
    // application, which outlives it.
    CDodiro_QWDlg frame([this] {
        LoginShellStartup startup;
        startup.keepCacheMonitor = [this](std::unique_ptr<CacheMonitor> monitor) {
            m_cacheMonitor = std::move(monitor);
        };
        CDodiroLogin login(std::move(startup));
        login.DoModal();
        return login.GetGameUrl();
    });
    frame.DoModal();
    // Stopped while the frame and the web engine it asks are still there.
    m_cacheMonitor.reset();
    return false;
}

void CDodiro_QWApp::UseWebStorageFolders() {
    // Web pages keep their data beside ours and their cache in the user's cache folder.
    SetWebStorageFolders(JoinPath(GetDataFolder(), "webkit"),
                         JoinPath(JoinPath(JoinPath(UserCacheFolder(), LoadResString(IDS_PORTAL_CODE)),
                                           LoadResString(IDS_GAME_CODE)),
                                  "webkit"));
}

bool CDodiro_QWApp::StartEmbeddedMode(const EmbeddedOptions& options) {
    if (!InitToolkit()) {
        std::fprintf(stderr, "tolvin: cannot open the X display for the embedded game window\n");
        m_exitCode = 1;
        return false;
    }
    UseWebStorageFolders();
    // The handle is the host's X window id, which the command line gives in decimal.
    auto host = static_cast<NativeWindowId>(static_cast<unsigned int>(options.hostWindow));
    // Going through unsigned int first makes a negative hostWindow wrap within 32 bits, -1 to
    // 4294967295, instead of being sign-extended where the id type is wider.
    m_gameWnd = std::make_unique<CGameWndDlg>(std::make_unique<EmbeddedGameWndPort>(), host, options.gameUrl);
    if (!m_gameWnd->Create()) {
        // Dropped at once, so that a failed start leaves no half-made window behind for the rest
        // of the run.
        m_gameWnd.reset();
        std::fprintf(stderr, "tolvin: -frameWnd=%d names no window\n", options.hostWindow);
        m_exitCode = 1;
        return false;
    }
    return true;
}

int CDodiro_QWApp::ExitInstance() {
    // The pages go with the program, not after it.
    EndWebProcesses();
    // Still 0 unless one of the start methods failed.
    return m_exitCode;
}
