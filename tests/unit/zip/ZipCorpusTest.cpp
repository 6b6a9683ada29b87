#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempHome.h"
#include "zip/ZipReader.h"

namespace fs = std::filesystem;

namespace {

// Every archive of the fuzz corpus, seeds and reproduced faults alike, is listed and
// extracted with results only, and nothing lands outside the base folder.
TEST(ZipCorpus, EveryArchiveGivesResultsAndStaysInsideItsFolder) {
    int archives = 0;
    for (const auto& file : fs::directory_iterator(TOLVIN_FUZZ_CORPUS)) {
        std::string bytes = ReadTextFile(file.path().string());
        std::string sandbox = MakeTempFolder("corpus");
        std::string base = sandbox + "/inner";
        auto reader = ZipReader::OpenFromMemory(bytes.data(), bytes.size());
        if (reader) {
            reader->SetBaseFolder(base);
            ZipEntryInfo count;
            reader->GetEntry(-1, count);
            for (int i = 0; i < count.index; ++i) {
                ZipEntryInfo info;
                if (reader->GetEntry(i, info) == ZipResult::Ok) reader->ExtractEntry(i, info.name);
            }
        }
        for (const auto& entry : fs::directory_iterator(sandbox))
            EXPECT_EQ(entry.path().filename(), "inner") << file.path();
        RemoveTree(sandbox);
        ++archives;
    }
    EXPECT_GT(archives, 0);
}

}  // namespace
