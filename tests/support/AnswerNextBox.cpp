#include "support/AnswerNextBox.h"

#include <utility>

#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/XInput.h"
#include "uikit/CustomMessageBox.h"

AnswerNextBox::AnswerNextBox(std::vector<std::string> keys,
                             std::function<void(const CCustomMessageBox&)> look) {
    m_poll.Start(20, [this, keys = std::move(keys), look = std::move(look)] {
        auto* box = dynamic_cast<CCustomMessageBox*>(Dialog::ActiveDialog());
        if (box == nullptr || !ViewableRect(box->NativeWindow())) return true;
        if (look) look(*box);
        // The keys go to the active window, which a busy window manager may make the box late.
        BringToFront(*box);
        PressKeys(keys);
        m_answered = true;
        return false;
    });
}
