#pragma once

#include <cairo.h>
#include <dirent.h>
#include <glib-object.h>
#include <glib.h>
#include <pango/pango.h>

#include <memory>

// Owners of C objects: a holder releases its object with the library's own call when it goes.
// Types of other libraries take the same form where they are used: Holder<GdkEvent, gdk_event_free>.
template <auto Free>
struct ReleaseWith {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};
template <typename T, auto Free>
using Holder = std::unique_ptr<T, ReleaseWith<Free>>;

// A folder open for listing.
using FolderListing = Holder<DIR, closedir>;

// GLib and GObject.
template <typename T>
using GObjectHolder = Holder<T, g_object_unref>;
// A string that GLib handed over with the duty to g_free it.
using GLibString = Holder<char, g_free>;
using MainLoopHolder = Holder<GMainLoop, g_main_loop_unref>;
using ErrorHolder = Holder<GError, g_error_free>;
// A GVariant reference, floating ones sunk first (g_variant_ref_sink).
using VariantHolder = Holder<GVariant, g_variant_unref>;
using ChecksumHolder = Holder<GChecksum, g_checksum_free>;

// cairo and Pango.
using CairoSurface = Holder<cairo_surface_t, cairo_surface_destroy>;
using CairoContext = Holder<cairo_t, cairo_destroy>;
using CairoRegion = Holder<cairo_region_t, cairo_region_destroy>;
using CairoPattern = Holder<cairo_pattern_t, cairo_pattern_destroy>;
using FontDescription = Holder<PangoFontDescription, pango_font_description_free>;

// A second owner of the same surface.
inline CairoSurface ShareSurface(cairo_surface_t* s) {
    return CairoSurface(s != nullptr ? cairo_surface_reference(s) : nullptr);
}
