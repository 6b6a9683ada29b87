/*
 * Checks which addresses may be handed to the web browser: IsWebAddress accepts http and https,
 * upper case included, and refuses the other addresses in the list.
 */
#include <gtest/gtest.h>

#include "platform/system/DefaultBrowser.h"

namespace {

struct AddressCase {
    const char* url;
    bool handedOut;
};

class HandedToTheBrowser : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HandedToTheBrowser, OnlyWebAddresses) {
    EXPECT_EQ(IsWebAddress(GetParam().url), GetParam().handedOut) << GetParam().url;
}

// The scheme has to match as a whole, so httpx and a bare http fail. A space fails too, be it in
// front or before --new-window, which could otherwise pass for an extra argument.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HandedToTheBrowser,
    ::testing::Values(AddressCase{"http://127.0.0.1:8910/help/", true},
                      AddressCase{"https://example.org/a?b=c#d", true},
                      AddressCase{"HTTPS://EXAMPLE.ORG/", true}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"data:text/html,<b>x</b>", false}, AddressCase{"about:blank", false},
                      AddressCase{"tolvintest:run", false}, AddressCase{"ftp://example.org/", false},
                      AddressCase{"httpx://example.org/", false}, AddressCase{"http", false},
                      AddressCase{"", false}, AddressCase{" http://example.org/", false},
                      AddressCase{"http://example.org/ --new-window", false}, AddressCase{"/help/", false}));

}  // namespace
