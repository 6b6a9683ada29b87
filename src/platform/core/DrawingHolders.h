/*
 * Ties C drawing objects to unique_ptr aliases whose deleters call the matching release function.
 * The cairo calls drop one reference, while a font description is freed outright, so each holder
 * must be given something it may release. An empty holder never calls its deleter.
 */
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>

// Owning holders for cairo's and Pango's objects: each releases its object when it goes.
struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoRegionRelease {
    void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
struct CairoPatternRelease {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
struct FontDescriptionRelease {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoRegion = std::unique_ptr<cairo_region_t, CairoRegionRelease>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

// A second owner of the same surface.
inline CairoSurface ShareSurface(cairo_surface_t* s) {
    // The reference added here is the one the new holder later drops, leaving the caller's own
    // untouched; null gives an empty holder.
    return CairoSurface(s != nullptr ? cairo_surface_reference(s) : nullptr);
}
