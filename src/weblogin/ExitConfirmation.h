#pragma once

// Asks the player whether to leave the client ("是否退出<string 107>？" under "关闭提示"),
// in the client's confirmation box; OK ends the process at once with exit code 0, any
// other answer returns and changes nothing.
void ConfirmExit();
