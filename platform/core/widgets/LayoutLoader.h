#pragma once
// Builds node trees from layout files ("GameBegins.csb" and the others) in
// our JSON format, documented in docs/layout-format.md. A file with any
// fault (bad JSON, unknown type or field, wrong value type or range, missing
// required field) is rejected whole: one log line names the file and the
// JSON path of the first fault, and the caller gets null. Missing pictures
// are not faults of the layout; the nodes are built blank.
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
};

// The first node named name in root's subtree (root included, depth first in order of addition), or null.
Node* findByName(Node* root, const std::string& name);

// Like findByName, but only a node of type T counts; null when the named node has another type.
template <typename T>
T* findByName(Node* root, const std::string& name) {
    return dynamic_cast<T*>(findByName(root, name));
}

}  // namespace tolvane
