// Replays the seed corpus of one fuzz target through that target's own entry code,
// built without libFuzzer: every seed, and every finding kept as a seed, keeps the
// invariants the target checks. A broken invariant ends the program with its name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const auto& file : std::filesystem::directory_iterator(TOLVIN_SEED_CORPUS))
        seeds.push_back(file.path().filename().string());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

class Seed : public ::testing::TestWithParam<std::string> {};

TEST_P(Seed, KeepsTheInvariantsOfItsTarget) {
    // The target's own files go into the temporary home.
    setenv("TMPDIR", TempHomeFolder().c_str(), 1);
    std::string bytes = ReadTextFile(std::string(TOLVIN_SEED_CORPUS) + "/" + GetParam());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(TOLVIN_FUZZ_TARGET, Seed, ::testing::ValuesIn(Seeds()), [](const auto& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
