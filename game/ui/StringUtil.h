#pragma once
// UI texts by name, from the property list "strings.xml" (a dictionary of
// name -> string). The file is read again on every call: texts are asked for
// while building labels, never per frame.
#include <string>

namespace tolvane::game {

class StringUtil {
public:
    // The text stored under name; the name itself (logged) when the file lacks it or cannot be read.
    static std::string getString(const char* name);
};

}  // namespace tolvane::game
