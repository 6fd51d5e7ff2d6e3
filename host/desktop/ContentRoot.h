#pragma once
// Where the content tree is: --assets when given, else next to the program
// as installed (<prefix>/bin/tolvane finds <prefix>/share/tolvane/assets),
// else the build tree the program was built in.
#include <string>

// The content root for a program started as argv0 with --assets assetsDir (may be empty);
// empty when none exists.
std::string findContentRoot(const char* argv0, const std::string& assetsDir);
