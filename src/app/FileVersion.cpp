/*
 * Takes a file's version text from its tolvin_version ELF section, after checking that the file
 * exists.
 */
#include "app/FileVersion.h"

#include "platform/files/FileVersionInfo.h"
#include "platform/files/Files.h"

std::string GetFileVersionString(const std::string& path) {
    if (!FileExists(path)) return {};
    return ReadElfSectionText(path, "tolvin_version").value_or(kNoVersionText);
}
