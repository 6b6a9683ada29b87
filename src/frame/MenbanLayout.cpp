/*
 * Computes the overlay's rectangles and animation steps from plain numbers, without touching a
 * window.
 */
#include "frame/MenbanLayout.h"

namespace {

// Plain division rounds towards zero: -3 / 2 is -1, while this gives -2.
int HalfRoundedDown(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

constexpr Size kTextBox{200, 31};
constexpr int kClockAboveMiddle = 40;

}  // namespace

Rect MenbanClockRect(Size client, Size image) {
    return {HalfRoundedDown(client.width - image.width),
            HalfRoundedDown(client.height - image.height) - kClockAboveMiddle, image.width, image.height};
}

Rect MenbanTextRect(Size client) {
    return {HalfRoundedDown(client.width - kTextBox.width), HalfRoundedDown(client.height - kTextBox.height),
            kTextBox.width, kTextBox.height};
}

MenbanTick MenbanAnimationTick(int step) {
    // Step 4 shows image 279 and returns 5, which starts again at 1.
    if (step < 1 || step > kMenbanClockFrames) step = 1;
    return {kMenbanFirstClockImage + step - 1, step + 1};
}
