/*
 * Hands out texts by name from one lookup function shared by the whole process, or the caller's
 * built-in text while none is installed, then fills in placeholders on a copy.
 */
#include "ShownText.h"

#include <utility>

namespace tolvane {

namespace {

std::function<std::string(const std::string&)>& source() {
    static std::function<std::string(const std::string&)> installed;
    return installed;
}

}  // namespace

void setTextSource(std::function<std::string(const std::string& name)> lookup) { source() = std::move(lookup); }

std::string shownText(const std::string& name, std::string_view builtIn) {
    return source() ? source()(name) : std::string(builtIn);
}

std::string shownText(const std::string& name, std::string_view builtIn,
                      const std::map<std::string, std::string>& values) {
    return filledText(shownText(name, builtIn), values);
}

std::string filledText(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        // The search goes on behind the inserted value, so a value holding its own placeholder, n
        // = "{n}", cannot keep the loop replacing forever.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

}  // namespace tolvane
