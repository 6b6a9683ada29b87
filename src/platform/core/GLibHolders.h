#pragma once

#include <glib.h>

#include <memory>

// Owning holders for GLib's own allocations: each releases its object when it goes.
struct GFreeRelease {
    void operator()(void* memory) const { g_free(memory); }
};
struct MainLoopRelease {
    void operator()(GMainLoop* loop) const { g_main_loop_unref(loop); }
};
struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
struct VariantRelease {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};

// A string that GLib handed over with the duty to g_free it.
using GLibString = std::unique_ptr<char, GFreeRelease>;
using MainLoopHolder = std::unique_ptr<GMainLoop, MainLoopRelease>;
using ErrorHolder = std::unique_ptr<GError, ErrorRelease>;
// A GVariant reference, floating ones sunk first (g_variant_ref_sink).
using VariantHolder = std::unique_ptr<GVariant, VariantRelease>;
