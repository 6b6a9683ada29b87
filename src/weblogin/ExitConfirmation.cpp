#include "weblogin/ExitConfirmation.h"

#include <cstdlib>

#include "app/StringTable.h"
#include "uikit/CustomMessageBox.h"

void ConfirmExit() {
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出" + LoadResString(107) + "？");
    // The normal exit: static destructors and exit handlers run, no window closes first.
    if (box.DoModal() == IDOK) std::exit(0);
}
