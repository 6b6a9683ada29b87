#include "gamepage/GameWndLayout.h"

#include <algorithm>

#include "gamepage/GameWndMessages.h"

WindowRect GameWndPlacement(const WindowRect& hostClient, long layout) {
    WindowRect rect = hostClient;
    if (layout == 0) {
        rect.y += kHostCaptionBand;
        rect.height = std::max(rect.height - kHostCaptionBand, 0);
    }
    return rect;
}
