/*
 * Parses property-list XML into a tree of PlistValue, in which a value uses the field of its own
 * kind and the others keep their defaults. parsePropertyList has pugixml build the document and
 * hands the first element under plist to a PlistParser, which recurses through dicts and arrays
 * and stops at the first fault. loadPropertyList puts file lookup and logging around that, and
 * sharedPropertyList adds a cache keyed by path and file stamp. Accessors answer a kind mismatch
 * with a fallback, an empty container or null.
 */
#include "PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "FileStamp.h"
#include "FileUtils.h"
#include "base/Log.h"

namespace tolvane {

PlistValue PlistValue::makeString(std::string text) {
    PlistValue value;
    value.kind_ = Kind::String;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeInteger(int64_t number) {
    PlistValue value;
    value.kind_ = Kind::Integer;
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::makeReal(double number) {
    PlistValue value;
    value.kind_ = Kind::Real;
    value.real_ = number;
    return value;
}

PlistValue PlistValue::makeBoolean(bool flag) {
    PlistValue value;
    value.kind_ = Kind::Boolean;
    value.boolean_ = flag;
    return value;
}

PlistValue PlistValue::makeArray(Array items) {
    PlistValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::move(items);
    return value;
}

PlistValue PlistValue::makeDict(Dict entries) {
    PlistValue value;
    value.kind_ = Kind::Dict;
    value.entries_ = std::move(entries);
    return value;
}

// The default fallback of asString is returned by reference, so it has to outlive the call; a
// static does.
const std::string& PlistValue::emptyString() {
    static const std::string empty;
    return empty;
}

const std::string& PlistValue::asString(const std::string& fallback) const {
    return kind_ == Kind::String ? text_ : fallback;
}

// A real is cut toward zero: 2.9 gives 2 and -2.9 gives -2. NaN fails both comparisons and gives
// the fallback.
int64_t PlistValue::asInteger(int64_t fallback) const {
    if (kind_ == Kind::Integer) return integer_;
    // Only a real that an int64 can hold converts; beyond it the conversion is undefined.
    if (kind_ == Kind::Real && real_ > -9.2e18 && real_ < 9.2e18) return static_cast<int64_t>(real_);
    return fallback;
}

double PlistValue::asReal(double fallback) const {
    if (kind_ == Kind::Real) return real_;
    if (kind_ == Kind::Integer) return static_cast<double>(integer_);
    return fallback;
}

bool PlistValue::asBoolean(bool fallback) const { return kind_ == Kind::Boolean ? boolean_ : fallback; }

const PlistValue::Array& PlistValue::items() const {
    static const Array none;
    return kind_ == Kind::Array ? items_ : none;
}

const PlistValue::Dict& PlistValue::entries() const {
    static const Dict none;
    return kind_ == Kind::Dict ? entries_ : none;
}

// The pointer reaches into this value's own map, so it must not be used after the value is
// destroyed or assigned over.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind_ != Kind::Dict) return nullptr;
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

namespace {

// Our deepest file (the atlas) nests three levels; a limit far above any real
// file keeps a hostile one from running the recursive walk off the stack.
constexpr int kMaxPlistDepth = 256;

// A key as it appears in an element path: long keys are cut, so a hostile
// file with huge keys cannot blow up every nested path it is part of.
std::string pathKey(const std::string& key) { return key.size() > 40 ? key.substr(0, 37) + "..." : key; }

// Walks the XML tree; the first fault stops the walk and is kept with the
// element path where it was found.
class PlistParser {
public:
    // The top element has depth 1 and each container passes depth + 1 to its children, so a
    // container at 256 is read and one at 257 is refused. The test comes before the recursion, and
    // plain values are not held to it because they end the descent.
    std::optional<PlistValue> parseElement(const pugi::xml_node& node, const std::string& where, int depth = 1) {
        const std::string tag = node.name();
        if ((tag == "dict" || tag == "array") && depth > kMaxPlistDepth) {
            return fail(where, "nested deeper than " + std::to_string(kMaxPlistDepth) + " levels");
        }
        if (tag == "dict") return parseDict(node, where, depth);
        if (tag == "array") return parseArray(node, where, depth);
        if (tag == "string") return PlistValue::makeString(node.text().get());
        if (tag == "integer") return parseInteger(node, where);
        if (tag == "real") return parseReal(node, where);
        if (tag == "true") return PlistValue::makeBoolean(true);
        if (tag == "false") return PlistValue::makeBoolean(false);
        return fail(where, "unsupported element <" + tag + ">");
    }

    std::string error;

private:
    std::nullopt_t fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return std::nullopt;
    }

    // Keys and values alternate as sibling elements; nextElement steps over comments and other
    // non-elements between them. For a key a followed by an integer 1, one pass of the loop reads
    // the key, moves to the integer, parses it and moves past it.
    std::optional<PlistValue> parseDict(const pugi::xml_node& node, const std::string& where, int depth) {
        PlistValue::Dict entries;
        auto child = node.children().begin();
        const auto end = node.children().end();
        auto nextElement = [&]() {
            while (child != end && child->type() != pugi::node_element) ++child;
        };
        for (nextElement(); child != end; nextElement()) {
            if (std::string(child->name()) != "key") {
                return fail(where, "expected <key>, found <" + std::string(child->name()) + ">");
            }
            const std::string key = child->text().get();
            ++child;
            nextElement();
            if (child == end) return fail(where, "key \"" + key + "\" has no value");
            // Under /plist, key frames and then key ace give the path /plist/frames/ace. Only the
            // path uses the cut key; the entry keeps the whole one.
            auto value = parseElement(*child, where + "/" + pathKey(key), depth + 1);
            if (!value) return std::nullopt;
            // A repeated key is not a fault: the later value replaces the earlier.
            entries.insert_or_assign(key, std::move(*value));
            ++child;
        }
        return PlistValue::makeDict(std::move(entries));
    }

    std::optional<PlistValue> parseArray(const pugi::xml_node& node, const std::string& where, int depth) {
        PlistValue::Array items;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // The index counts the items kept so far, so a comment between elements does not shift
            // it: the third element is reported as [2].
            auto value = parseElement(child, where + "[" + std::to_string(items.size()) + "]", depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
        return PlistValue::makeArray(std::move(items));
    }

    std::optional<PlistValue> parseInteger(const pugi::xml_node& node, const std::string& where) {
        const std::string text = node.text().get();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
        // refuse a good number.
        errno = 0;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used up: 12px stops at p and is refused. Empty text needs its own
        // test, since there end already points at the terminator.
        if (text.empty() || *end != '\0' || errno == ERANGE) {
            return fail(where, "bad integer \"" + text + "\"");
        }
        return PlistValue::makeInteger(number);
    }

    std::optional<PlistValue> parseReal(const pugi::xml_node& node, const std::string& where) {
        const std::string text = node.text().get();
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail(where, "bad real \"" + text + "\"");
        // "nan", "inf" and overflowing exponents would pass every later range check.
        if (!std::isfinite(number)) return fail(where, "real \"" + text + "\" is not a finite number");
        return PlistValue::makeReal(number);
    }
};

}  // namespace

std::optional<PlistValue> parsePropertyList(std::string_view xml, const std::string& sourceName, std::string* error) {
    auto report = [&](const std::string& what) {
        if (error) *error = sourceName + ": " + what;
        return std::nullopt;
    };
    pugi::xml_document document;
    // load_buffer parses a private copy, so xml need not outlive the call; the values built below
    // copy their text out before document is destroyed.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return report("malformed XML at byte " + std::to_string(parsed.offset) + ": " + parsed.description());
    }
    const pugi::xml_node plist = document.child("plist");
    if (!plist) return report("no <plist> root element");
    const pugi::xml_node top =
        plist.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    if (!top) return report("empty <plist>");

    PlistParser parser;
    auto value = parser.parseElement(top, "/plist");
    if (!value) return report(parser.error);
    return value;
}

std::optional<PlistValue> loadPropertyList(FileUtils& files, const std::string& name) {
    const std::string path = files.resolve(name);
    if (path.empty()) return std::nullopt;
    const auto text = files.readText(path);
    if (!text) return std::nullopt;
    std::string error;
    auto value = parsePropertyList(*text, path, &error);
    if (!value) logWarning("property list " + error);
    return value;
}

std::shared_ptr<const PlistValue> sharedPropertyList(FileUtils& files, const std::string& name) {
    static StampedCache<PlistValue> parsed;
    const std::string path = files.resolve(name);
    if (path.empty()) return nullptr;
    // The stamp is taken before the file is read. If the file changes in between, the new content
    // is kept under the old stamp and the next call reads it again; a stamp taken afterwards could
    // file old content as current.
    const std::optional<FileStamp> stamp = stampOf(path);
    if (auto kept = parsed.find(path, stamp)) return kept;
    auto value = loadPropertyList(files, name);
    // A failure is not kept, so the next call tries the file again.
    if (!value) return nullptr;
    auto shared = std::make_shared<const PlistValue>(std::move(*value));
    parsed.keep(path, stamp, shared);
    return shared;
}

}  // namespace tolvane
