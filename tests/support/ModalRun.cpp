#include "support/ModalRun.h"

#include <chrono>
#include <optional>
#include <utility>

#include "platform/core/SourceHolder.h"
#include "support/ScreenPixels.h"
#include "support/Wait.h"

int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act, Painted painted) {
    bool acted = false;
    // The dialog is painted once two pictures of it in a row are the same and the probe
    // shows its colour.
    std::optional<ScreenImage> previous;
    SourceHolder poll;
    poll.Start(20, [&] {
        auto rect = ViewableRect(dialog.NativeWindow());
        if (!rect) return true;
        if (painted == Painted::Probe) {
            if (ScreenPixel(rect->x + probe.x, rect->y + probe.y) != colour) return true;
            acted = true;
            act(*rect);
            return false;
        }
        ScreenImage now(*rect);
        bool settled =
            previous && now.SameAs(*previous) && now.At(rect->x + probe.x, rect->y + probe.y) == colour;
        previous = std::move(now);
        if (!settled) return true;
        acted = true;
        act(*rect);
        return false;
    });
    bool timedOut = false;
    SourceHolder watchdog;
    watchdog.Start(static_cast<unsigned>(Scaled(std::chrono::seconds(20)).count()), [&] {
        timedOut = true;
        dialog.EndDialog(-1);
        return false;
    });
    int result = dialog.DoModal();
    return acted && !timedOut ? result : -1;
}
