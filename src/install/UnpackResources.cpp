#include "install/UnpackResources.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/AtoiValue.h"
#include "app/DataFolder.h"
#include "app/Settings.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"
#include "platform/files/Resources.h"
#include "zip/ZipReader.h"

namespace {

constexpr int kUnpackedMarker = 1001;
constexpr int kBuiltinZipId = 269;
constexpr const char* kProtectedMember = "systemset.ini";

void ExtractMembers(const std::string& resFolder) {
    std::optional<ResourceData> archive = LoadResource(ResourceKind::Zip, kBuiltinZipId);
    if (!archive) return;
    auto bytes = archive->Bytes();
    std::unique_ptr<ZipReader> reader = ZipReader::OpenFromMemory(bytes.data(), bytes.size());
    if (!reader) return;
    reader->SetBaseFolder(resFolder);
    ZipEntryInfo count;
    reader->GetEntry(-1, count);
    for (int i = 0; i < count.index; ++i) {
        ZipEntryInfo entry;
        if (reader->GetEntry(i, entry) != ZipResult::Ok) continue;
        // The settings file may already hold the user's own settings.
        if (entry.name == kProtectedMember && FileExists(JoinPath(resFolder, entry.name))) continue;
        reader->ExtractEntry(i, entry.name);
    }
    reader->Close();
}

// The settings start from the unpacked defaults. Only then does the marker go in: written
// alone it would make a settings file that holds nothing else, and with the marker there
// the defaults would never come.
bool SeedSettings(const std::string& resFolder) {
    const std::string settings = GetSettingsFilePath();
    if (FileExists(settings)) return true;
    auto defaults = ReadWholeFile(JoinPath(resFolder, kProtectedMember));
    return defaults && WriteFileIfAbsent(settings, *defaults, 0600) != NewFileResult::Failed;
}

}  // namespace

void UnpackResources(const std::string& folder) {
    const std::string resFolder = JoinPath(folder, "res");
    // The marker outlives an uninstall, which takes the res folder away.
    if (AtoiValue(ReadSetting("Setting", "start", "-1")) == kUnpackedMarker && FileExists(resFolder)) return;
    mkdir(resFolder.c_str(), 0777);
    ExtractMembers(resFolder);
    unlink(JoinPath(resFolder, "data.zip").c_str());
    if (SeedSettings(resFolder)) WriteSetting("Setting", "start", std::to_string(kUnpackedMarker));
}
