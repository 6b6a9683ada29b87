// Feeds arbitrary bytes, as an X event, to the decoder of the embedded mode's window
// messages. A message comes only from a format-32 client message of our type for our
// window, carries its three data words as they stand, and reads back the same once
// encoded again.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "platform/x11/X11MessageFormat.h"

namespace {

constexpr Atom kMessageType = 301;
constexpr Window kOurWindow = 0x800001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XEvent event{};
    std::memcpy(&event, data, std::min(size, sizeof event));
    std::optional<WindowMessage> message = ReadWindowMessage(event, kMessageType, kOurWindow);
    if (!message) return 0;
    FuzzCheck(event.type == ClientMessage && event.xclient.format == 32 &&
                  event.xclient.message_type == kMessageType && event.xclient.window == kOurWindow,
              "only our own client messages are messages");
    FuzzCheck(message->message == event.xclient.data.l[0] && message->wParam == event.xclient.data.l[1] &&
                  message->lParam == event.xclient.data.l[2],
              "a message carries the event's data words");
    XEvent again = MakeWindowMessageEvent(*message, kMessageType, kOurWindow);
    FuzzCheck(ReadWindowMessage(again, kMessageType, kOurWindow) == message,
              "a message reads back once encoded");
    return 0;
}
