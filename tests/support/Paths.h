#pragma once

#include <string>
#include <string_view>

// `folder` and `name` with exactly one slash between them, whether `folder` ends in one
// (GetDataFolder's form) or not (the XDG folders' form), and whether `name` starts with one.
inline std::string JoinPath(std::string_view folder, std::string_view name) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    std::string joined(folder);
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}
