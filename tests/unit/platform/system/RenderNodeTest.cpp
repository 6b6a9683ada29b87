/*
 * Checks HasUsableRenderNode against temporary folders filled with empty files, so the test needs
 * no graphics device and the file names alone decide the answer.
 */
#include "platform/system/RenderNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TempHome.h"

namespace {

struct RenderNodeCase {
    const char* name;
    std::vector<const char*> entries;
    bool usable;
};

class RenderNode : public ::testing::TestWithParam<RenderNodeCase> {};

TEST_P(RenderNode, OnlyARenderNodeCounts) {
    const std::string folder = MakeTempFolder("dri");
    for (const char* entry : GetParam().entries)
        WriteTextFile(folder + "/" + entry, "");
    EXPECT_EQ(HasUsableRenderNode(folder), GetParam().usable);
    RemoveTree(folder);
}

// card0 alone gives false; the answer turns true once renderD128 lies beside it.
INSTANTIATE_TEST_SUITE_P(Folders, RenderNode,
                         ::testing::Values(RenderNodeCase{"Empty", {}, false},
                                           RenderNodeCase{"CardOnly", {"card0"}, false},
                                           RenderNodeCase{"RenderNode", {"card0", "renderD128"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that does not exist counts as one without render nodes, not as an error.
TEST(RenderNodeFolder, AMissingFolderHasNone) {
    EXPECT_FALSE(HasUsableRenderNode("/nonexistent/dri"));
}

}  // namespace
