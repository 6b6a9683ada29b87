/*
 * Registers the temporary home before RUN_ALL_TESTS, which sets it up first.
 */
#include <gtest/gtest.h>

#include "support/SanitizerReport.h"

void InstallTempHome();

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    InstallTempHome();
    InstallSanitizerReports();
    return RUN_ALL_TESTS();
}
