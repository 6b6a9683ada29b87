/*
 * Builds complete HTML pages as strings around one shared head, which holds the styles and the
 * content policy. The loading page adds a single line of text; the two failure pages go through
 * NoticePage, which also adds a link to the given address. Colours come in as numbers and are
 * turned into CSS notation on the way.
 */
#include "uikit/OwnPages.h"

#include <cstdio>

namespace own_pages {

namespace {

// No script, no other file, no form: the page can show itself and follow its link.
constexpr const char* kHead = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; form-action 'none'">
<style>
html, body { margin: 0; height: 100%; overflow: hidden; }
body { display: flex; flex-direction: column; align-items: center; justify-content: center;
       font: 15px "WenQuanYi Micro Hei", sans-serif; color: #4a3f30; -webkit-user-select: none; cursor: default; }
h1 { margin: 0; font-size: 20px; font-weight: normal; color: #2f4a3f; }
p { margin: 10px 0 0; color: #7a6b55; }
a { position: absolute; left: 50%; top: 50%; width: 120px; height: 36px; margin: 22px 0 0 -60px;
    line-height: 36px; text-align: center; border-radius: 4px; text-decoration: none; }
</style></head>)";

// Makes text fit for a quoted attribute in a single pass, so the ampersand of an inserted entity
// is not escaped again. Going byte by byte is fine for UTF-8, where the bytes of multi-byte
// characters never equal these five ASCII characters.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Colour(std::uint32_t rgb) {
    // Holds "#", six digits and the terminating NUL; the mask drops the top byte, so a seventh
    // digit cannot occur. 0xFF00807F gives #00807F.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// A notice with a title, a line and one link, centred on the page.
std::string NoticePage(const char* title, const char* line, const std::string& url, const char* linkText) {
    // The link's top edge lies 22 pixels below the middle of the page and half its height is 18,
    // so its centre is 40 below. Changing the margin or height in the style means changing the
    // constant too.
    static_assert(kRetryBelowMiddle == 22 + 36 / 2, "the link's place in the style above");
    // Only `url` is escaped; the title, line and link text go in as HTML, so they must already be
    // valid markup.
    return std::string(kHead) + "<body style=\"background:" + Colour(kUnreachableBackground) +
           "\"><div style=\"margin-top:-70px;text-align:center\"><h1>" + title + "</h1><p>" + line +
           "</p></div><a href=\"" + Escaped(url) + "\" style=\"background:" + Colour(kRetryFace) +
           ";color:#fff\">" + linkText + "</a></body></html>";
}

}  // namespace

std::string LoadingPage() {
    return std::string(kHead) + "<body style=\"background:" + Colour(kLoadingBackground) +
           "\"><p>正在连接服务器…</p></body></html>";
}

// The link leads to `url` itself, so retrying is a plain navigation that needs no script.
std::string UnreachablePage(const std::string& url) {
    return NoticePage("无法连接服务器", "请检查网络，稍后会自动重试", url, "重试");
}

std::string StoppedPage(const std::string& url) {
    return NoticePage("页面意外停止运行", "已自动重新载入过一次，仍未恢复", url, "重新载入");
}

}  // namespace own_pages
