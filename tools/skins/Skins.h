#pragma once

#include <cairo.h>

// The skin pieces. Each paints onto a cleared surface of its own size.
enum class Face { Normal, Hover, Pressed };

void PaintLoginSkin(cairo_t* cr);  // 1176 x 684, per-pixel alpha

void PaintCaptionLeft(cairo_t* cr);   // 203 x 30, with the title
void PaintCaptionFill(cairo_t* cr);   // 1 x 30
void PaintCaptionRight(cairo_t* cr);  // 92 x 30

enum class WindowGlyph { Close, Maximise, Restore, Minimise };
void PaintWindowButton(cairo_t* cr, WindowGlyph glyph, Face face);  // 28 x 26

enum class ToolIcon { FullScreen, BossKey, ClearCache, Refresh, SwitchServer };
// `width` x 24: an icon, a label and an optional hotkey hint.
void PaintToolButton(cairo_t* cr, int width, ToolIcon icon, const char* label, const char* hotkey, Face face);

void PaintRoundMinimise(cairo_t* cr, Face face);  // 30 x 28
void PaintRoundClose(cairo_t* cr, Face face);     // 39 x 38

void PaintMessageBoxPanel(cairo_t* cr);                                          // 256 x 112
void PaintDialogButton(cairo_t* cr, const char* label, bool primary, bool lit);  // 74 x 26
void PaintSmallClose(cairo_t* cr);                                               // 10 x 9

void PaintClockFrame(cairo_t* cr, int step);  // 23 x 23, steps 0 to 3

void PaintAppIcon(cairo_t* cr, int size);
void PaintUninstallIcon(cairo_t* cr, int size);  // the icon of the uninstall entry
