#pragma once
// Texts the platform shows a player itself (the layouts' keyed texts, the
// stand-in services' panels and tips), by name, from whoever keeps the string
// tables: the game installs its lookup at launch and answers in the language
// it speaks, so a text asked for after a change of language is in the new one.
// Without a source each text is its built-in one (a layout's key shows as
// itself), so the platform and its tests stand alone.
//
// A text may hold placeholders, "{seconds}", for the numbers the code works
// out: each language puts them where its sentence wants them.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tolvane {

// Where shownText finds its texts from now on; an empty function removes the source.
void setTextSource(std::function<std::string(const std::string& name)> source);
// The source's text for name, or builtIn without a source.
std::string shownText(const std::string& name, std::string_view builtIn);
// shownText with each "{placeholder}" of values replaced by its value.
std::string shownText(const std::string& name, std::string_view builtIn,
                      const std::map<std::string, std::string>& values);
// text with each "{name}" of values replaced by its value (an unknown one is left as it is).
std::string filledText(std::string text, const std::map<std::string, std::string>& values);

}  // namespace tolvane
