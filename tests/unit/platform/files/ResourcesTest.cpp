/*
 * Checks that a resource is found by kind and id together, and that a miss comes back as an empty
 * optional.
 */
#include "platform/files/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, FindsTheApplicationIconById) {
    auto icon = LoadResource(ResourceKind::Icon, 273);
    ASSERT_TRUE(icon.has_value());
    auto bytes = icon->Bytes();
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file starts with one non-text byte, so the letters are read from offset 1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 1, 3), "PNG");
}

TEST(Resources, UnknownIdsAndKindsGiveNothing) {
    EXPECT_FALSE(LoadResource(ResourceKind::Icon, 274).has_value());
    EXPECT_FALSE(LoadResource(ResourceKind::Png, 273).has_value());
    EXPECT_FALSE(LoadResource(ResourceKind::Zip, -1).has_value());
}

}  // namespace
