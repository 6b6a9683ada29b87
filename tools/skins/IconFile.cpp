/*
 * Builds an icon file in memory and writes it in one go. Every image is encoded first, because the
 * directory at the front must state the size and offset of each entry; the encoded entries then
 * follow in the same order as the directory.
 */
#include "IconFile.h"

#include <cstdint>
#include <fstream>

namespace {

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Cairo may deliver the PNG in several chunks, so each call appends to the string that closure
// points to.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A bottom-up 32-bit bitmap with straight (not premultiplied) alpha and an empty mask.
std::string BitmapEntry(cairo_surface_t* image) {
    cairo_surface_flush(image);
    int size = cairo_image_surface_get_width(image);
    int stride = cairo_image_surface_get_stride(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    // One bit per pixel, rounded up to whole groups of 4 bytes: a width of 16 gives 4 bytes, a
    // width of 48 gives 8.
    int maskRow = ((size + 31) / 32) * 4;
    std::string out;
    Put32(out, 40);
    Put32(out, static_cast<unsigned>(size));
    Put32(out, static_cast<unsigned>(size * 2));  // the colour rows and the mask rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, static_cast<unsigned>(size * size * 4 + maskRow * size));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
        for (int x = 0; x < size; ++x) {
            std::uint32_t argb = row[x];
            unsigned a = argb >> 24;
            // Cairo stores colours multiplied by alpha; this divides it out with rounding. For c =
            // 64 and a = 128 it gives (16320 + 64) / 128 = 128. Zero alpha is caught first to
            // avoid dividing by zero.
            auto straight = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
            out += static_cast<char>(straight(argb & 0xFF));
            out += static_cast<char>(straight((argb >> 8) & 0xFF));
            out += static_cast<char>(straight((argb >> 16) & 0xFF));
            out += static_cast<char>(a);
        }
    }
    out.append(static_cast<std::size_t>(maskRow * size), '\0');
    return out;
}

}  // namespace

bool WriteIconFile(const std::string& path, const std::vector<cairo_surface_t*>& images) {
    std::vector<std::string> entries;
    for (cairo_surface_t* image : images) {
        std::string entry;
        if (cairo_image_surface_get_width(image) >= 256) {
            if (cairo_surface_write_to_png_stream(image, AppendBytes, &entry) != CAIRO_STATUS_SUCCESS)
                return false;
        } else {
            entry = BitmapEntry(image);
        }
        entries.push_back(std::move(entry));
    }
    std::string out;
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<unsigned>(images.size()));
    // Data starts after the 6 byte header and 16 bytes per directory entry: seven images give 118.
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        int size = cairo_image_surface_get_width(images[i]);
        out += static_cast<char>(size >= 256 ? 0 : size);  // 0 stands for 256
        out += static_cast<char>(size >= 256 ? 0 : size);
        out += '\0';
        out += '\0';
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<unsigned>(entries[i].size()));
        Put32(out, offset);
        offset += static_cast<unsigned>(entries[i].size());
    }
    for (const std::string& entry : entries)
        out += entry;
    std::ofstream file(path, std::ios::binary);
    file << out;
    // A failed open or write leaves the stream in a failed state, so this one test reports both.
    return static_cast<bool>(file.flush());
}
