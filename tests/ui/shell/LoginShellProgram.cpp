// The login shell as a program of its own, for the tests of what ends the process: it
// runs the shell as a normal start does and reports the game URL it ended with.
#include <cstdio>

#include "platform/Toolkit.h"
#include "shell/CDodiroLogin.h"

int main() {
    if (!InitToolkit()) return 2;
    CDodiroLogin login;
    login.DoModal();
    std::printf("game url: %s\n", login.GetGameUrl().c_str());
    return 3;
}
