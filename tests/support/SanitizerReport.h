#pragma once

#include <string>

// In a sanitized build a fault or a leak in a program that a test starts, or in one that
// program starts in turn (a detached remover, a restarted copy), must fail the test,
// whatever exit code the test accepts and whoever waits for the program.
//
// InstallSanitizerReports, called before the tests run, points the AddressSanitizer and
// LeakSanitizer reports of every program this test program starts, and of their children,
// at files in a folder of its own. A report there fails the current test: looked at when a
// child that the test support started ends, and after every test.
void InstallSanitizerReports();

// Fails the current test with every report in the folder, and removes them; also when
// `childOutput`, what a child wrote, holds one: UBSan writes to standard error whatever the
// log path says when it runs beside gcc's AddressSanitizer runtime.
void ExpectNoSanitizerReports(const std::string& childOutput = {});
