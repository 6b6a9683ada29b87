#pragma once

#include <string>

// What the login form asks of the login shell it lies over.
class CLoginShell {
public:
    virtual ~CLoginShell() = default;

    // Takes `gameUrl` as the game URL and ends the shell's modal run with 0. An empty URL:
    // the player chose to leave, and the client ends.
    virtual void EndLogin(const std::string& gameUrl) = 0;
    // Asks the player whether to leave the client; OK ends the login with an empty URL.
    virtual void AskToLeave() = 0;
};
