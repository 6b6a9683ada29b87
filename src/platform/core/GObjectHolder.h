#pragma once

#include <glib-object.h>

#include <memory>

// An owning holder for a GObject reference: unrefs it when it goes.
struct GObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectHolder = std::unique_ptr<T, GObjectRelease>;
