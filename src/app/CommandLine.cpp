#include "app/CommandLine.h"

#include <climits>
#include <cstdint>

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string cmd;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmd += ' ';
        cmd += argv[i];
    }
    return cmd;
}

int AtoiValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{INT_MAX} + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

EmbeddedOptions ParseEmbeddedOptions(std::string_view cmd) {
    constexpr std::string_view kFrameWnd = "-frameWnd=";
    constexpr std::string_view kGameUrl = "-gameurl=";
    EmbeddedOptions options;
    std::string_view s = cmd;
    if (std::size_t at = s.find(kFrameWnd); at != s.npos) {
        s.remove_prefix(at + kFrameWnd.size());
        if (std::size_t blank = s.find(' '); blank != s.npos) {
            options.hostWindow = AtoiValue(s.substr(0, blank));
            s.remove_prefix(blank);
        }
    }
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
