#pragma once

#include <memory>
#include <string>

#include "gamepage/GamePageView.h"
#include "gamepage/GameWndPort.h"
#include "platform/core/NativeWindow.h"

// The embedded game window: only the game page, as a child window inside a window
// of another program (the host), which drives it with window messages. It lives as
// long as its host window and ends at most about two seconds after it.
class CGameWndDlg : public GameWndEvents {
public:
    // `port` is the window system it lives on: EmbeddedGameWndPort in the client.
    CGameWndDlg(std::unique_ptr<GameWndPort> port, NativeWindowId hostWnd, std::string gameUrl);
    ~CGameWndDlg() override;

    // Initialises the window inside the host and shows it. False, with nothing
    // shown, when the host handle names no window.
    bool Create();

    long OnWindowMessage(long message, long wParam) override;
    void OnSize(int width, int height) override;

private:
    bool OnInitDialog();
    void OnClose();
    long OnRefresh();
    long OnLayout(long wParam);

    std::unique_ptr<GameWndPort> m_port;
    std::unique_ptr<GamePageView> m_view;
    NativeWindowId m_hostWnd;
    std::string m_gameUrl;
};
