// Replays the seed corpus of one fuzz target through that target's own entry code,
// built without libFuzzer: every seed, and every finding kept as a seed, keeps the
// invariants the target checks. A broken invariant ends the program with its name,
// after the name of the seed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Read when the test runs, so that a seed added to the folder is replayed at once.
std::vector<std::filesystem::path> Seeds() {
    std::vector<std::filesystem::path> seeds;
    for (const auto& file : std::filesystem::directory_iterator(TOLVIN_SEED_CORPUS))
        seeds.push_back(file.path());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

TEST(TOLVIN_SEED_SUITE, EverySeedKeepsTheInvariantsOfItsTarget) {
    // The target's own files go into the temporary home.
    setenv("TMPDIR", TempHomeFolder().c_str(), 1);
    std::vector<std::filesystem::path> seeds = Seeds();
    for (const auto& seed : seeds) {
        std::fprintf(stderr, "replaying %s\n", seed.filename().c_str());
        std::string bytes = ReadTextFile(seed.string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  0)
            << seed;
    }
    EXPECT_FALSE(seeds.empty());
}

}  // namespace
