#include <gtest/gtest.h>

#include <string>

#include "uikit/OwnPages.h"

namespace {

// The failed address is the page's, outside input: it goes into the link as text only.
TEST(OwnPages, TheFailedAddressIsOnlyTheLinksTarget) {
    const std::string page = own_pages::UnreachablePage("http://a/?x=1&y=\"><script>alert(1)</script>'");
    EXPECT_NE(page.find("href=\"http://a/?x=1&amp;y=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&#39;\""),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

// Neither page may run script or load anything.
TEST(OwnPages, ForbidScriptAndEveryOtherFile) {
    for (const std::string& page : {own_pages::LoadingPage(), own_pages::UnreachablePage("http://a/")}) {
        EXPECT_NE(page.find("content=\"default-src 'none'; style-src 'unsafe-inline'; form-action 'none'\""),
                  std::string::npos);
        EXPECT_EQ(page.find("<script"), std::string::npos);
    }
}

}  // namespace
