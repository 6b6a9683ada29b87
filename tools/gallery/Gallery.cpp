// Shows the UI kit's pieces on the screen and photographs them for the README:
//   tolvin-gallery <folder>   writes <folder>/caption-buttons.png and <folder>/message-box.png
// Run it on an X server with a window manager (tools/gallery/screenshots does that).
#include <glib.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/SourceHolder.h"
#include "platform/Toolkit.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/PngImage.h"
#include "uikit/TouchButton.h"

namespace {

constexpr int kWidth = 1000;
constexpr Point kWhere{40, 40};

// The caption buttons of the game frame: id, images (normal, hover, pressed), width, offset
// from the right edge, tooltip.
struct CaptionButton {
    int id;
    std::array<int, 3> images;
    int width;
    int height;
    int fromRight;
    const char* tooltip;
};

const CaptionButton kButtons[] = {
    {1001, {207, 208, 227}, 28, 26, 28, ""},
    {1002, {221, 217, 229}, 28, 26, 57, ""},
    {1003, {209, 210, 230}, 28, 26, 86, ""},
    {1004, {224, 214, 234}, 85, 24, 192, "全屏/取消全屏（快捷键F11）"},
    {1005, {223, 215, 233}, 97, 24, 294, "老板键（快捷键F10）"},
    {1030, {252, 253, 261}, 85, 24, 384, "清除缓存"},
    {1021, {226, 219, 236}, 78, 24, 458, "刷新"},
    {1007, {211, 212, 231}, 59, 24, 522, "选择新的服务器"},
};

// A stand-in for the game frame's top: the caption strip with its buttons over a dark page.
class FramePreview : public Dialog {
public:
    FramePreview() : Dialog(DialogDescription{{kWidth, 200}}) {
        for (const CaptionButton& b : kButtons)
            m_buttons.push_back(std::make_unique<CTouchButton>(b.id));
        m_left = LoadPngImage(203);
        m_fill = LoadPngImage(172);
        m_right = LoadPngImage(206);
    }

protected:
    void DoDataExchange() override {
        for (auto& button : m_buttons)
            BindControl(*button);
    }
    void OnInitDialog() override {
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            const CaptionButton& b = kButtons[i];
            m_buttons[i]->SetWindowPos({kWidth - b.fromRight, 3, b.width, b.height});
            m_buttons[i]->SetImages(b.images[0], b.images[1], b.images[2]);
            m_buttons[i]->SetToolTipText(b.tooltip);
        }
    }
    void OnPaint(cairo_t* cr) override {
        cairo_set_source_rgb(cr, 0.05, 0.08, 0.08);
        cairo_paint(cr);
        if (m_left == nullptr || m_fill == nullptr || m_right == nullptr) return;
        int leftWidth = cairo_image_surface_get_width(m_left.get());
        int rightWidth = cairo_image_surface_get_width(m_right.get());
        cairo_set_source_surface(cr, m_fill.get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_rectangle(cr, leftWidth, 0, kWidth - leftWidth - rightWidth, 30);
        cairo_fill(cr);
        cairo_set_source_surface(cr, m_left.get(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, m_right.get(), kWidth - rightWidth, 0);
        cairo_paint(cr);
    }

private:
    std::vector<std::unique_ptr<CTouchButton>> m_buttons;
    CairoSurface m_left;
    CairoSurface m_fill;
    CairoSurface m_right;
};

bool Shoot(const Rect& r, const std::string& path) {
    std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
                       "+" + std::to_string(r.y);
    const char* argv[] = {"import",     "-window", "root",       "-crop",
                          crop.c_str(), "+repage", path.c_str(), nullptr};
    int status = 1;
    return g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                        nullptr, nullptr, &status, nullptr) &&
           status == 0;
}

// Runs the main loop for a moment, so that what was shown is painted.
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
    std::string folder = argv[1];
    FramePreview frame;
    if (!frame.Create()) return 1;
    frame.MoveWindow(kWhere);
    frame.ShowWindow(true);
    Settle(1500);
    bool ok = Shoot({kWhere.x, kWhere.y, kWidth, 30}, folder + "/caption-buttons.png");

    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出《砚屿》微端？");
    SourceHolder shot;
    shot.Start(1500, [&] {
        Rect r = box.GetWindowRect();
        ok = Shoot({r.x - 24, r.y - 24, r.width + 48, r.height + 48}, folder + "/message-box.png") && ok;
        box.EndDialog(IDCANCEL);
        return false;
    });
    box.DoModal();
    return ok ? 0 : 1;
}
