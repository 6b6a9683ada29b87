/*
 * Looks through a folder for a render node that this process may read and write.
 */
#include "platform/system/RenderNode.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

bool HasUsableRenderNode(const std::string& driFolder) {
    std::error_code error;
    // A missing or unreadable folder sets error, which skips the loop and gives false.
    std::filesystem::directory_iterator entry(driFolder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!entry->path().filename().string().starts_with("renderD")) continue;
        if (access(entry->path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}
