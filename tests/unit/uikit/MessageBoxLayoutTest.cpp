/*
 * Checks the message box's constants: which command ids give a result, and whether the button
 * rectangles lie on the panel and match the size of the images drawn in them. The button loop
 * loads three state images for each entry of kButtons, and the background image must be exactly as
 * large as the panel.
 */
#include "uikit/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include "platform/window/DialogIds.h"
#include "uikit/PngImage.h"

namespace {

using namespace message_box;

TEST(MessageBoxResults, OnlyOkMeansYes) {
    EXPECT_EQ(ResultOfCommand(IDOK), IDOK);
    EXPECT_EQ(ResultOfCommand(IDCANCEL), IDCANCEL);
    EXPECT_EQ(ResultOfCommand(kCloseButton), IDCANCEL);
    // An id that answers nothing gives nullopt rather than IDCANCEL, so a caller can tell it from
    // a real cancel.
    EXPECT_EQ(ResultOfCommand(0), std::nullopt);
    EXPECT_EQ(ResultOfCommand(1002), std::nullopt);
}

TEST(MessageBoxLayout, ButtonsSitOnThePanelAndFitTheirImages) {
    Rect panel{0, 0, kSize.width, kSize.height};
    for (const ButtonPlace& place : kButtons) {
        SCOPED_TRACE(place.id);
        EXPECT_TRUE(panel.Contains({place.rect.x, place.rect.y}));
        EXPECT_LE(place.rect.Right(), panel.width);
        EXPECT_LE(place.rect.Bottom(), panel.height);
        for (int id : {place.normal, place.hover, place.pressed}) {
            CairoSurface image = LoadPngImage(id);
            ASSERT_NE(image, nullptr) << id;
            // A button window is its image's size or up to two pixels larger.
            int width = cairo_image_surface_get_width(image.get());
            int height = cairo_image_surface_get_height(image.get());
            // For a place 60 wide, images of 58, 59 and 60 pass, while 57 and 61 fail.
            EXPECT_TRUE(width <= place.rect.width && width + 2 >= place.rect.width) << id;
            EXPECT_TRUE(height <= place.rect.height && height + 2 >= place.rect.height) << id;
        }
    }
    CairoSurface background = LoadPngImage(kBackgroundImage);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(background.get()), kSize.width);
    EXPECT_EQ(cairo_image_surface_get_height(background.get()), kSize.height);
}

}  // namespace
