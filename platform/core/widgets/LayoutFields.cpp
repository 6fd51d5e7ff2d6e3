/*
 * Reads typed values out of one JSON object and records what is wrong with them. Each reader looks
 * its key up, checks type and range, and returns the value or nothing; a fault goes to the shared
 * LayoutFaults with the object's path and usually the key. An absent key is not a fault to the
 * readers, so callers demand it with require() and tell absent from faulty by asking the fault
 * record.
 */
#include "LayoutFields.h"

#include <cmath>
#include <cstdio>

#include "resources/FileUtils.h"

namespace tolvane {

// Later faults are dropped, so the message names the first problem met in reading order.
void LayoutFaults::add(const std::string& path, const std::string& what) {
    if (message_.empty()) message_ = path + ": " + what;
}

namespace {

// A bound as it reads in a message: "0.01", "100000", "-2147483648".
std::string bound(double value) {
    char text[32];
    // Whole numbers are printed in full because %g keeps six digits and would show 2147483648 as
    // 2.14748e+09. The 1e15 limit keeps the text well within the buffer.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

std::string rangeText(double min, double max) { return "the allowed range is " + bound(min) + ".." + bound(max); }

// The value of a JSON number when it is finite and within [min, max].
std::optional<double> finiteIn(const nlohmann::json& value, double min, double max) {
    // The comparison is made in double, before callers narrow the number to float, so a value just
    // beyond a bound is not rounded into the range first.
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max) return std::nullopt;
    return number;
}

}  // namespace

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // A text of more than 40 bytes is cut to 37 plus three dots, so the result never exceeds 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Only references to the object and the fault record are kept, so both must outlive this reader;
// the path is its own copy.
LayoutFields::LayoutFields(const nlohmann::json& object, std::string path, LayoutFaults& faults)
    : object_(object), path_(std::move(path)), faults_(faults) {}

void LayoutFields::rejectUnknown(const std::vector<const char*>& common, const std::vector<const char*>& own) const {
    for (const auto& [key, unused] : object_.items()) {
        bool known = false;
        for (const char* name : common) known = known || key == name;
        for (const char* name : own) known = known || key == name;
        if (!known) {
            faults_.add(path_, "unknown field \"" + key + "\"");
            // One unknown key is enough, since the fault record would ignore any further ones.
            return;
        }
    }
}

void LayoutFields::require(const char* key) const {
    if (!has(key)) faults_.add(path_, "missing field \"" + std::string(key) + "\"");
}

void LayoutFields::fail(const std::string& what) const { faults_.add(path_, what); }

// Returns a pointer into the object, or null when the key is absent. A key holding JSON null is
// present, so the typed readers report it as a wrong type.
const nlohmann::json* LayoutFields::value(const char* key) const {
    auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

// Returns nullopt so that a reader of any optional type can record the fault and leave in one
// statement. With path "root" and key "size" the fault is placed at "root.size".
std::nullopt_t LayoutFields::fault(const char* key, const std::string& what) const {
    faults_.add(path_ + "." + key, what);
    return std::nullopt;
}

std::optional<std::string> LayoutFields::text(const char* key) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) return fault(key, "expected a string, got " + describeJson(*v));
    return v->get<std::string>();
}

std::optional<bool> LayoutFields::flag(const char* key) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) return fault(key, "expected true or false, got " + describeJson(*v));
    return v->get<bool>();
}

std::optional<float> LayoutFields::number(const char* key, float min, float max) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) return fault(key, "expected a number, got " + describeJson(*v));
    const auto number = finiteIn(*v, min, max);
    if (!number) return fault(key, describeJson(*v) + " is out of range; " + rangeText(min, max));
    return static_cast<float>(*number);
}

std::optional<int> LayoutFields::integer(const char* key, int min, int max) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    // A number written with a fraction, such as 3.0, is stored as floating point and is refused
    // here even though its value is whole.
    if (!v->is_number_integer()) return fault(key, "expected an integer, got " + describeJson(*v));
    // An unsigned number above the int64 range would wrap to a negative one.
    const bool tooLarge = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(max);
    const int64_t number = tooLarge ? int64_t{max} + 1 : v->get<int64_t>();
    if (number < min || number > max) {
        return fault(key, describeJson(*v) + " is out of range; " + rangeText(min, max));
    }
    return static_cast<int>(number);
}

std::optional<Vec2> LayoutFields::pair(const char* key, float min, float max) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    // The array and size tests come first, so elements 0 and 1 are only touched when they exist.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        return fault(key, "expected [number, number], got " + describeJson(*v));
    }
    const auto x = finiteIn((*v)[0], min, max);
    const auto y = finiteIn((*v)[1], min, max);
    if (!x || !y) return fault(key, describeJson(*v) + " is out of range; " + rangeText(min, max) + " for each");
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::optional<Color3B> LayoutFields::color(const char* key) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    bool valid = v->is_array() && v->size() == 3;
    for (size_t i = 0; valid && i < 3; ++i) {
        // An unsigned value above the int64 range converts to a negative one and fails the test
        // against 0, so no oversized number passes as a colour part.
        valid = (*v)[i].is_number_integer() && (*v)[i].get<int64_t>() >= 0 && (*v)[i].get<int64_t>() <= 255;
    }
    if (!valid) return fault(key, "expected [r, g, b] of integers 0..255, got " + describeJson(*v));
    return Color3B{(*v)[0].get<uint8_t>(), (*v)[1].get<uint8_t>(), (*v)[2].get<uint8_t>()};
}

// Returns false both for an absent key, which records nothing, and for a fault. Elements are
// written as they are checked, so on a fault out may hold the leading values: [1, 2, -3, 4] stores
// 1 and 2 first. Callers should use out only after true.
bool LayoutFields::numbers(const char* key, float* out, int count, float max) const {
    const nlohmann::json* v = value(key);
    if (!v) return false;
    bool valid = v->is_array() && v->size() == static_cast<size_t>(count);
    for (int i = 0; valid && i < count; ++i) {
        const auto number = finiteIn((*v)[i], 0, max);
        valid = number.has_value();
        if (valid) out[i] = static_cast<float>(*number);
    }
    if (!valid) {
        fault(key, "expected " + std::to_string(count) + " numbers in the range 0.." + bound(max) + ", got " +
                       describeJson(*v));
    }
    return valid;
}

std::optional<std::string> LayoutFields::contentPath(const char* key) const {
    auto name = text(key);
    if (!name) return std::nullopt;
    // A null result means the path is acceptable; otherwise it is the wording of the fault. That
    // local name hides the member fault(), hence the direct call to faults_.
    if (const char* fault = contentPathFault(*name)) {
        faults_.add(path_ + "." + key, describeJson(*name) + " " + fault);
        return std::nullopt;
    }
    return name;
}

std::optional<int> LayoutFields::choice(const char* key, std::initializer_list<const char*> words) const {
    const auto word = text(key);
    if (!word) return std::nullopt;
    int index = 0;
    std::string allowed;
    for (const char* candidate : words) {
        if (*word == candidate) return index;
        // The index also tells whether a separator is needed: the first word gets only its opening
        // quote, later ones a comma before it. Words a and b, both unmatched, give "a", "b".
        allowed += (index++ ? ", \"" : "\"") + std::string(candidate) + "\"";
    }
    fault(key, "expected one of " + allowed + ", got \"" + *word + "\"");
    return std::nullopt;
}

}  // namespace tolvane
