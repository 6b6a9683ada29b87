#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/window/EmbeddedWindow.h"

class WebView;

// A window of ours for a web view in ui tests: kWidth x kHeight at the top left of
// the screen, shown. It keeps the documents its view completes.
class PageWindow {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr std::chrono::seconds kDeadline{20};

    PageWindow();
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    EmbeddedWindow& Window() { return m_window; }
    // Keeps the documents `view` completes from now on.
    void Follow(WebView& view);
    // Runs the main loop until `url` has completed, for kDeadline at the most.
    bool WaitForDocument(const std::string& url);
    const std::vector<std::string>& Completed() const { return m_completed; }
    // A click of `button` at (x, y) in the window.
    bool Click(int x, int y, int button = 1);

private:
    EmbeddedWindow m_window;
    std::vector<std::string> m_completed;
};

// Whether `lines` holds `line`.
bool Contains(const std::vector<std::string>& lines, const std::string& line);
