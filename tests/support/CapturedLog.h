#pragma once

#include <string>
#include <vector>

// GLib's log as the program under test writes it, kept for the test and passed on
// to GLib's default writer.
struct LogLine {
    std::string domain;
    std::string message;
    bool warning = false;  // warning level or worse
    bool problem = false;  // critical or error
};

// Starts keeping the log; later calls do nothing.
void CaptureLog();
// Every line since CaptureLog, oldest first; safe from any thread.
std::vector<LogLine> LoggedLines();
