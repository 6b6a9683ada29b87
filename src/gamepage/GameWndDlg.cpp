/*
 * Runs the embedded game window: Create sets it up inside the host, then the port reports messages
 * and size changes that close it, reload the page or place it anew. m_view is null before it is
 * made and again after OnClose, so the handlers check it.
 */
#include "gamepage/GameWndDlg.h"

#include <utility>

#include "gamepage/GameWndLayout.h"
#include "gamepage/GameWndMessages.h"

CGameWndDlg::CGameWndDlg(std::unique_ptr<GameWndPort> port, NativeWindowId hostWnd, std::string gameUrl)
    : m_port(std::move(port)), m_hostWnd(hostWnd), m_gameUrl(std::move(gameUrl)) {}

// m_view is declared after m_port, so it is destroyed before the port's window that holds it.
CGameWndDlg::~CGameWndDlg() = default;

bool CGameWndDlg::Create() {
    if (!OnInitDialog()) return false;
    m_port->Show();
    return true;
}

bool CGameWndDlg::OnInitDialog() {
    // Nothing is made for a host that does not exist: the caller reports it.
    std::optional<Rect> host = m_port->HostClientRect(m_hostWnd);
    if (!host) return false;
    m_port->Listen(*this);

    m_view = m_port->CreateView();
    m_view->Navigate(m_gameUrl);
    // Layout 0 leaves the host's caption band free until a WM_GAMEWND_LAYOUT asks otherwise.
    Rect place = GameWndPlacement(*host, 0);
    m_port->MoveWindow(place);
    // The window has been moved by now, so the view can fill its client area.
    m_view->MoveWindow(m_port->ClientRect());
    m_port->SetParent(m_hostWnd, place);
    m_port->SendToHost(m_hostWnd, WM_GAMEWND_ATTACH, static_cast<long>(m_port->Handle()));

    m_port->StartWatchdog(m_hostWnd);
    return true;
}

long CGameWndDlg::OnWindowMessage(long message, long wParam) {
    switch (message) {
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_GAMEWND_REFRESH:
            return OnRefresh();
        case WM_GAMEWND_LAYOUT:
            return OnLayout(wParam);
        default:
            // Only the host's messages mean anything here; an announcement or any
            // other number cannot come from a host of ours.
            return 0;
    }
}

void CGameWndDlg::OnSize(int width, int height) {
    if (m_view) m_view->MoveWindow(Rect{0, 0, width, height});
}

void CGameWndDlg::OnClose() {
    if (m_view) {
        m_view->DestroyWindow();
        m_view.reset();
    }
    m_port->PostQuitMessage();
}

long CGameWndDlg::OnRefresh() {
    if (m_view) m_view->Refresh();
    return 0;
}

long CGameWndDlg::OnLayout(long wParam) {
    if (m_hostWnd == 0) return 0;
    // The host may have changed size since, so its rectangle is read anew.
    std::optional<Rect> host = m_port->HostClientRect(m_hostWnd);
    if (!host) return 0;
    m_port->MoveWindow(GameWndPlacement(*host, wParam));
    if (!m_port->IsVisible()) m_port->Show();
    return 0;
}
