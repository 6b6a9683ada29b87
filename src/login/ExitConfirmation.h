#pragma once

// Asks the player whether to leave the client ("是否退出<string 107>？" under "关闭提示"),
// in the client's confirmation box; true for OK. The caller then ends its window's run, and
// the client ends as those runs unwind; any other answer changes nothing.
bool ConfirmExit();
