#pragma once

#include <string>
#include <string_view>

// The command line as one string: the arguments after the program's name joined by
// single blanks. A process that starts us "with a command line of its own" passes
// that line's words as the arguments.
std::string JoinCommandLine(int argc, const char* const* argv);

enum class RunMode { UpdateApply, UninstallConfirm, UninstallRemove, Embedded, Normal };

struct EmbeddedOptions {
    int hostWindow = 0;   // the host's window id; 0 means no embedded mode
    std::string gameUrl;  // the rest of the line after -gameurl=, blanks and quotes included
};

struct LaunchChoice {
    RunMode mode = RunMode::Normal;
    // Always parsed: a failed update-apply run falls back to the window modes.
    EmbeddedOptions embedded;
};

// -frameWnd=<id> counts only when a blank ends the number; -gameurl= takes the rest
// of the line. Exact, case-sensitive matches.
EmbeddedOptions ParseEmbeddedOptions(std::string_view cmd);

// Embedded with a non-zero host window, normal otherwise.
RunMode WindowModeFor(const EmbeddedOptions& options);

// First match wins: begins with "-d" (and is longer), ends with "-u", begins with
// "-u", then the window modes.
LaunchChoice ChooseRunMode(std::string_view cmd);
