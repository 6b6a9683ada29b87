#pragma once

#include <functional>
#include <string>

// How the frame obtains its game URL while it initialises: in the client, the login shell
// run modally.
using LoginStep = std::function<std::string()>;
