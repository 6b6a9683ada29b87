#include <gtest/gtest.h>
#include <stdlib.h>

// Xlib's macros (None, Bool) clash with gtest's names, so it comes after.
#include <X11/Xlib.h>

#include <filesystem>

#include "support/TempHome.h"
#include "support/XvfbSession.h"

namespace {

bool SelectionOwned(const char* selection) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    bool owned = XGetSelectionOwner(display, XInternAtom(display, selection, False)) != 0;
    XCloseDisplay(display);
    return owned;
}

// The ui tests stand on this: their own display, a window manager, and on request a
// compositor and a tray, all gone again when the program ends.
TEST(XServer, RunsWithWindowManagerAndOnDemandHelpers) {
    ASSERT_STREQ(getenv("DISPLAY"), UiSession().Display().c_str());
    EXPECT_TRUE(SelectionOwned("WM_S0"));
    EXPECT_FALSE(SelectionOwned("_NET_WM_CM_S0"));
    ASSERT_TRUE(UiSession().StartCompositor());
    ASSERT_TRUE(UiSession().StartTray());
    EXPECT_TRUE(SelectionOwned("_NET_SYSTEM_TRAY_S0"));
    EXPECT_TRUE(SelectionOwned("_NET_WM_CM_S0"));
    ASSERT_TRUE(UiSession().StartCompositor()) << "asked again";

    // The compositor goes alone; the tray stays.
    ASSERT_TRUE(UiSession().StopCompositor());
    EXPECT_FALSE(SelectionOwned("_NET_WM_CM_S0"));
    EXPECT_TRUE(SelectionOwned("_NET_SYSTEM_TRAY_S0"));

    std::string shot = TempHomeFolder() + "/screen.png";
    ASSERT_TRUE(UiSession().Screenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace
