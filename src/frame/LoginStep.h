#pragma once

#include <functional>
#include <memory>
#include <string>

class Dialog;

// What the login step leaves the frame: the game URL, and the login's windows, which the
// frame keeps until its game page has loaded so that both pages share one web process.
struct LoginOutcome {
    std::string gameUrl;
    std::unique_ptr<Dialog> loginWindows;
};

// How the frame obtains its game URL while it initialises: in the client, the login shell
// run modally.
using LoginStep = std::function<LoginOutcome()>;
