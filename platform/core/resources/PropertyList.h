#pragma once
// XML property lists: the card atlas, the particle definitions and the
// string table are all read through here. Supported elements are dict, array,
// string, integer, real, true and false; anything else (data, date) is
// rejected with the file and the element path, because none of our content
// uses it and silently skipping it would hide a broken file. Reals must be
// finite ("nan", "inf" and overflowing exponents are refused), and dicts and
// arrays nest at most 256 levels, so a hostile file cannot run the reader
// off the stack.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class FileUtils;

class PlistValue {
public:
    enum class Kind { String, Integer, Real, Boolean, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;

    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);
    static PlistValue makeArray(Array items);
    static PlistValue makeDict(Dict entries);

    // The element kind this value was read from.
    Kind kind() const { return kind_; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }

    // The text of a string, or fallback for any other kind.
    const std::string& asString(const std::string& fallback = emptyString()) const;
    // An integer (a real within the int64 range is truncated), or fallback.
    int64_t asInteger(int64_t fallback = 0) const;
    // A real or an integer as double, or fallback.
    double asReal(double fallback = 0) const;
    // A boolean, or fallback.
    bool asBoolean(bool fallback = false) const;
    // The items of an array (empty for any other kind).
    const Array& items() const;
    // The entries of a dict (empty for any other kind).
    const Dict& entries() const;
    // The value under key in a dict, or null when absent or not a dict.
    const PlistValue* find(const std::string& key) const;

private:
    static const std::string& emptyString();

    Kind kind_ = Kind::String;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    Array items_;
    Dict entries_;
};

// Parses plist XML; on failure returns nothing and sets *error to "<where>: <what>" naming sourceName.
std::optional<PlistValue> parsePropertyList(std::string_view xml, const std::string& sourceName, std::string* error);
// Reads a property list named through the search paths; logs one line and returns nothing on failure.
std::optional<PlistValue> loadPropertyList(FileUtils& files, const std::string& name);
// The same list parsed once per file and shared (the game's strings, asked for every round): a file
// rewritten since (another write time or size) is read again. Null, as loadPropertyList logs, on failure.
std::shared_ptr<const PlistValue> sharedPropertyList(FileUtils& files, const std::string& name);

}  // namespace tolvane
