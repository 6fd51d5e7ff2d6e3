#pragma once
// UI texts by name, from the string table of the current language: the
// property list "strings.xml" (Chinese, the game's own) or "strings-en.xml"
// beside it (English), each a dictionary of name -> string with the same
// names. A name the English table lacks shows the Chinese text and is logged,
// so a missed text stays readable to the player and visible to the tests. The
// file is parsed once and read again only when it is rewritten: texts are
// asked for while building labels, never per frame.
#include <map>
#include <string>

namespace tolvane::game {

class StringUtil {
public:
    // The text stored under name in the current language's table, else the Chinese table's (logged), else
    // the name itself (logged).
    static std::string getString(const char* name);
    // The text under name (as getString) with each "{placeholder}" of values replaced by its value: a
    // number the code works out, placed where each language puts it.
    static std::string getString(const char* name, const std::map<std::string, std::string>& values);
};

}  // namespace tolvane::game
