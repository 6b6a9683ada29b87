#pragma once

#include <string>

// What the frame's logic asks beyond its window: the player's word, a fresh client, and
// the cache cleaning under its overlay.
class SessionPort {
public:
    virtual ~SessionPort() = default;

    // The confirmation box; true when the user said yes.
    virtual bool Confirm(const std::string& caption, const std::string& text) = 0;
    // A fresh instance of the client, in the normal mode.
    virtual void StartNewInstance() = 0;
    // The overlay over the frame and a cleaning worker that reports back when done.
    virtual void StartCacheCleaning() = 0;
    virtual void HideOverlay() = 0;
};
