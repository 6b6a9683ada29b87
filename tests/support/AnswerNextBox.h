#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SourceHolder.h"

class CCustomMessageBox;

// Answers the next confirmation box of this program that shows, from the main loop that
// the box runs while it waits, as a player does: `look` sees the box first, then the box is
// made the active window and gets `keys` ({"Return"} for OK, {"Escape"} to decline). The
// answer goes with the object: a test that fails before its box opens leaves nothing behind
// to answer a box of the next test.
class AnswerNextBox {
public:
    explicit AnswerNextBox(std::vector<std::string> keys,
                           std::function<void(const CCustomMessageBox&)> look = {});
    AnswerNextBox(const AnswerNextBox&) = delete;
    AnswerNextBox& operator=(const AnswerNextBox&) = delete;

    // Whether a box has shown and the keys have gone to it.
    bool Answered() const { return m_answered; }

private:
    SourceHolder m_poll;
    bool m_answered = false;
};
