#pragma once

#include <cstdint>
#include <string>

// The client's own pages for a web view's place, in the login skin's colours: one while
// the portal has yet to answer, one when it cannot be reached. Neither runs script nor
// loads anything; the second only links back to the address that failed.
namespace own_pages {

inline constexpr std::uint32_t kLoadingBackground = 0xF4EFE3;
inline constexpr std::uint32_t kUnreachableBackground = 0xEDE6D6;
// The retry link's face, centred in the page: its middle lies this far below the page's.
inline constexpr std::uint32_t kRetryFace = 0x2F6B57;
inline constexpr int kRetryBelowMiddle = 40;

std::string LoadingPage();
// `url` is the failed address; the page's one link goes there again.
std::string UnreachablePage(const std::string& url);

}  // namespace own_pages
