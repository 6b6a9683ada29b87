#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// Writes square ARGB32 surfaces as one .ico file: 32-bit bitmaps with their alpha for
// the small sizes, PNG for 256 pixels, as icon readers expect them.
bool WriteIconFile(const std::string& path, const std::vector<cairo_surface_t*>& images);
