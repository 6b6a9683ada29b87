/*
 * Turns a picture's alpha into rectangles row by row: a run that matches one of the row above in
 * both start and width extends it, and any other begins a new rectangle.
 */
#include "platform/window/AlphaShape.h"

#include <map>
#include <utility>

std::vector<Rect> OpaqueRects(std::span<const std::uint32_t> pixels, int width, int height, int stride,
                              ShapeKeeps keeps) {
    const std::uint32_t least = keeps == ShapeKeeps::Opaque ? 0xFF : 1;
    std::vector<Rect> done;
    // Runs still growing downwards, by (x, width).
    std::map<std::pair<int, int>, Rect> open;
    for (int y = 0; y < height; ++y) {
        std::map<std::pair<int, int>, Rect> next;
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] >> 24) < least)
                ++x;
            if (x == width) break;
            int start = x;
            while (x < width && (row[x] >> 24) >= least)
                ++x;
            // With pixels 2 to 4 kept in rows 0 and 1, and 2 to 5 in row 2, key {2, 3} grows to
            // height 2; then {2, 4} finds no match and opens its own rectangle at y 2.
            std::pair<int, int> key{start, x - start};
            auto it = open.find(key);
            if (it != open.end()) {
                Rect grown = it->second;
                ++grown.height;
                next.emplace(key, grown);
                open.erase(it);
            } else {
                next.emplace(key, Rect{start, y, x - start, 1});
            }
        }
        // What is still in open had no equal run in this row, so it is finished.
        for (auto& [key, rect] : open)
            done.push_back(rect);
        open = std::move(next);
    }
    for (auto& [key, rect] : open)
        done.push_back(rect);
    return done;
}
