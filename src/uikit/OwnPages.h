#pragma once

#include <cstdint>
#include <string>

// The client's own pages for a web view's place, in the login skin's colours: one while
// the portal has yet to answer, one when it cannot be reached, one when the page stopped.
// None runs script or loads anything; the last two only link back to their address.
namespace own_pages {

inline constexpr std::uint32_t kLoadingBackground = 0xF4EFE3;
inline constexpr std::uint32_t kUnreachableBackground = 0xEDE6D6;
// The retry link's face, centred in the page: its middle lies this far below the page's.
inline constexpr std::uint32_t kRetryFace = 0x2F6B57;
inline constexpr int kRetryBelowMiddle = 40;

std::string LoadingPage();
// `url` is the failed address; the page's one link goes there again.
std::string UnreachablePage(const std::string& url);
// `url` is the address of a page whose web process died again soon after it was reloaded;
// the page's one link loads it again.
std::string StoppedPage(const std::string& url);

}  // namespace own_pages
