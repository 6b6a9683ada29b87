/*
 * Turns the program's arguments into one string and picks the run mode from its text.
 * ChooseRunMode compares the first and last two characters; when neither decides, WindowModeFor
 * settles it from what ParseEmbeddedOptions found in the same string.
 */
#include "app/CommandLine.h"

#include "app/AtoiValue.h"

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string cmd;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmd += ' ';
        cmd += argv[i];
    }
    return cmd;
}

EmbeddedOptions ParseEmbeddedOptions(std::string_view cmd) {
    constexpr std::string_view kFrameWnd = "-frameWnd=";
    constexpr std::string_view kGameUrl = "-gameurl=";
    EmbeddedOptions options;
    std::string_view s = cmd;
    if (std::size_t at = s.find(kFrameWnd); at != s.npos) {
        s.remove_prefix(at + kFrameWnd.size());
        // "-frameWnd=42 -gameurl=x" gives 42, while "-frameWnd=42" at the very end of the line
        // leaves hostWindow at 0.
        if (std::size_t blank = s.find(' '); blank != s.npos) {
            options.hostWindow = AtoiValue(s.substr(0, blank));
            s.remove_prefix(blank);
        }
    }
    // The search goes on from where the window id ended, so -gameurl= has to follow -frameWnd=
    // when both are given.
    if (std::size_t at = s.find(kGameUrl); at != s.npos) {
        options.gameUrl = std::string(s.substr(at + kGameUrl.size()));
    }
    return options;
}

RunMode WindowModeFor(const EmbeddedOptions& options) {
    return options.hostWindow != 0 ? RunMode::Embedded : RunMode::Normal;
}

LaunchChoice ChooseRunMode(std::string_view cmd) {
    std::string_view head = cmd.substr(0, 2);
    std::string_view tail = cmd.size() < 2 ? cmd : cmd.substr(cmd.size() - 2);
    LaunchChoice choice{RunMode::Normal, ParseEmbeddedOptions(cmd)};
    // The order matters: "-d x -u" is an update-apply run, a bare "-u" matches as the tail and
    // asks for confirmation, and "-u x" removes.
    if (head == "-d" && cmd.size() > 2) {
        choice.mode = RunMode::UpdateApply;
    } else if (tail == "-u") {
        choice.mode = RunMode::UninstallConfirm;
    } else if (head == "-u") {
        choice.mode = RunMode::UninstallRemove;
    } else {
        choice.mode = WindowModeFor(choice.embedded);
    }
    return choice;
}
