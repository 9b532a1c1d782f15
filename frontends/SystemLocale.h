#pragma once

#include <string>
#include <vector>

// The languages the system asks for, preferred first: on the desktop the locale that governs
// messages (LC_ALL, else LC_MESSAGES, else LANG), in a browser navigator.languages.
std::vector<std::string> systemLocales();
