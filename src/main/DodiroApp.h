#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/UniqueFd.h"

class CGameWndDlg;
class CacheMonitor;

// The application object: chooses the run mode and runs it.
class CDodiro_QWApp {
public:
    // `commandLine` as JoinCommandLine builds it; `programPath` is the executable's own
    // file, whose name is the application's name.
    CDodiro_QWApp(std::string commandLine, const std::string& programPath);
    ~CDodiro_QWApp();

    // True only in the embedded mode, whose window then runs the main loop; every
    // other mode does its work here and returns false.
    bool InitInstance();
    // The message loop of the window InitInstance left open.
    void Run();
    // Ends what the run left running and gives the process's exit code.
    int ExitInstance();

    // The framework profile file: <config>/qingwtolvin/<application name>.ini.
    const std::string& GetProfilePath() const { return m_profilePath; }

private:
    // The login shell, then the game in the frame; returns when the frame has ended.
    bool RunNormalMode();
    void UseWebStorageFolders();
    bool StartEmbeddedMode(const EmbeddedOptions& options);
    bool StartUninstallConfirmMode();

    std::string m_commandLine;
    std::string m_appName;
    std::string m_profilePath;
    int m_exitCode = 0;
    std::unique_ptr<CGameWndDlg> m_gameWnd;
    // Started by the login shell; runs until the frame has ended.
    std::unique_ptr<CacheMonitor> m_cacheMonitor;
    // Held until the process ends: the remover that the uninstall confirmation starts
    // waits for it.
    UniqueFd m_uninstallLock;
};
