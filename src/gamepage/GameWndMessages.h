#pragma once

// The messages between an embedded game window and its host. Hosts outside this
// project speak them, so the numbers never change.
constexpr long WM_CLOSE = 0x0010;
constexpr long WM_USER = 0x0400;
// Game window to host, once: wParam is the game window's handle.
constexpr long WM_GAMEWND_ATTACH = WM_USER + 2001;
// Host to game window: reload the game page.
constexpr long WM_GAMEWND_REFRESH = WM_USER + 2002;
// Host to game window: wParam 1 covers the host's whole client area, 0 all of it
// below the host's caption band.
constexpr long WM_GAMEWND_LAYOUT = WM_USER + 2003;

// The host's own band at the top of its client area, in pixels.
constexpr int kHostCaptionBand = 30;
