/*
 * Shows a window for a web view and lists the documents the view completes, which WaitForDocument
 * searches while the main loop runs.
 */
#include "support/PageWindow.h"

#include <algorithm>

#include "platform/web/WebView.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"

PageWindow::PageWindow() {
    m_window.MoveWindow(Rect{0, 0, kWidth, kHeight});
    m_window.Show();
}

PageWindow::~PageWindow() {
    m_window.Destroy();
    // Lets events left over from the destruction run while the members still exist.
    PumpEvents();
}

void PageWindow::Follow(WebView& view) {
    // The callback holds this object's address, so the view must complete no document after it is
    // gone.
    view.OnDocumentComplete([this](const std::string& url) { m_completed.push_back(url); });
}

bool PageWindow::WaitForDocument(const std::string& url) {
    return WaitUntil([&] { return Contains(m_completed, url); }, kDeadline);
}

bool PageWindow::Click(int x, int y, int button) {
    return ClickInWindow(m_window.Handle(), x, y, button);
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
