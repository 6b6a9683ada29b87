#include "platform/tray/TrayIcon.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <set>
#include <string>

#include "platform/system/Toolkit.h"
#include "support/ChildProcess.h"
#include "support/ScreenPixels.h"
#include "support/TrayWindows.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"

namespace {

using namespace std::chrono_literals;

constexpr int kAppIcon = 273;

class TrayIconUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(UiSession().StartTray());
        ASSERT_TRUE(InitToolkit());
    }
    void TearDown() override {
        // Each test starts with an empty tray.
        ASSERT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().empty(); }));
    }

    // Adds `icon` and waits until the tray shows it; the icon's place on the screen.
    static std::optional<Rect> AddAndFind(TrayIcon& icon, const std::string& tip = "《砚屿》微端") {
        if (!icon.Add(kAppIcon, tip)) return std::nullopt;
        std::vector<Rect> icons;
        if (!WaitUntil([&] { return icon.IsEmbedded() && (icons = EmbeddedTrayIcons()).size() == 1; }))
            return std::nullopt;
        // Shown once the tray has given it a size and it has painted.
        Rect place = icons.front();
        if (!WaitUntil([&] { return Colours(place).size() > 2; })) return std::nullopt;
        return place;
    }

    static std::set<std::uint32_t> Colours(const Rect& rect) {
        ScreenImage image(rect);
        std::set<std::uint32_t> colours;
        for (int y = rect.y; y < rect.Bottom(); ++y)
            for (int x = rect.x; x < rect.Right(); ++x)
                colours.insert(image.At(x, y));
        return colours;
    }
};

TEST_F(TrayIconUi, ShowsTheIconInTheTrayWithItsTip) {
    TrayIcon icon;
    std::optional<Rect> place = AddAndFind(icon);
    ASSERT_TRUE(place) << "no icon in the tray";
    EXPECT_GE(place->width, 16);
    EXPECT_GE(place->height, 16);
    // trayer sits at the screen's top right.
    EXPECT_LT(place->y, 30);
    EXPECT_GT(place->x, 1400);
    EXPECT_EQ(icon.Tip(), "《砚屿》微端");
}

TEST_F(TrayIconUi, CutsALongTipAfter127Characters) {
    std::string title;
    for (int i = 0; i < 100; ++i)
        title += "砚屿";
    TrayIcon icon;
    ASSERT_TRUE(AddAndFind(icon, title));
    std::string expected;
    for (int i = 0; i < 127; ++i)
        expected += i % 2 == 0 ? "砚" : "屿";
    EXPECT_EQ(icon.Tip(), expected);
}

TEST_F(TrayIconUi, LeftPressAndRightReleaseReachTheirHandlers) {
    TrayIcon icon;
    int leftDowns = 0;
    int rightUps = 0;
    icon.OnLeftButtonDown([&] { ++leftDowns; });
    icon.OnRightButtonUp([&] { ++rightUps; });
    std::optional<Rect> place = AddAndFind(icon);
    ASSERT_TRUE(place);
    const int x = place->x + place->width / 2;
    const int y = place->y + place->height / 2;

    ASSERT_TRUE(ClickAt(x, y));
    EXPECT_TRUE(WaitUntil([&] { return leftDowns == 1; }));
    ASSERT_TRUE(ClickAt(x, y, 1, 3));
    EXPECT_TRUE(WaitUntil([&] { return rightUps == 1; }));
    // A right press alone is no release yet; its release is.
    ASSERT_TRUE(Xdotool({"mousedown", "3"}));
    ASSERT_TRUE(ClickAt(x, y));
    EXPECT_TRUE(WaitUntil([&] { return leftDowns == 2; }));
    EXPECT_EQ(rightUps, 1);
    ASSERT_TRUE(Xdotool({"mouseup", "3"}));
    EXPECT_TRUE(WaitUntil([&] { return rightUps == 2; }));
    EXPECT_EQ(leftDowns, 2);
}

TEST_F(TrayIconUi, RemoveTakesTheIconOutAtOnce) {
    TrayIcon icon;
    ASSERT_TRUE(AddAndFind(icon));
    icon.Remove();
    // Without a turn of the main loop: the window is gone when Remove returns.
    EXPECT_TRUE(EmbeddedTrayIcons().empty());
    EXPECT_FALSE(icon.IsEmbedded());
    EXPECT_EQ(icon.Tip(), "");
    // And it comes back.
    EXPECT_TRUE(AddAndFind(icon));
}

TEST_F(TrayIconUi, GoesWithItsObject) {
    {
        TrayIcon icon;
        ASSERT_TRUE(AddAndFind(icon));
    }
    EXPECT_TRUE(EmbeddedTrayIcons().empty());
}

// The X server takes a process's windows away with its connection: the icon goes with the
// process, however it ends.
TEST_F(TrayIconUi, GoesWithItsProcess) {
    {
        ChildProcess killed({TOLVIN_TRAY_ICON_PROGRAM});
        ASSERT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().size() == 1; })) << killed.Output();
        kill(killed.Pid(), SIGKILL);
        ASSERT_TRUE(killed.WaitForExit(5s));
        EXPECT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().empty(); }));
    }
    ChildProcess exited({TOLVIN_TRAY_ICON_PROGRAM, "exit"});
    ASSERT_EQ(exited.WaitForExit(10s), 0);
    EXPECT_EQ(exited.Output(), "embedded\n");
    EXPECT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().empty(); }));
}

TEST_F(TrayIconUi, AddFailsWithoutTheIconResource) {
    TrayIcon icon;
    EXPECT_FALSE(icon.Add(99999, "tip"));
    EXPECT_FALSE(icon.IsEmbedded());
}

}  // namespace
