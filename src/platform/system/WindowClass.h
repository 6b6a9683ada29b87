#pragma once

#include <string>
#include <string_view>

// The class part of WM_CLASS that our windows carry when the program file is named
// `programName`: the name with its first letter in capitals, as GDK makes it. Docks
// match a window to its launcher (StartupWMClass) by it.
std::string WindowClassOf(std::string_view programName);
