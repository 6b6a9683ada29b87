/*
 * Opens the tray menu on a live display and checks where it appears and which item ids it reports.
 * The menu's window is found by comparing the popups on screen with those noted before the test,
 * and items are picked by real clicks at positions worked out from its rectangle. Reported ids
 * collect in one list, so an unwanted report shows as an extra entry. A menu has to be closed
 * before the next is opened and before a test ends, or the search would find the old one.
 */
#include "platform/window/PopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/TrayMenu.h"
#include "platform/system/Toolkit.h"
#include "platform/window/Screen.h"
#include "support/TrayWindows.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

constexpr Rect kScreen{0, 0, 1600, 900};

class PopupMenuUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }
    void SetUp() override { m_before = ViewablePopups(); }
    void TearDown() override {
        // A menu left open would be counted among the next test's existing popups and hide the
        // fault there.
        EXPECT_TRUE(WaitUntil([this] { return !NewPopup(); })) << "a menu stayed";
    }

    // A popup window that was not there before the test.
    std::optional<Rect> NewPopup() const {
        // Popups are told apart by rectangle alone, so a new one with exactly the place and size
        // of an old one would not be found.
        for (const Rect& popup : ViewablePopups())
            if (std::find(m_before.begin(), m_before.end(), popup) == m_before.end()) return popup;
        return std::nullopt;
    }

    // Opens the tray menu at `topLeft` and waits for its window.
    std::optional<Rect> Open(Point topLeft) {
        TrackPopupMenu(kTrayMenuItems, topLeft, [this](int id) { chosen.push_back(id); });
        std::optional<Rect> menu;
        // The result of the wait is not needed: on a timeout `menu` stays empty, and the callers
        // assert on that.
        WaitUntil([&] { return (menu = NewPopup()).has_value(); });
        return menu;
    }

    // The middle of the `index`th of the menu's three items.
    static Point Item(const Rect& menu, int index) {
        // Splits the height into sixths and takes the odd ones: a menu 90 pixels high gives
        // offsets 15, 45 and 75 for items 0, 1 and 2.
        return {menu.x + menu.width / 2, menu.y + menu.height * (2 * index + 1) / 6};
    }

    std::vector<int> chosen;

private:
    std::vector<Rect> m_before;
};

TEST_F(PopupMenuUi, OpensWithItsTopLeftCornerWhereAsked) {
    std::optional<Rect> menu = Open({400, 300});
    ASSERT_TRUE(menu) << "no menu";
    EXPECT_EQ(menu->x, 400);
    EXPECT_EQ(menu->y, 300);
    EXPECT_GT(menu->width, 40);
    EXPECT_GT(menu->height, 3 * 10);
    ASSERT_TRUE(PressKeys({"Escape"}));
}

TEST_F(PopupMenuUi, TheTrayMenuOpens130PixelsLeftOfThePointerAtItsHeight) {
    ASSERT_TRUE(MoveTo(900, 500));
    ASSERT_EQ(GetCursorPos(), (Point{900, 500}));
    std::optional<Rect> menu = Open(TrayMenuPlace(GetCursorPos()));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->x, 770);
    EXPECT_EQ(menu->y, 500);
    ASSERT_TRUE(PressKeys({"Escape"}));
}

TEST_F(PopupMenuUi, NearTheScreensEdgesSlidesBackBesideTheCornerAndOpensUpwardsAtTheBottom) {
    struct Corner {
        const char* where;
        Point topLeft;
    };
    const Corner corners[] = {
        {"right edge, top", {1590, 30}},
        {"right edge, bottom", {1590, 880}},
        {"left edge, bottom", {-20, 880}},
    };
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.where);
        std::optional<Rect> menu = Open(corner.topLeft);
        ASSERT_TRUE(menu);
        // Slid, not flipped: where it sticks out, its edge lies on the screen's.
        EXPECT_EQ(menu->x, std::clamp(corner.topLeft.x, 0, kScreen.Right() - menu->width));
        // With a menu 90 pixels high, a corner at y 30 fits and stays the top. At 880 it would
        // reach 970, past 900, so the menu opens upwards and its Bottom() is 881.
        if (corner.topLeft.y + menu->height <= kScreen.Bottom())
            EXPECT_EQ(menu->y, corner.topLeft.y);
        else
            EXPECT_EQ(menu->Bottom(), corner.topLeft.y + 1);
        ASSERT_TRUE(PressKeys({"Escape"}));
        ASSERT_TRUE(WaitUntil([this] { return !NewPopup(); }));
    }
}

TEST_F(PopupMenuUi, ReportsTheItemClickedOnceItHasClosed) {
    std::optional<Rect> menu = Open({400, 300});
    ASSERT_TRUE(menu);
    Point clearCache = Item(*menu, 1);
    ASSERT_TRUE(ClickAt(clearCache.x, clearCache.y));
    ASSERT_TRUE(WaitUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int>{32776});
    // Checked at once, without a wait, because the popup must already have gone when the callback
    // delivers the id.
    EXPECT_FALSE(NewPopup()) << "the menu is gone before the command";
}

TEST_F(PopupMenuUi, TheRightButtonPicksToo) {
    std::optional<Rect> menu = Open({400, 300});
    ASSERT_TRUE(menu);
    Point exit = Item(*menu, 2);
    // Button 3 is the right one. The move and the click go in one call, and --sync holds the click
    // back until the pointer has arrived.
    ASSERT_TRUE(
        Xdotool({"mousemove", "--sync", std::to_string(exit.x), std::to_string(exit.y), "click", "3"}));
    ASSERT_TRUE(WaitUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int>{32777});
}

TEST_F(PopupMenuUi, EscapeAndAPressElsewhereReportNothing) {
    ASSERT_TRUE(Open({400, 300}));
    ASSERT_TRUE(PressKeys({"Escape"}));
    ASSERT_TRUE(WaitUntil([this] { return !NewPopup(); }));
    std::optional<Rect> menu = Open({400, 300});
    ASSERT_TRUE(menu);
    // (200, 200) is above and to the left of the menu's corner at (400, 300), so the press lands
    // outside it.
    ASSERT_TRUE(ClickAt(200, 200));
    ASSERT_TRUE(WaitUntil([this] { return !NewPopup(); }));
    // A menu picked from afterwards reports only its own item: the dismissed ones, which
    // closed before it, reported nothing.
    menu = Open({400, 300});
    ASSERT_TRUE(menu);
    Point showHide = Item(*menu, 0);
    ASSERT_TRUE(ClickAt(showHide.x, showHide.y));
    ASSERT_TRUE(WaitUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int>{32775});
}

}  // namespace
