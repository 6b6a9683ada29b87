#include <gtest/gtest.h>

void InstallTempHome();

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    InstallTempHome();
    return RUN_ALL_TESTS();
}
