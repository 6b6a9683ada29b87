/*
 * Puts the window title into the question and blocks in a modal box until it is answered.
 */
#include "login/ExitConfirmation.h"

#include "app/StringTable.h"
#include "uikit/CustomMessageBox.h"

bool ConfirmExit() {
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出" + LoadResString(IDS_WINDOW_TITLE) + "？");
    return box.DoModal() == IDOK;
}
