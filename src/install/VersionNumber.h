#pragma once

#include <string_view>

// The number by which two executables' versions are compared: the version text with
// every '.' removed, read as a decimal integer from its leading digits (atoi rules);
// 0 without leading digits. "1.0.0.12" gives 10012.
int VersionNumber(std::string_view versionText);
