// The login shell as a program of its own, for the tests of what ends the process: it
// runs the shell as a normal start does and reports the game URL it ended with; without
// one (the player left) it ends with 0, as the client does.
#include <cstdio>

#include "login/CDodiroLogin.h"
#include "platform/system/Toolkit.h"

int main() {
    if (!InitToolkit()) return 2;
    CDodiroLogin login;
    login.DoModal();
    if (login.GetGameUrl().empty()) return 0;
    std::printf("game url: %s\n", login.GetGameUrl().c_str());
    return 3;
}
