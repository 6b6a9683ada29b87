/*
 * Turns a client width into caption rectangles: at width 1000 the close button starts at x 972.
 */
#include "frame/CaptionLayout.h"

Rect CaptionButtonRect(const CaptionButton& button, int clientWidth) {
    return {clientWidth - button.fromRight, kCaptionButtonTop, button.size.width, button.size.height};
}

Rect CaptionStripRect(int clientWidth) {
    return {0, 0, clientWidth, kCaptionHeight};
}
