/*
 * Copies an executable and has objcopy replace its tolvin_version section in place, from a
 * temporary record file beside the copy.
 */
#include "support/VersionedCopy.h"

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/TempHome.h"

std::string CopyWithVersion(const std::string& exe, const std::string& path, const std::string& version) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::filesystem::copy_file(exe, path, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return {};
    const std::string record = path + ".record";
    // The record ends in a NUL byte: "1.2" is written as four bytes.
    WriteTextFile(record, version + std::string(1, '\0'));
    ProcessResult r =
        ChildProcess::Run({"/usr/bin/objcopy", "--update-section", "tolvin_version=" + record, path});
    std::filesystem::remove(record, error);
    return r.exitCode == 0 ? path : std::string();
}
