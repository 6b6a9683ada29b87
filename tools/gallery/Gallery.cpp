// Shows the client's windows on the demo portal and photographs them for the README:
//   tolvin-gallery <folder>   writes <folder>/frame.png, caption-buttons.png, overlay.png,
//                             tray-menu.png and message-box.png, at the screen's scale (GDK_SCALE)
// Run it on an X server with a window manager and a system tray (./screenshots does that).
#include <glib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DemoPortal.h"
#include "frame/CDodiro_QWDlg.h"
#include "frame/CMenbanDlg.h"
#include "frame/CaptionLayout.h"
#include "frame/TrayMenu.h"
#include "platform/core/SourceHolder.h"
#include "platform/system/Toolkit.h"
#include "platform/window/PopupMenu.h"
#include "platform/window/ScreenCapture.h"
#include "uikit/CustomMessageBox.h"

namespace {

// Photographs `logical` (screen coordinates in logical pixels) with the screen's own pixels,
// `scale` to a logical pixel: at 200 % a picture of twice the size.
bool Shoot(const Rect& logical, const std::string& path, int scale) {
    const Rect r{logical.x * scale, logical.y * scale, logical.width * scale, logical.height * scale};
    std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
                       "+" + std::to_string(r.y);
    const char* argv[] = {"import",     "-window", "root",       "-crop",
                          crop.c_str(), "+repage", path.c_str(), nullptr};
    int status = 1;
    return g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                        nullptr, nullptr, &status, nullptr) &&
           status == 0;
}

// The colour the screen shows at (x, y), 0xRRGGBB.
std::uint32_t ScreenPixel(int x, int y) {
    CairoSurface shot = CaptureScreenArea({x, y, 1, 1});
    if (!shot) return 0;
    cairo_surface_flush(shot.get());
    return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shot.get())) & 0xFFFFFF;
}

// Runs the main loop for a moment, so that what was shown is painted and loaded.
void Settle(unsigned milliseconds) {
    gint64 end = g_get_monotonic_time() + milliseconds * 1000;
    while (g_get_monotonic_time() < end)
        g_main_context_iteration(nullptr, FALSE);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !InitToolkit()) {
        std::fprintf(stderr, "usage: %s <folder>  (with an X display)\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    DemoPortal portal(TOLVIN_DEMO_SITE);
    if (!portal.Start()) return 1;

    CDodiro_QWDlg frame([&] { return portal.Url("/play_gamecode?server=1&gamecode=tolvin"); });
    if (!frame.Create()) return 1;
    const int scale = frame.ScaleFactor();
    frame.ShowWindow(true);
    Settle(1000);
    Rect place = frame.GetWindowRect();
    // Until the game page shows, for 30 seconds at the most.
    Point middle{place.x + place.width / 2, place.y + place.height / 2};
    for (int waited = 0; waited < 30000 && ScreenPixel(middle.x, middle.y) == 0; waited += 200)
        Settle(200);
    Settle(1500);
    bool ok = Shoot(place, folder + "/frame.png", scale);
    ok = Shoot({place.Right() - 560, place.y, 560, kCaptionHeight}, folder + "/caption-buttons.png", scale) &&
         ok;

    frame.Overlay()->ShowOver(place);
    Settle(1200);
    ok = Shoot(place, folder + "/overlay.png", scale) && ok;
    frame.Overlay()->HideOverlay();
    Settle(500);

    // The tray menu where the frame opens it: 130 pixels left of the pointer.
    Point pointer{place.Right() - 200, place.Bottom() - 160};
    Point menu = TrayMenuPlace(pointer);
    TrackPopupMenu(kTrayMenuItems, menu, [](int) {});
    Settle(1000);
    ok = Shoot({menu.x - 20, menu.y - 20, 260, 160}, folder + "/tray-menu.png", scale) && ok;

    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出《砚屿》微端？");
    SourceHolder shot;
    shot.Start(1500, [&] {
        Rect r = box.GetWindowRect();
        ok = Shoot({r.x - 24, r.y - 24, r.width + 48, r.height + 48}, folder + "/message-box.png", scale) &&
             ok;
        box.EndDialog(IDCANCEL);
        return false;
    });
    box.DoModal();
    return ok ? 0 : 1;
}
