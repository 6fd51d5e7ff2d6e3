/*
 * Converts between a set's alias list as text and the map the lookup uses. The parser takes one
 * line at a time and carries on past a bad one, so a typo costs a single entry. The writer puts
 * comment lines first, which the parser skips, then the entries in the map's name order.
 */
#include "PictureAliases.h"

#include "FileUtils.h"

namespace tolvane {

namespace {
// Why a line cannot be an entry, or null when it can; *name and *original receive its two sides.
const char* splitEntry(const std::string& line, std::string* name, std::string* original) {
    // The first tab divides the line; a further tab would belong to the original's name.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return "has no tab between the name and its original";
    *name = line.substr(0, tab);
    *original = line.substr(tab + 1);
    if (name->empty() || original->empty()) return "has an empty name or original";
    if (contentPathFault(*name) || contentPathFault(*original)) return "names a path outside the set";
    if (*name == *original) return "names a picture as its own original";
    return nullptr;
}
}  // namespace

PictureAliases parsePictureAliases(const std::string& text, std::vector<std::string>* faults) {
    PictureAliases aliases;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // For a last line without a newline, end is the text's size, so start lands past it and
        // the loop ends.
        start = end + 1;
        // Comments and blank lines are counted too, so the number in a fault matches the line in
        // the file.
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::string name, original;
        const char* fault = splitEntry(line, &name, &original);
        // emplace leaves an existing entry alone, so the first line for a name wins and the repeat
        // is reported.
        if (!fault && !aliases.emplace(name, original).second) fault = "lists a name a second time";
        if (fault && faults) faults->push_back("line " + std::to_string(lineNumber) + " " + fault);
    }
    return aliases;
}

std::string formatPictureAliases(const PictureAliases& aliases, int scale) {
    std::string text = "# Pictures of the " + std::to_string(scale) +
                       "x set shipped once: NAME<TAB>ORIGINAL, both relative to the set's root;\n"
                       "# the lookup opens ORIGINAL when NAME is asked for.\n";
    for (const auto& [name, original] : aliases) text += name + "\t" + original + "\n";
    return text;
}

}  // namespace tolvane
