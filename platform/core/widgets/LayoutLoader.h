#pragma once
// Builds node trees from layout files ("GameBegins.csb" and the others) in
// our JSON format, documented in docs/layout-format.md. A file with any
// fault (bad JSON, unknown type or field, wrong value type or range, missing
// required field) is rejected whole: one log line names the file and the
// JSON path of the first fault, and the caller gets null. Missing pictures
// are not faults of the layout; the nodes are built blank.
//
// Each file is parsed once: load() keeps the parsed document of every file
// that built whole and builds fresh nodes from it on later loads, parsing
// again only when the file was rewritten since (its time and size). Keeping
// built trees to clone instead was rejected: widgets hold callbacks and
// children of their own, and a clone of each kind would be a second builder.
//
// A text a player reads is named in the file by a key ("textKey" of a Text,
// "titleKey" of a Button) and taken from the text source (resources/ShownText.h)
// at every build, so
// one layout serves every language and a parse kept from before a language
// change builds in the new one. "text" and "title" stay for what is not
// language (digits, a placeholder the code overwrites); a node has one or the
// other, never both.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "scene/Node.h"

namespace tolvane {

class LayoutLoader {
public:
    // The tree of the layout file name (resolved through the search paths), or null (logged).
    static std::shared_ptr<Node> load(const std::string& name);
    // The tree of layout JSON text; sourceName is used in the log line. Null (logged) on a fault.
    static std::shared_ptr<Node> loadFromText(std::string_view json, const std::string& sourceName);
    // How many files load() keeps parsed.
    static std::size_t parsedFileCount();
    // Drops every kept parse (the next load of each file reads and parses it again).
    static void forgetParsedFiles();
};

// The first node named name in root's subtree (root included, depth first in order of addition), or null.
Node* findByName(Node* root, const std::string& name);

// Like findByName, but only a node of type T counts; null when the named node has another type.
template <typename T>
T* findByName(Node* root, const std::string& name) {
    return dynamic_cast<T*>(findByName(root, name));
}

}  // namespace tolvane
