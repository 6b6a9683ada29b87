/*
 * Strips the dots before parsing, because AtoiValue would otherwise stop at the first one.
 */
#include "install/VersionNumber.h"

#include <string>

#include "app/AtoiValue.h"

int VersionNumber(std::string_view versionText) {
    std::string digits;
    for (char c : versionText) {
        if (c != '.') digits += c;
    }
    return AtoiValue(digits);
}
