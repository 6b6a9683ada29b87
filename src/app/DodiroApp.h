#pragma once

#include <string>

#include "app/CommandLine.h"

// The application object: chooses the run mode and runs it.
class CDodiro_QWApp {
public:
    // `commandLine` as JoinCommandLine builds it; `programPath` names the executable,
    // whose file name is the application's name.
    CDodiro_QWApp(std::string commandLine, const std::string& programPath);

    // True only in the embedded mode, whose window then runs the main loop; every
    // other mode does its work here and returns false.
    bool InitInstance();
    // The process's exit code.
    int ExitInstance();

    // The framework profile file: <config>/qingwtolvin/<application name>.ini.
    const std::string& GetProfilePath() const { return m_profilePath; }

private:
    std::string m_commandLine;
    std::string m_appName;
    std::string m_profilePath;
    int m_exitCode = 0;
};
