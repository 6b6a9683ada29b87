/*
 * Implements the application object, which derives its run mode from the joined command line. The
 * constructor only stores the line and the program's file name; InitInstance then builds the
 * profile path from that name and asks ChooseRunMode for the mode. The profile path is empty until
 * InitInstance has run.
 */
#include "app/DodiroApp.h"

#include <utility>

#include "app/DataFolder.h"
#include "app/StringTable.h"
#include "platform/Trace.h"

namespace {

// "/opt/game/client" gives "client"; a path without a slash comes back whole, and one that ends in
// a slash gives an empty name.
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
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

}  // namespace

CDodiro_QWApp::CDodiro_QWApp(std::string commandLine, const std::string& programPath)
    : m_commandLine(std::move(commandLine)), m_appName(FileNameOf(programPath)) {}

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
        case RunMode::Embedded:
        case RunMode::Normal:
            return false;
    }
    return false;
}

int CDodiro_QWApp::ExitInstance() {
    return m_exitCode;
}
