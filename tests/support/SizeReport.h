#pragma once

#include <string>
#include <vector>

// A page that reports the size of its window as its first script, DOMContentLoaded and load
// see it, in one request to `probe` once loaded: "<probe>?script:WxH,ready:WxH,load:WxH".
inline std::string SizeReportingPage(const std::string& probe) {
    return R"(<!DOCTYPE html><html><body><script>
const sizes = [];
const note = when => sizes.push(when + ':' + innerWidth + 'x' + innerHeight);
note('script');
addEventListener('DOMContentLoaded', () => note('ready'));
addEventListener('load', () => { note('load'); fetch(')" +
           probe + R"(?' + sizes.join(',')); });
</script></body></html>)";
}

// The report among a server's request lines ("GET <path>"); empty until it came.
inline std::string SizeReport(const std::vector<std::string>& requests, const std::string& probe) {
    const std::string start = "GET " + probe + "?";
    for (const std::string& request : requests)
        if (request.starts_with(start)) return request.substr(start.size());
    return {};
}

// The report of a window `width` x `height` from the first script on.
inline std::string SameSizeThroughout(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return "script:" + size + ",ready:" + size + ",load:" + size;
}
