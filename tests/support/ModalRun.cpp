#include "support/ModalRun.h"

#include <optional>
#include <utility>

#include "platform/core/SourceHolder.h"
#include "support/ScreenPixels.h"
#include "support/Wait.h"

int RunModalWhen(Dialog& dialog, const std::function<bool()>& ready, const std::function<void()>& act,
                 std::chrono::milliseconds deadline) {
    bool acted = false;
    SourceHolder poll;
    poll.Start(20, [&] {
        if (!ready()) return true;
        acted = true;
        act();
        return false;
    });
    bool timedOut = false;
    SourceHolder watchdog;
    watchdog.Start(static_cast<unsigned>(Scaled(deadline).count()), [&] {
        timedOut = true;
        // A run nested in this one has to end first for this one to return.
        if (Dialog* over = Dialog::ActiveDialog(); over != nullptr && over != &dialog) over->EndDialog(-1);
        dialog.EndDialog(-1);
        return false;
    });
    int result = dialog.DoModal();
    return acted && !timedOut ? result : -1;
}

int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act, Painted painted) {
    std::optional<Rect> rect;
    // The dialog is painted once two pictures of it in a row are the same and the probe
    // shows its colour.
    std::optional<ScreenImage> previous;
    auto isPainted = [&] {
        rect = ViewableRect(dialog.NativeWindow());
        if (!rect) return false;
        if (painted == Painted::Probe) return ScreenPixel(rect->x + probe.x, rect->y + probe.y) == colour;
        ScreenImage now(*rect);
        bool settled =
            previous && now.SameAs(*previous) && now.At(rect->x + probe.x, rect->y + probe.y) == colour;
        previous = std::move(now);
        return settled;
    };
    return RunModalWhen(dialog, isPainted, [&] { act(*rect); });
}
