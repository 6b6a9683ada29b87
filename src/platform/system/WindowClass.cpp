/*
 * Raises only a first letter from 'a' to 'z': "player" gives "Player", "_x" stays.
 */
#include "platform/system/WindowClass.h"

std::string WindowClassOf(std::string_view programName) {
    std::string windowClass(programName);
    if (!windowClass.empty() && windowClass.front() >= 'a' && windowClass.front() <= 'z')
        windowClass.front() = static_cast<char>(windowClass.front() - 'a' + 'A');
    return windowClass;
}
