#pragma once

#include <string>
#include <vector>

// A stand-in for the user's default browser in the temporary home, for web addresses
// and for the kinds of address that must never leave a page (the custom scheme
// "tolvintest:", local text files): it only writes down what it was given. Register
// it before anything in the program asks GIO for an application.
void RegisterStandInBrowser();

// What it was given so far, oldest first.
std::vector<std::string> OpenedAddresses();
void ForgetOpenedAddresses();
// The file it writes them to, one a line.
std::string StandInBrowserLog();
