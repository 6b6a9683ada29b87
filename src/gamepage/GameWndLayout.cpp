/*
 * Cuts the caption band off the host's rectangle for layout 0: height 600 becomes 570.
 */
#include "gamepage/GameWndLayout.h"

#include <algorithm>

#include "gamepage/GameWndMessages.h"

Rect GameWndPlacement(const Rect& hostClient, long layout) {
    Rect rect = hostClient;
    if (layout == 0) {
        rect.y += kHostCaptionBand;
        rect.height = std::max(rect.height - kHostCaptionBand, 0);
    }
    return rect;
}
