#pragma once
// Typed reading of one JSON object of a layout file, with the JSON path of
// every value, for the layout loader. The first fault is kept (later reads
// answer their fallbacks) so the loader reports exactly one line per file.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "math/Geometry.h"

namespace tolvane {

class LayoutFaults {
public:
    // Records a fault at path unless one is already recorded.
    void add(const std::string& path, const std::string& what);
    bool any() const { return !message_.empty(); }
    // "<path>: <what>" of the first fault.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

class LayoutFields {
public:
    LayoutFields(const nlohmann::json& object, std::string path, LayoutFaults& faults);

    const std::string& path() const { return path_; }
    bool has(const char* key) const { return object_.contains(key); }
    // Reports the first key that is in neither list.
    void rejectUnknown(const std::vector<const char*>& common, const std::vector<const char*>& own) const;
    // Reports a missing key.
    void require(const char* key) const;
    // Reports a fault of the object as a whole.
    void fail(const std::string& what) const;
    // True once any fault of the file is recorded; builders then make nothing (no picture is looked up).
    bool faulty() const { return faults_.any(); }

    std::optional<std::string> text(const char* key) const;
    std::optional<bool> flag(const char* key) const;
    // A string naming a file of the content tree: an absolute or climbing path is a fault.
    std::optional<std::string> contentPath(const char* key) const;
    // A finite number in [min, max]; outside it (or NaN, or infinite) is a fault naming the range.
    std::optional<float> number(const char* key, float min, float max) const;
    // An integer in [min, max].
    std::optional<int> integer(const char* key, int min, int max) const;
    // [x, y], both finite and in [min, max].
    std::optional<Vec2> pair(const char* key, float min, float max) const;
    std::optional<Color3B> color(const char* key) const;
    // An array of exactly count finite numbers in [0, max].
    bool numbers(const char* key, float* out, int count, float max) const;
    // One of the given words; answers its index.
    std::optional<int> choice(const char* key, std::initializer_list<const char*> words) const;

private:
    const nlohmann::json* value(const char* key) const;
    std::nullopt_t fault(const char* key, const std::string& what) const;

    const nlohmann::json& object_;
    std::string path_;
    LayoutFaults& faults_;
};

// The JSON text of a value for messages, shortened when long.
std::string describeJson(const nlohmann::json& value);

}  // namespace tolvane
