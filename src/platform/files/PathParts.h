#pragma once

#include <string>
#include <string_view>

// The part of `path` after its last '/', or all of it when it has none.
std::string FileNameOf(std::string_view path);

// The part of `path` before its last '/' (not included); empty when it has none.
std::string FolderOf(std::string_view path);

// `folder` and `name` with one '/' between them, whether `folder` ends with one or not;
// `name` alone when `folder` is empty.
std::string JoinPath(std::string_view folder, std::string_view name);
