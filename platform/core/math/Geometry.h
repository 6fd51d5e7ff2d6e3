#pragma once
// Plain value types of the 2D platform: points, sizes, rectangles and colours.
// Design units throughout, origin bottom-left, y up.
#include <cstdint>

namespace tolvane {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 l, Vec2 r) { return {l.x + r.x, l.y + r.y}; }
    friend Vec2 operator-(Vec2 l, Vec2 r) { return {l.x - r.x, l.y - r.y}; }
    friend Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
    friend bool operator==(Vec2 l, Vec2 r) = default;
};

struct Size {
    float width = 0;
    float height = 0;
    friend bool operator==(Size l, Size r) = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    // True when p lies inside, edges included.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect& l, const Rect& r) = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Color3B l, Color3B r) = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color4B l, Color4B r) = default;
};

}  // namespace tolvane
