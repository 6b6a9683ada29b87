#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Files written whole or not at all: the bytes go into a temporary file beside the file
// they are meant for, which then takes its place, so a crash never leaves half a file and
// a running program is replaced, not written in place. Unless told otherwise, a symbolic
// link at the path is followed to the file it names (it need not exist yet), that file is
// written in its own folder, and the link stays. What a write cut short left beside the
// file (its temporary file) goes with the next write of that file. None of these creates
// folders.

enum class LinkAtTarget {
    Follow,   // write the file the link names
    Replace,  // the new file takes the link's own place; what it names stays untouched
};

struct ReplaceOptions {
    // The mode the file gets; without one a new file is readable by its owner only and a
    // replaced one keeps its mode.
    std::optional<mode_t> mode{};
    LinkAtTarget link = LinkAtTarget::Follow;
};

// Replaces `path` with `contents`. A file whose mode bits give us no write permission is
// left alone (false), like a file with the read-only attribute.
bool ReplaceFileAtomically(const std::string& path, std::string_view contents,
                           const ReplaceOptions& options = {});

// Copies the file `from` over `to`. The result keeps the mode of the file it replaces
// (a new one, or one in place of a link, takes the mode of `from`). 0 on success, else the
// errno of the step that failed.
int CopyFileOver(const std::string& from, const std::string& to, LinkAtTarget link = LinkAtTarget::Follow);

// Removes what writes of `target` that were cut short left beside it, as the next write of
// it does; for a file that is not written on every start.
void RemoveLeftTemporaries(const std::string& target);

enum class NewFileResult { Created, AlreadyThere, Failed };

// Creates `path` with `contents` and `mode` only when nothing is there yet; when another
// writer gets there first, its file stays.
NewFileResult WriteFileIfAbsent(const std::string& path, std::string_view contents, mode_t mode);
