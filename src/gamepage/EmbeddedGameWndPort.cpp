/*
 * Carries out the game window's requests on an EmbeddedWindow and turns window events into calls
 * on the GameWndEvents given to Listen. Messages, size changes and the watchdog's report all go
 * through m_events, so Listen comes before StartWatchdog, and the events object must outlive these
 * callbacks.
 */
#include "gamepage/EmbeddedGameWndPort.h"

#include "gamepage/GameWndMessages.h"
#include "gamepage/MyHtmlView.h"
#include "platform/core/MessageLoop.h"
#include "platform/system/Toolkit.h"

EmbeddedGameWndPort::EmbeddedGameWndPort() = default;

// The view and the receiver go before the window they live in.
EmbeddedGameWndPort::~EmbeddedGameWndPort() {
    m_watchdog.reset();
    m_receiver.reset();
}

void EmbeddedGameWndPort::Listen(GameWndEvents& events) {
    m_events = &events;
    m_receiver = std::make_unique<WindowMessageReceiver>(
        m_window.Handle(),
        [this](const WindowMessage& message) { m_events->OnWindowMessage(message.message, message.wParam); });
    m_window.OnSize([this](int width, int height) { m_events->OnSize(width, height); });
}

std::optional<Rect> EmbeddedGameWndPort::HostClientRect(NativeWindowId host) const {
    return WindowClientRect(host);
}

std::unique_ptr<GamePageView> EmbeddedGameWndPort::CreateView() {
    auto view = std::make_unique<CMyHtmlView>();
    view->Create(m_window.Area());
    // Focus comes after Create, which places the browser in the window.
    view->Browser().Focus();
    return view;
}

NativeWindowId EmbeddedGameWndPort::Handle() const {
    return m_window.Handle();
}

void EmbeddedGameWndPort::MoveWindow(const Rect& rect) {
    m_window.MoveWindow(rect);
}

Rect EmbeddedGameWndPort::ClientRect() const {
    return m_window.ClientRect();
}

void EmbeddedGameWndPort::SetParent(NativeWindowId host, const Rect& rect) {
    m_window.SetParent(host, rect);
}

bool EmbeddedGameWndPort::IsVisible() const {
    return m_window.IsVisible();
}

void EmbeddedGameWndPort::Show() {
    m_window.Show();
}

void EmbeddedGameWndPort::SendToHost(NativeWindowId host, long message, long wParam) {
    SendWindowMessage(host, WindowMessage{message, wParam, 0});
}

void EmbeddedGameWndPort::StartWatchdog(NativeWindowId host) {
    // A host that goes away is reported as WM_CLOSE, so its end takes the same path as a close
    // message from the host.
    m_watchdog = std::make_unique<HostWatchdog>(ToolkitDisplayName(), host,
                                                [this] { m_events->OnWindowMessage(WM_CLOSE, 0); });
}

// The leading :: picks the global function; without it the method would call itself for ever.
void EmbeddedGameWndPort::PostQuitMessage() {
    ::PostQuitMessage();
}
