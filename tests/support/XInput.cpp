#include "support/XInput.h"

#include <chrono>

#include "support/Process.h"

bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, {}, std::chrono::seconds(10)).exitCode == 0;
}

bool MoveTo(int x, int y) {
    return Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool ClickAt(int x, int y, int clicks) {
    return Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat",
                    std::to_string(clicks), "--delay", "80", "1"});
}

bool PressKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    return Xdotool(args);
}

bool ClickInWindow(unsigned long window, int x, int y, int button) {
    // No --sync: xdotool then waits for ever when the pointer is already there. The
    // server handles the move before the click anyway.
    return Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
                    "click", std::to_string(button)});
}
