/*
 * Maps a button's command to the dialog result; an empty optional means that the box stays open.
 */
#include "uikit/MessageBoxLayout.h"

#include "platform/window/DialogIds.h"

namespace message_box {

std::optional<int> ResultOfCommand(int command) {
    if (command == IDOK) return IDOK;
    if (command == IDCANCEL || command == kCloseButton) return IDCANCEL;
    return std::nullopt;
}

}  // namespace message_box
