/*
 * Installs a shell script as the default application for web addresses, a custom scheme and plain
 * text, through a desktop entry and a mimeapps.list in the temporary home. Each launch appends its
 * argument to a log file, which the other functions read back or remove.
 */
#include "support/StandInBrowser.h"

#include <sys/stat.h>

#include <filesystem>

#include "support/Paths.h"
#include "support/TempHome.h"

void RegisterStandInBrowser() {
    std::string handler = JoinPath(TempHomeFolder(), "stand-in-browser");
    // The script appends, so earlier addresses stay, and the single quotes keep a log path with
    // blanks in one piece.
    WriteTextFile(handler, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + StandInBrowserLog() + "'\n");
    // Without the execute bit the desktop entry's Exec line could not start it.
    chmod(handler.c_str(), 0755);
    std::string applications = JoinPath(TempHomeFolder(), ".local/share/applications");
    std::filesystem::create_directories(applications);
    const char* kinds[] = {"x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/tolvintest",
                           "text/plain"};
    std::string mime, defaults = "[Default Applications]\n";
    for (const char* kind : kinds) {
        mime += std::string(kind) + ";";
        defaults += std::string(kind) + "=stand-in-browser.desktop\n";
    }
    WriteTextFile(JoinPath(applications, "stand-in-browser.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=" + handler +
                      " %u\nMimeType=" + mime + "\nNoDisplay=true\n");
    WriteTextFile(JoinPath(TempHomeFolder(), ".config/mimeapps.list"), defaults);
}

std::vector<std::string> OpenedAddresses() {
    std::vector<std::string> lines;
    std::string text = ReadTextFile(StandInBrowserLog());
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline still counts: "a\nb" gives "a" and "b".
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void ForgetOpenedAddresses() {
    RemoveTree(StandInBrowserLog());
}

std::string StandInBrowserLog() {
    return JoinPath(TempHomeFolder(), "opened-by-browser.txt");
}
