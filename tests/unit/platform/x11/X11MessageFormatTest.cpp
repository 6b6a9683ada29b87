/*
 * Builds client messages with MakeWindowMessageEvent and reads them back with ReadWindowMessage,
 * purely on XEvent values and without a display connection. A message must survive the round trip,
 * and one with a single field altered must be turned down.
 */
#include <gtest/gtest.h>

// Xlib's macros clash with gtest's names, so it comes after.
#include "platform/x11/X11MessageFormat.h"

namespace {

// Arbitrary ids: no server is asked about them, they only have to match between writing and
// reading.
constexpr Atom kType = 301;
constexpr Window kOurs = 0x800001;

TEST(WindowMessageWire, CarriesNumberWParamAndLParamInFormat32) {
    // The last argument is the receiving window. The other window id is the message's WParam and
    // travels as plain data.
    XEvent event = MakeWindowMessageEvent(WindowMessage{3025, 0x800001, 0}, kType, 0x600003);
    EXPECT_EQ(event.type, ClientMessage);
    EXPECT_EQ(event.xclient.format, 32);
    EXPECT_EQ(event.xclient.message_type, kType);
    EXPECT_EQ(event.xclient.window, 0x600003u);
    EXPECT_EQ(event.xclient.data.l[0], 3025);
    EXPECT_EQ(event.xclient.data.l[1], 0x800001);
    EXPECT_EQ(event.xclient.data.l[2], 0);
}

TEST(WindowMessageWire, ReadsBackWhatWasWritten) {
    WindowMessage sent{3027, 1, 0};
    EXPECT_EQ(ReadWindowMessage(MakeWindowMessageEvent(sent, kType, kOurs), kType, kOurs), sent);
}

struct ForeignCase {
    const char* what;
    void (*spoil)(XEvent&);
};

class ForeignEvents : public ::testing::TestWithParam<ForeignCase> {};

// A receiver acts only on its own window's messages of our type and format.
TEST_P(ForeignEvents, AreNotWindowMessages) {
    // Starts from an event that would be accepted, so the one change made by spoil is what causes
    // the refusal.
    XEvent event = MakeWindowMessageEvent(WindowMessage{3027, 1, 0}, kType, kOurs);
    GetParam().spoil(event);
    EXPECT_FALSE(ReadWindowMessage(event, kType, kOurs).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, ForeignEvents,
    ::testing::Values(ForeignCase{"another window", [](XEvent& e) { e.xclient.window = kOurs + 1; }},
                      ForeignCase{"another type", [](XEvent& e) { e.xclient.message_type = kType + 1; }},
                      ForeignCase{"format 8", [](XEvent& e) { e.xclient.format = 8; }},
                      ForeignCase{"format 16", [](XEvent& e) { e.xclient.format = 16; }},
                      ForeignCase{"not a client message", [](XEvent& e) { e.type = PropertyNotify; }}),
    [](const ::testing::TestParamInfo<ForeignCase>& info) {
        // GoogleTest allows no blanks in a test name, so "format 8" becomes "format_8".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
