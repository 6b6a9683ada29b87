// Paints every skin image of the client and writes them as PNG files:
//   tolvin-skins <res folder>   writes <res>/png/<id>.png, <res>/png/<id>@2x.png,
//                               <res>/icon/273.png and <res>/builtin/uninstall.ico
// The pictures are drawn, not scanned, so that they can be regenerated and changed here.
// Each skin piece is drawn twice: at its own size, and at twice the size for screens of
// twice the density, where the same drawing at double scale gives finer lines and letters.
#include <cairo.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Brush.h"
#include "IconFile.h"
#include "Skins.h"

namespace {

// One image to produce. The paint function draws in units of width by height whatever the output
// scale, because WritePiece scales the context before calling it.
struct Piece {
    std::string path;  // below the res folder, without ".png"
    int width;
    int height;
    bool opaque;  // written without alpha
    std::function<void(cairo_t*)> paint;
};

// The "png/" prefix does more than name the folder: main writes the double size only for paths
// that start with it.
std::string Png(int id) {
    return "png/" + std::to_string(id);
}

std::vector<Piece> AllPieces() {
    std::vector<Piece> pieces = {
        {Png(319), 1176, 684, false, PaintLoginSkin},
        {Png(318), 1476, 684, true,
         [](cairo_t* cr) {
             cairo_set_source_rgb(cr, 0, 1, 0);
             cairo_paint(cr);
         }},
        {Png(203), 203, 30, true, PaintCaptionLeft},
        {Png(172), 1, 30, true, PaintCaptionFill},
        {Png(206), 92, 30, true, PaintCaptionRight},
        {Png(304), 256, 112, true, PaintMessageBoxPanel},
        {Png(314), 74, 26, false, [](cairo_t* cr) { PaintDialogButton(cr, "确定", true, false); }},
        {Png(313), 74, 26, false, [](cairo_t* cr) { PaintDialogButton(cr, "确定", true, true); }},
        {Png(312), 74, 26, false, [](cairo_t* cr) { PaintDialogButton(cr, "取消", false, false); }},
        {Png(311), 74, 26, false, [](cairo_t* cr) { PaintDialogButton(cr, "取消", false, true); }},
        {Png(316), 10, 9, false, PaintSmallClose},
        {Png(275), 1, 1, false,
         [](cairo_t* cr) {
             cairo_set_source_rgba(cr, 0, 0, 0, 230 / 255.0);
             // SOURCE replaces the pixel instead of blending over it, so colour and alpha 230/255
             // are stored whatever was there before.
             cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
             cairo_paint(cr);
         }},
        {"icon/273", 256, 256, false, [](cairo_t* cr) { PaintAppIcon(cr, 256); }},
    };

    // This order gives the ids arrays below their meaning: first normal, then hover, then pressed.
    // For Close, 207 is therefore normal, 208 hover and 227 pressed.
    const Face faces[] = {Face::Normal, Face::Hover, Face::Pressed};
    struct RoundSet {
        int ids[3];
        int width;
        int height;
        void (*paint)(cairo_t*, Face);
    };
    const RoundSet rounds[] = {{{320, 321, 322}, 30, 28, PaintRoundMinimise},
                               {{323, 324, 325}, 39, 38, PaintRoundClose}};
    // The lambdas run only after this function has returned, so they capture the painter and the
    // face by value; references to the local tables would dangle by then.
    for (const RoundSet& set : rounds)
        for (int i = 0; i < 3; ++i)
            pieces.push_back({Png(set.ids[i]), set.width, set.height, false,
                              [paint = set.paint, face = faces[i]](cairo_t* cr) { paint(cr, face); }});

    struct WindowSet {
        int ids[3];
        WindowGlyph glyph;
    };
    const WindowSet windowButtons[] = {
        {{207, 208, 227}, WindowGlyph::Close},
        {{220, 213, 228}, WindowGlyph::Maximise},
        {{221, 217, 229}, WindowGlyph::Restore},
        {{209, 210, 230}, WindowGlyph::Minimise},
    };
    for (const WindowSet& set : windowButtons)
        for (int i = 0; i < 3; ++i)
            pieces.push_back(
                {Png(set.ids[i]), 28, 26, false,
                 [glyph = set.glyph, face = faces[i]](cairo_t* cr) { PaintWindowButton(cr, glyph, face); }});

    struct ToolSet {
        int ids[3];
        int width;
        ToolIcon icon;
        const char* label;
        const char* hotkey;
    };
    const ToolSet tools[] = {
        {{224, 214, 234}, 85, ToolIcon::FullScreen, "全屏", "F11"},
        {{223, 215, 233}, 97, ToolIcon::BossKey, "老板键", "F10"},
        {{252, 253, 261}, 85, ToolIcon::ClearCache, "清除缓存", nullptr},
        {{226, 219, 236}, 78, ToolIcon::Refresh, "刷新", "F5"},
        {{211, 212, 231}, 59, ToolIcon::SwitchServer, "选服", nullptr},
    };
    // Here the whole set is copied into the lambda. Its label and hotkey stay plain pointers,
    // which is enough because they point to string literals that live as long as the program.
    for (const ToolSet& set : tools)
        for (int i = 0; i < 3; ++i)
            pieces.push_back({Png(set.ids[i]), set.width, 24, false, [set, face = faces[i]](cairo_t* cr) {
                                  PaintToolButton(cr, set.width, set.icon, set.label, set.hotkey, face);
                              }});

    // The four frames take consecutive ids, 276 to 279, one for each quarter turn of the hand.
    for (int step = 0; step < 4; ++step)
        pieces.push_back(
            {Png(276 + step), 23, 23, false, [step](cairo_t* cr) { PaintClockFrame(cr, step); }});
    return pieces;
}

// Paints `piece` at `scale` times its size into <res>/<path>.png, or <path>@2x.png.
bool WritePiece(const Piece& piece, const std::string& res, int scale) {
    cairo_format_t format = piece.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    cairo_surface_t* surface = cairo_image_surface_create(format, piece.width * scale, piece.height * scale);
    cairo_t* cr = cairo_create(surface);
    // Painters keep their own coordinates at either scale: with scale 2 the 28 by 26 close button
    // still draws to 28 by 26 units, but on 56 by 52 pixels.
    cairo_scale(cr, scale, scale);
    piece.paint(cr);
    cairo_destroy(cr);
    std::string path =
        res + "/" + piece.path + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png";
    // Cairo passes a surface that could not be created through the drawing calls as an error, so
    // this check catches that as well as a failed write. No folder is created here, so the target
    // folder must exist.
    bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
        return 2;
    }
    std::string res = argv[1];
    // A failed image is counted and the run goes on, so one bad path does not stop the others. The
    // exit status is 1 if anything failed, and 2 for wrong arguments.
    int failures = 0;
    for (const Piece& piece : AllPieces()) {
        if (!WritePiece(piece, res, 1)) ++failures;
        // The icon is drawn larger than any place shows it already.
        if (piece.path.starts_with("png/") && !WritePiece(piece, res, 2)) ++failures;
    }

    std::vector<cairo_surface_t*> icons;
    // Each size is drawn afresh with its own size passed to the painter, not scaled down from the
    // largest. WriteIconFile stores the 256 one as PNG and the rest as bitmaps.
    for (int size : {256, 128, 64, 48, 32, 24, 16}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        PaintUninstallIcon(cr, size);
        cairo_destroy(cr);
        icons.push_back(surface);
    }
    std::string icoPath = res + "/builtin/uninstall.ico";
    if (!WriteIconFile(icoPath, icons)) {
        std::fprintf(stderr, "cannot write %s\n", icoPath.c_str());
        ++failures;
    }
    // WriteIconFile reads the surfaces but does not free them, so they are released here, after it
    // has returned, whether or not it succeeded.
    for (cairo_surface_t* surface : icons)
        cairo_surface_destroy(surface);
    return failures == 0 ? 0 : 1;
}
