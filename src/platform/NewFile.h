#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

enum class NewFileResult { Created, AlreadyThere, Failed };

// Creates `path` with `contents` and `mode` only when nothing is there yet. The file
// appears whole or not at all: it is written beside `path` and then linked into place,
// which fails when another writer got there first. Never creates folders.
NewFileResult WriteFileIfAbsent(const std::string& path, std::string_view contents, mode_t mode);
