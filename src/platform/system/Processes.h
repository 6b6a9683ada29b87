#pragma once

#include <string>
#include <vector>

// The full path of the running executable (/proc/self/exe); empty when unknown.
std::string RunningExecutablePath();

// Starts `argv[0]` (a full path, not looked up) with exactly these arguments, no shell
// between, our environment and current folder. It runs on by itself: nobody waits
// for it. False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);
