#include "LayoutFields.h"

#include <cmath>

namespace tolvane {

void LayoutFaults::add(const std::string& path, const std::string& what) {
    if (message_.empty()) message_ = path + ": " + what;
}

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

LayoutFields::LayoutFields(const nlohmann::json& object, std::string path, LayoutFaults& faults)
    : object_(object), path_(std::move(path)), faults_(faults) {}

void LayoutFields::rejectUnknown(const std::vector<const char*>& common,
                                 const std::vector<const char*>& own) const {
    for (const auto& [key, unused] : object_.items()) {
        bool known = false;
        for (const char* name : common) known = known || key == name;
        for (const char* name : own) known = known || key == name;
        if (!known) {
            faults_.add(path_, "unknown field \"" + key + "\"");
            return;
        }
    }
}

void LayoutFields::require(const char* key) const {
    if (!has(key)) faults_.add(path_, "missing field \"" + std::string(key) + "\"");
}

void LayoutFields::fail(const std::string& what) const { faults_.add(path_, what); }

const nlohmann::json* LayoutFields::value(const char* key) const {
    auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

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
    const double number = v->get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        return fault(key, describeJson(*v) + " is out of range");
    }
    return static_cast<float>(number);
}

std::optional<int> LayoutFields::integer(const char* key, int min, int max) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) return fault(key, "expected an integer, got " + describeJson(*v));
    const int64_t number = v->get<int64_t>();
    if (number < min || number > max) return fault(key, describeJson(*v) + " is out of range");
    return static_cast<int>(number);
}

std::optional<Vec2> LayoutFields::pair(const char* key) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        return fault(key, "expected [number, number], got " + describeJson(*v));
    }
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Color3B> LayoutFields::color(const char* key) const {
    const nlohmann::json* v = value(key);
    if (!v) return std::nullopt;
    bool valid = v->is_array() && v->size() == 3;
    for (size_t i = 0; valid && i < 3; ++i) {
        valid = (*v)[i].is_number_integer() && (*v)[i].get<int64_t>() >= 0 && (*v)[i].get<int64_t>() <= 255;
    }
    if (!valid) return fault(key, "expected [r, g, b] of integers 0..255, got " + describeJson(*v));
    return Color3B{(*v)[0].get<uint8_t>(), (*v)[1].get<uint8_t>(), (*v)[2].get<uint8_t>()};
}

bool LayoutFields::numbers(const char* key, float* out, int count) const {
    const nlohmann::json* v = value(key);
    if (!v) return false;
    bool valid = v->is_array() && v->size() == static_cast<size_t>(count);
    for (int i = 0; valid && i < count; ++i) {
        valid = (*v)[i].is_number() && (*v)[i].get<double>() >= 0;
        if (valid) out[i] = (*v)[i].get<float>();
    }
    if (!valid) {
        fault(key, "expected " + std::to_string(count) + " non-negative numbers, got " + describeJson(*v));
    }
    return valid;
}

std::optional<int> LayoutFields::choice(const char* key, std::initializer_list<const char*> words) const {
    const auto word = text(key);
    if (!word) return std::nullopt;
    int index = 0;
    std::string allowed;
    for (const char* candidate : words) {
        if (*word == candidate) return index;
        allowed += (index++ ? ", \"" : "\"") + std::string(candidate) + "\"";
    }
    fault(key, "expected one of " + allowed + ", got \"" + *word + "\"");
    return std::nullopt;
}

}  // namespace tolvane
