/*
 * Builds the text of a desktop entry in two layers: QuoteExecArgument quotes each argument for the
 * command line, then EscapeDesktopValue escapes the joined line as a string value. The order
 * matters, since a reader undoes the value escapes first.
 */
#include "install/DesktopEntry.h"

#include "platform/files/PathParts.h"
#include "platform/system/WindowClass.h"

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

}  // namespace

std::string QuoteExecArgument(std::string_view argument) {
    std::string quoted;
    // An empty argument needs quotes too, or it would vanish from the line.
    bool needsQuotes = argument.empty() || argument.find_first_of(kReserved) != argument.npos;
    for (char c : argument) {
        if (needsQuotes && kEscapedInQuotes.find(c) != kEscapedInQuotes.npos) quoted += '\\';
        quoted += c;
        // Doubling does not depend on the quotes: 50% becomes 50%% without any.
        if (c == '%') quoted += '%';
    }
    return needsQuotes ? "\"" + quoted + "\"" : quoted;
}

std::string EscapeDesktopValue(std::string_view value) {
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
            case ' ':
                // Only a leading blank is escaped, as readers ignore blanks after the equals sign.
                escaped += i == 0 ? "\\s" : " ";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += value[i];
        }
    }
    return escaped;
}

std::string FormatDesktopEntry(std::string_view name, const std::vector<std::string>& command,
                               std::string_view icon) {
    std::string exec;
    for (const std::string& argument : command) {
        // Even an empty first argument adds two quote marks, so exec is empty only before the
        // first one.
        if (!exec.empty()) exec += ' ';
        exec += QuoteExecArgument(argument);
    }
    // The argument a$b is "a\$b" in exec and "a\\$b" in the finished text.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" +
           EscapeDesktopValue(name) +
           "\n"
           "Exec=" +
           EscapeDesktopValue(exec) +
           "\n"
           "Icon=" +
           EscapeDesktopValue(icon) +
           "\n"
           "StartupWMClass=" +
           EscapeDesktopValue(command.empty() ? std::string() : WindowClassOf(FileNameOf(command.front()))) +
           "\n"
           "Terminal=false\n"
           "Categories=Game;\n";
}
