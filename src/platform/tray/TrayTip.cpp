#include "platform/tray/TrayTip.h"

#include "platform/core/TextEncoding.h"

std::string TrayTipText(std::string_view title) {
    std::string tip = MakeValidUtf8(title);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < tip.size(); ++i) {
        // Each character starts at a byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(tip[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kTrayTipCharacters) {
            tip.resize(i);
            break;
        }
    }
    return tip;
}
