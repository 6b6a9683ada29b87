#include "support/ModalRun.h"

#include "platform/SourceHolder.h"
#include "support/ScreenPixels.h"

int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act) {
    bool acted = false;
    SourceHolder poll;
    poll.Start(20, [&] {
        auto rect = ViewableRect(dialog.NativeWindow());
        if (!rect || ScreenPixel(rect->x + probe.x, rect->y + probe.y) != colour) return true;
        acted = true;
        act(*rect);
        return false;
    });
    bool timedOut = false;
    SourceHolder watchdog;
    watchdog.Start(20000, [&] {
        timedOut = true;
        dialog.EndDialog(-1);
        return false;
    });
    int result = dialog.DoModal();
    return acted && !timedOut ? result : -1;
}
