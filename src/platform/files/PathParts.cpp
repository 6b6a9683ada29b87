#include "platform/files/PathParts.h"

std::string FileNameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == path.npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == path.npos ? std::string_view() : path.substr(0, slash));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty()) return std::string(name);
    // Names held with a leading slash of their own (a string of the table) get no second one.
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}
