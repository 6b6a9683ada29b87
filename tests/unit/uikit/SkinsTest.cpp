/*
 * Loads images by id and checks their size at normal and double density, the alpha and colour of
 * chosen pixels, and how far the faces of one control differ. The kSkins table drives the two size
 * tests, one instance per row, while the pixel tests name their ids directly. Alphas and Pixel
 * read Cairo's buffer as 32-bit words with alpha in the top byte, so they suit only images stored
 * that way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "uikit/PngImage.h"

namespace {

struct SkinSize {
    int id;
    int width;
    int height;
};

// Every image the windows load, at the size they are drawn at.
const SkinSize kSkins[] = {
    {319, 1176, 684}, {318, 1476, 684}, {320, 30, 28},  {321, 30, 28}, {322, 30, 28}, {323, 39, 38},
    {324, 39, 38},    {325, 39, 38},    {203, 203, 30}, {172, 1, 30},  {206, 92, 30}, {207, 28, 26},
    {208, 28, 26},    {227, 28, 26},    {220, 28, 26},  {213, 28, 26}, {228, 28, 26}, {221, 28, 26},
    {217, 28, 26},    {229, 28, 26},    {209, 28, 26},  {210, 28, 26}, {230, 28, 26}, {224, 85, 24},
    {214, 85, 24},    {234, 85, 24},    {223, 97, 24},  {215, 97, 24}, {233, 97, 24}, {252, 85, 24},
    {253, 85, 24},    {261, 85, 24},    {226, 78, 24},  {219, 78, 24}, {236, 78, 24}, {211, 59, 24},
    {212, 59, 24},    {231, 59, 24},    {275, 1, 1},    {276, 23, 23}, {277, 23, 23}, {278, 23, 23},
    {279, 23, 23},    {304, 256, 112},  {311, 74, 26},  {312, 74, 26}, {313, 74, 26}, {314, 74, 26},
    {316, 10, 9},
};

class Skins : public ::testing::TestWithParam<SkinSize> {};

TEST_P(Skins, AreCompiledInAtTheirSize) {
    CairoSurface image = LoadPngImage(GetParam().id);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), GetParam().width);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), GetParam().height);
}

TEST_P(Skins, AreDrawnAgainAtTwiceTheSizeForScreensOfTwiceTheDensity) {
    CairoSurface image = LoadPngImage(GetParam().id, 2);
    ASSERT_NE(image, nullptr);
    // Row 316, for example, is 10 by 9 and must load here as 20 by 18 pixels, while ImageSize
    // still reports 10 by 9.
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), 2 * GetParam().width);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), 2 * GetParam().height);
    EXPECT_EQ(ImageScale(image.get()), 2);
    // It paints where the ordinary one does, as large.
    EXPECT_EQ(ImageSize(image.get()), (Size{GetParam().width, GetParam().height}));
}

// Each instance is named after its image id, so a failure shows which image is wrong. Ids in
// kSkins must stay distinct, because gtest refuses two tests of the same name.
INSTANTIATE_TEST_SUITE_P(Ids, Skins, ::testing::ValuesIn(kSkins),
                         [](const auto& info) { return std::to_string(info.param.id); });

std::set<std::uint32_t> Alphas(cairo_surface_t* image) {
    std::set<std::uint32_t> alphas;
    // Cairo gives the stride in bytes, and a row may be longer than the width needs, so rows are
    // stepped by stride, counted here in 4-byte pixels.
    int stride = cairo_image_surface_get_stride(image) / 4;
    auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
            alphas.insert(pixels[y * stride + x] >> 24);
    return alphas;
}

std::uint32_t Pixel(cairo_surface_t* image, int x, int y) {
    // The product is taken before the division: with a stride of 112 bytes, row 2 starts at 2 *
    // 112 / 4 = 56 pixels.
    return reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(image))[y * cairo_image_surface_get_stride(image) / 4 + x];
}

TEST(SkinPixels, TheLoginSkinIsShapedByItsAlphaAndTheFormBackgroundIsTheColourKey) {
    CairoSurface skin = LoadPngImage(319);
    ASSERT_NE(skin, nullptr);
    std::set<std::uint32_t> alphas = Alphas(skin.get());
    EXPECT_TRUE(alphas.count(0) && alphas.count(255)) << "transparent and opaque parts";
    EXPECT_GT(alphas.size(), 10u) << "soft edges";

    CairoSurface key = LoadPngImage(318);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Alphas(key.get()), std::set<std::uint32_t>{255});
    // The first, a middle and the last pixel of the 1476 by 684 image must be opaque pure green.
    for (auto [x, y] : {std::pair{0, 0}, {737, 341}, {1475, 683}})
        EXPECT_EQ(Pixel(key.get(), x, y), 0xFF00FF00u);

    CairoSurface mask = LoadPngImage(275);
    ASSERT_NE(mask, nullptr);
    // 0xE6 is 230. Cairo stores colours multiplied by alpha, and black stays zero whatever the
    // alpha is.
    EXPECT_EQ(Pixel(mask.get(), 0, 0), 0xE6000000u) << "black at alpha 230";
}

// Normal, hover and pressed faces must be told apart at a glance.
TEST(SkinPixels, StateFacesDifferVisibly) {
    // A repeated id in a row, such as 313 in {314, 313, 313}, means that two states share one
    // face; the loop below skips that pair.
    const int faces[][3] = {{207, 208, 227}, {220, 213, 228}, {221, 217, 229}, {209, 210, 230},
                            {224, 214, 234}, {223, 215, 233}, {252, 253, 261}, {226, 219, 236},
                            {211, 212, 231}, {320, 321, 322}, {323, 324, 325}, {314, 313, 313},
                            {312, 311, 311}};
    for (const auto& set : faces) {
        CairoSurface images[3] = {LoadPngImage(set[0]), LoadPngImage(set[1]), LoadPngImage(set[2])};
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                if (set[a] == set[b]) continue;
                long difference = 0;
                // The size of image a bounds the reads from both images, so the faces in a row
                // must be equally large, as they are in kSkins.
                int width = cairo_image_surface_get_width(images[a].get());
                int height = cairo_image_surface_get_height(images[a].get());
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        std::uint32_t p = Pixel(images[a].get(), x, y);
                        std::uint32_t q = Pixel(images[b].get(), x, y);
                        for (int shift = 0; shift < 32; shift += 8)
                            difference += std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                   static_cast<int>((q >> shift) & 0xFF));
                    }
                }
                // The sum covers four channels, and the division drops the remainder, so the
                // average must reach 9 per pixel. A 28 by 26 face has 728 pixels and needs a total
                // of at least 6552.
                EXPECT_GT(difference / (width * height), 8) << set[a] << " and " << set[b];
            }
        }
    }
}

}  // namespace
