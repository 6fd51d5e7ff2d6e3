/*
 * Turns layout JSON into a tree of nodes, or into null and one log line. Text passes a
 * bracket-depth scan, the JSON parser and a check of its top level; then buildNode walks down from
 * "root", picks a builder by the "type" of each node, applies the common fields and adds the
 * children. One LayoutFaults travels by reference through all these steps: they may go on reading
 * after a fault, but the result is dropped at the next check. Loading by file name also keeps
 * parsed documents by path and stamp, while loading from text goes straight through the same parse
 * and build.
 */
#include "LayoutLoader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/Log.h"
#include "resources/FileStamp.h"
#include "resources/FileUtils.h"
#include "resources/ShownText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutFields.h"
#include "widgets/LoadingBar.h"
#include "widgets/NineSliceSprite.h"
#include "widgets/Panel.h"
#include "widgets/Slider.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

namespace tolvane {
namespace {

using nlohmann::json;

// Compared as a whole string, so "tolvane-layout/2" would be a fault and not a newer dialect read
// as well as possible.
constexpr const char* kFormat = "tolvane-layout/1";

// Ranges of the numeric fields, each far beyond what a screen needs and tight
// enough that a typo or a hostile value cannot reach the renderer as an
// overflow, a zero-size transform or a picture of a billion pixels.
constexpr float kMaxExtent = 100000;  // positions and sizes, design units (the design area is ~1280 wide)
constexpr float kMaxAnchor = 10;      // anchors are fractions of the size; a little outside 0..1 is fine
constexpr float kMinScale = 0.01f;    // zero would make the node's transform singular (no touches)
constexpr float kMaxScale = 100;
constexpr float kMaxRotation = 360;   // degrees, one full turn either way
constexpr float kMaxFontSize = 1000;  // design units
constexpr float kMaxPixels = 16384;   // rect, capInsets and atlas cells: the largest texture side
constexpr int kMaxZOrder = 100000;
// The largest 32-bit signed value, so in effect a tag is bounded only from below.
constexpr int kMaxTag = 2147483647;
// Our layouts nest three levels; the node builder recurses once per level.
constexpr int kMaxNodeDepth = 100;
// JSON nesting checked before parsing, so a hostile file cannot exhaust the
// stack of anything that walks the document (two levels per node: object, children).
constexpr int kMaxJsonDepth = 2 * kMaxNodeDepth + 8;
// The shipped layouts are a few kilobytes; a file past this is not a layout, and is not read into memory.
constexpr uintmax_t kMaxLayoutBytes = 16 * 1024 * 1024;

// The byte where the brackets of text first nest deeper than limit, or nothing.
std::optional<size_t> tooDeepAt(std::string_view text, int limit) {
    // Counts opening and closing brackets alike without matching their kinds, because the parser
    // that runs next rejects a mismatch. With limit 2, "[[[" answers 2, the index of the third
    // bracket.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets in the rest
            // of it stay uncounted. A backslash as the last byte moves i past the end, which the
            // loop condition handles.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The text of field plain or, by its key, of field keyed (checked: one of them at most); "" for neither.
std::string textOrKeyed(const LayoutFields& f, const char* plain, const char* keyed) {
    // Tested on presence, not value, so an empty plain text beside a key is a fault too.
    if (f.has(plain) && f.has(keyed)) {
        f.fail(std::string("has both \"") + plain + "\" and \"" + keyed + "\"");
        return {};
    }
    if (const auto key = f.text(keyed)) {
        // The fault does not stop the lookup on the next line; the builders that call this check
        // faulty() before they create anything, so the text is dropped.
        if (key->empty()) f.fail(std::string("\"") + keyed + "\" is empty");
        return shownText(*key, *key);
    }
    return f.text(plain).value_or("");
}

// Fields every node may carry, whatever its type.
const std::vector<const char*> kCommonFields = {"type",    "name",   "tag",    "position", "anchor",  "size",
                                                "scale",   "scaleX", "scaleY", "rotation", "opacity", "color",
                                                "visible", "flipX",  "flipY",  "zOrder",   "children"};

// What the loader needs to know of one node type. fields lists the names allowed besides
// kCommonFields, and build is called only while no fault is recorded.
struct TypeBuilder {
    std::vector<const char*> fields;
    std::function<std::shared_ptr<Node>(const LayoutFields&)> build;
};

std::shared_ptr<Node> buildSprite(const LayoutFields& f) {
    const auto image = f.contentPath("image");
    const auto frame = f.text("frame");
    // Equal means both or neither. A faulty "image" path also reads as absent and can end here,
    // but then the fault already recorded is the one kept.
    if (image.has_value() == frame.has_value()) {
        f.fail("needs exactly one of \"image\" and \"frame\"");
        return nullptr;
    }
    if (frame) {
        if (f.has("rect")) f.fail("\"rect\" is only allowed with \"image\"");
        return f.faulty() ? nullptr : Sprite::createWithFrameName(*frame);
    }
    // Left uninitialised: it is read only on the last line, which is reached only when "rect" is
    // present and numbers() filled all four values.
    float rect[4];
    if (f.has("rect") && !f.numbers("rect", rect, 4, kMaxPixels)) return nullptr;
    if (f.faulty()) return nullptr;
    if (!f.has("rect")) return Sprite::create(*image);
    return Sprite::create(*image, {rect[0], rect[1], rect[2], rect[3]});
}

// A sprite with cap insets: the picture stretched to the node's size in nine parts. It is not a Sprite
// (it shows no animation frames), so the code finds it as a plain node.
std::shared_ptr<Node> buildStretchedSprite(const LayoutFields& f) {
    if (f.has("rect")) f.fail("\"rect\" is not allowed with \"capInsets\"");
    const auto image = f.contentPath("image");
    const auto frame = f.text("frame");
    if (image.has_value() == frame.has_value()) f.fail("needs exactly one of \"image\" and \"frame\"");
    float caps[4];
    // Gathers the checks above in one exit. Past this line caps is filled and exactly one of image
    // and frame has a value, which the dereferences below rely on.
    if (!f.numbers("capInsets", caps, 4, kMaxPixels) || f.faulty()) return nullptr;
    const CapInsets insets{caps[0], caps[1], caps[2], caps[3]};
    if (frame) return NineSliceSprite::createWithFrame(frameNamed(*frame), insets);
    return NineSliceSprite::create(*image, insets);
}

// The mere presence of "capInsets" decides, so a malformed value still goes to the stretched
// builder and is reported there.
std::shared_ptr<Node> buildSpriteOrStretched(const LayoutFields& f) {
    return f.has("capInsets") ? buildStretchedSprite(f) : buildSprite(f);
}

std::shared_ptr<Node> buildPanel(const LayoutFields& f) {
    PanelDef def;
    def.backgroundColor = f.color("backgroundColor").value_or(def.backgroundColor);
    // Without the field the opacity is 0, so a "backgroundColor" alone is passed on with a fully
    // transparent background. The range 0 to 255 keeps the cast from losing anything.
    def.backgroundOpacity = static_cast<uint8_t>(f.integer("backgroundOpacity", 0, 255).value_or(0));
    def.touchEnabled = f.flag("touchEnabled").value_or(false);
    // No check of faulty() here: buildNode looks at the faults after every build and drops the
    // panel if a field was bad.
    return Panel::create(def);
}

std::shared_ptr<Node> buildButton(const LayoutFields& f) {
    // Records a missing field but does not return. The "" put in its place below never reaches
    // Button::create, because the last line checks faulty().
    f.require("normal");
    ButtonDef def;
    def.normal = f.contentPath("normal").value_or("");
    def.pressed = f.contentPath("pressed").value_or("");
    def.disabled = f.contentPath("disabled").value_or("");
    float caps[4];
    if (f.has("capInsets") && f.numbers("capInsets", caps, 4, kMaxPixels)) {
        def.capInsets = CapInsets{caps[0], caps[1], caps[2], caps[3]};
    }
    // "size" is a common field, yet it is read here as well so that the button is created at that
    // size instead of its picture's. applyCommon later sets the same size again.
    if (const auto size = f.pair("size", 0, kMaxExtent)) def.size = Size{size->x, size->y};
    def.title = textOrKeyed(f, "title", "titleKey");
    def.titleFont = f.contentPath("titleFont").value_or(def.titleFont);
    def.titleSize = f.number("titleSize", 1, kMaxFontSize).value_or(def.titleSize);
    def.titleColor = f.color("titleColor").value_or(def.titleColor);
    // The pressed face grows to 1 + zoomScale, so the range runs from -1 (scale 0) to 10 (scale
    // 11).
    def.zoomScale = f.number("zoomScale", -1, 10).value_or(def.zoomScale);
    def.enabled = f.flag("enabled").value_or(true);
    return f.faulty() ? nullptr : Button::create(def);
}

std::shared_ptr<Node> buildText(const LayoutFields& f) {
    LabelDef def;
    def.text = textOrKeyed(f, "text", "textKey");
    def.font = f.contentPath("font").value_or(def.font);
    def.fontSize = f.number("fontSize", 1, kMaxFontSize).value_or(def.fontSize);
    def.maxWidth = f.number("maxWidth", 0, kMaxExtent).value_or(0);
    // The index of the word becomes the enum value, so the words must stay in the order of
    // TextAlign. An absent field gives 0, left.
    def.align = static_cast<TextAlign>(f.choice("align", {"left", "center", "right"}).value_or(0));
    def.color = f.color("color").value_or(def.color);
    return f.faulty() ? nullptr : Label::create(def);
}

std::shared_ptr<Node> buildTextAtlas(const LayoutFields& f) {
    for (const char* key : {"charMap", "itemWidth", "itemHeight"}) f.require(key);
    TextAtlasDef def;
    def.text = f.text("text").value_or("");
    def.charMap = f.contentPath("charMap").value_or("");
    // The fallback 1 only fills the def: the field is required, so when it is absent a fault is
    // recorded and nothing is created.
    def.itemWidth = f.integer("itemWidth", 1, static_cast<int>(kMaxPixels)).value_or(1);
    def.itemHeight = f.integer("itemHeight", 1, static_cast<int>(kMaxPixels)).value_or(1);
    const std::string start = f.text("startChar").value_or("0");
    // size() counts bytes, so a character that takes several bytes in UTF-8, such as "é" with two,
    // is a fault as well.
    if (start.size() != 1) f.fail("\"startChar\" must be exactly one character");
    def.startChar = start.empty() ? '0' : start[0];
    return f.faulty() ? nullptr : TextAtlas::create(def);
}

std::shared_ptr<Node> buildSlider(const LayoutFields& f) {
    f.require("bar");
    f.require("ball");
    SliderDef def;
    def.bar = f.contentPath("bar").value_or("");
    // The only optional picture of the slider; "" stands for none given.
    def.progressBar = f.contentPath("progressBar").value_or("");
    def.ball = f.contentPath("ball").value_or("");
    def.percent = f.integer("percent", 0, 100).value_or(0);
    return f.faulty() ? nullptr : Slider::create(def);
}

std::shared_ptr<Node> buildLoadingBar(const LayoutFields& f) {
    f.require("image");
    const auto direction = f.choice("direction", {"left", "right"}).value_or(0);
    const std::string image = f.contentPath("image").value_or("");
    // A bar without "percent" starts full. Unlike the slider's, this percent may have a fraction.
    const float percent = f.number("percent", 0, 100).value_or(100);
    if (f.faulty()) return nullptr;
    return LoadingBar::create(image, percent, direction == 0 ? BarDirection::Left : BarDirection::Right);
}

// The table is made on the first call and shared by all later ones. To add a type, list each field
// its builder reads that is not common: a name left out is rejected as unknown before the builder
// runs.
const std::map<std::string, TypeBuilder>& builders() {
    static const std::map<std::string, TypeBuilder> table{
        {"Node", {{}, [](const LayoutFields&) { return Node::create(); }}},
        {"Panel", {{"backgroundColor", "backgroundOpacity", "touchEnabled"}, buildPanel}},
        {"Sprite", {{"image", "frame", "rect", "capInsets"}, buildSpriteOrStretched}},
        {"ImageView", {{"image", "frame", "rect", "capInsets"}, buildSpriteOrStretched}},
        {"Button",
         {{"normal", "pressed", "disabled", "capInsets", "title", "titleKey", "titleFont", "titleSize", "titleColor",
           "zoomScale", "enabled"},
          buildButton}},
        {"Text", {{"text", "textKey", "font", "fontSize", "align", "maxWidth"}, buildText}},
        {"TextAtlas", {{"text", "charMap", "itemWidth", "itemHeight", "startChar"}, buildTextAtlas}},
        {"Slider", {{"bar", "progressBar", "ball", "percent"}, buildSlider}},
        {"LoadingBar", {{"image", "percent", "direction"}, buildLoadingBar}},
    };
    return table;
}

// The common fields, all read (and checked) before the node is built.
struct CommonFields {
    std::string name;
    int tag = Node::kNoTag;
    // Empty means the field was absent, and applyCommon then leaves what the builder set, such as
    // a size taken from the picture.
    std::optional<Vec2> size, anchor, position;
    std::optional<float> scale, scaleX, scaleY, rotation;
    std::optional<int> opacity;
    std::optional<Color3B> color;
    std::optional<bool> visible, flipX, flipY;
};

// Reads on after a bad field; as the first fault is kept, the order of these reads decides which
// of several is reported.
CommonFields readCommon(const LayoutFields& f) {
    CommonFields c;
    c.name = f.text("name").value_or("");
    c.tag = f.integer("tag", -1, kMaxTag).value_or(Node::kNoTag);
    c.size = f.pair("size", 0, kMaxExtent);
    c.anchor = f.pair("anchor", -kMaxAnchor, kMaxAnchor);
    c.position = f.pair("position", -kMaxExtent, kMaxExtent);
    c.scale = f.number("scale", kMinScale, kMaxScale);
    c.scaleX = f.number("scaleX", kMinScale, kMaxScale);
    c.scaleY = f.number("scaleY", kMinScale, kMaxScale);
    c.rotation = f.number("rotation", -kMaxRotation, kMaxRotation);
    c.opacity = f.integer("opacity", 0, 255);
    c.color = f.color("color");
    c.visible = f.flag("visible");
    c.flipX = f.flag("flipX");
    c.flipY = f.flag("flipY");
    // Read only for its check, with the result dropped. This way a bad "zOrder" on the root is a
    // fault too, although no parent applies it.
    f.integer("zOrder", -kMaxZOrder, kMaxZOrder);  // applied by the parent when it adds the node
    return c;
}

void applyCommon(Node& node, const CommonFields& c) {
    // Name and tag are set even when absent, to "" and Node::kNoTag.
    node.setName(c.name);
    node.setTag(c.tag);
    if (c.size) node.setContentSize({c.size->x, c.size->y});
    if (c.anchor) node.setAnchorPoint(*c.anchor);
    if (c.position) node.setPosition(*c.position);
    // The common scale goes first so that a single axis can override it: "scale" 2 with "scaleX" 3
    // ends as 3 across and 2 up.
    if (c.scale) node.setScale(*c.scale);
    if (c.scaleX) node.setScaleX(*c.scaleX);
    if (c.scaleY) node.setScaleY(*c.scaleY);
    if (c.rotation) node.setRotation(*c.rotation);
    if (c.opacity) node.setOpacity(static_cast<uint8_t>(*c.opacity));
    if (c.color) node.setColor(*c.color);
    if (c.visible) node.setVisible(*c.visible);
    if (c.flipX) node.setFlippedX(*c.flipX);
    if (c.flipY) node.setFlippedY(*c.flipY);
}

// Builds one node and, by calling itself, its subtree. Each null it returns goes with a recorded
// fault, so callers need only stop and the fault explains why.
std::shared_ptr<Node> buildNode(const json& value, const std::string& path, LayoutFaults& faults, int depth) {
    // The root has depth 1, so level 100 is built and level 101 is a fault. A node at depth d
    // opens bracket 2 * d of the document, so level 101 is bracket 202, still within the 208
    // allowed before parsing, and the message can name the node's path.
    if (depth > kMaxNodeDepth) {
        faults.add(path, "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        return nullptr;
    }
    if (!value.is_object()) {
        faults.add(path, "expected a node object, got " + describeJson(value));
        return nullptr;
    }
    const LayoutFields f(value, path, faults);
    f.require("type");
    const std::string type = f.text("type").value_or("");
    const auto builder = builders().find(type);
    if (builder == builders().end()) {
        // A missing "type" was already reported by require(), so only a type that is present is
        // called unknown.
        if (f.has("type")) faults.add(path + ".type", "unknown type \"" + type + "\"");
        return nullptr;
    }
    f.rejectUnknown(kCommonFields, builder->second.fields);
    const CommonFields common = readCommon(f);
    // Skipped once there is a fault, so a bad common field stops the node before any picture is
    // looked up.
    std::shared_ptr<Node> node = faults.any() ? nullptr : builder->second.build(f);
    if (faults.any() || !node) {
        // Gives a builder that returned null without a fault a message of its own. If a fault is
        // already recorded, this call changes nothing.
        faults.add(path, "cannot build the " + type);
        return nullptr;
    }
    // After the build, so that the file's size and colour replace those the widget chose for
    // itself.
    applyCommon(*node, common);

    if (const auto children = value.find("children"); children != value.end()) {
        if (!children->is_array()) {
            faults.add(path + ".children", "expected an array of nodes, got " + describeJson(*children));
            return nullptr;
        }
        for (size_t i = 0; i < children->size() && !faults.any(); ++i) {
            const std::string childPath = path + ".children[" + std::to_string(i) + "]";
            const json& childValue = (*children)[i];
            auto child = buildNode(childValue, childPath, faults, depth + 1);
            if (!child) break;
            const int z =
                LayoutFields(childValue, childPath, faults).integer("zOrder", -kMaxZOrder, kMaxZOrder).value_or(0);
            // Taken before the call below: the order in which arguments are evaluated is
            // unspecified, so child could already be moved from when tag() is called.
            const int tag = child->tag();
            node->addChild(std::move(child), z, tag);
        }
    }
    // A fault in any child drops the whole subtree, and each level above does the same.
    return faults.any() ? nullptr : node;
}

}  // namespace

namespace {

// The document of layout text, checked at its top level; null with the fault in faults.
std::shared_ptr<const json> parseDocument(std::string_view text, LayoutFaults& faults) {
    auto document = std::make_shared<json>();
    // Must come before json::parse, since the limit is there to keep deep nesting away from
    // everything that walks the document.
    if (const auto at = tooDeepAt(text, kMaxJsonDepth)) {
        faults.add("$",
                   "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " + std::to_string(*at));
        return nullptr;
    }
    // parse_error derives from json::exception, so its handler stands first; the other way round
    // the byte position would be lost.
    try {
        *document = json::parse(text);
    } catch (const json::parse_error& error) {
        faults.add("$", "invalid JSON at byte " + std::to_string(error.byte));
    } catch (const json::exception& error) {
        faults.add("$", std::string("invalid JSON: ") + error.what());
    }
    if (faults.any()) return nullptr;
    if (!document->is_object()) {
        faults.add("$", "expected an object");
        return nullptr;
    }
    const LayoutFields top(*document, "$", faults);
    top.rejectUnknown({"format", "root"}, {});
    top.require("format");
    const auto format = top.text("format");
    // An absent or non-string "format" has been reported by now and is passed over here.
    if (format && *format != kFormat) {
        faults.add("$.format", "expected \"" + std::string(kFormat) + "\", got \"" + *format + "\"");
    }
    top.require("root");
    return faults.any() ? nullptr : document;
}

// A fresh tree of a parsed document; null (logged) on a fault.
std::shared_ptr<Node> buildTree(const std::shared_ptr<const json>& document, LayoutFaults& faults,
                                const std::string& sourceName) {
    std::shared_ptr<Node> root;
    // Indexing a const json with a missing key is undefined, so this relies on parseDocument
    // having required "root". A null document arrives with its fault already in faults.
    if (document) root = buildNode((*document)["root"], "$.root", faults, 1);
    if (faults.any()) {
        // Both ways of loading end here, which gives one log line per rejected layout.
        logWarning("layout " + sourceName + ": " + faults.message());
        return nullptr;
    }
    return root;
}

// Each layout file's parse with what the file was then: a file rewritten since is parsed again.
StampedCache<json>& parsedLayouts() {
    // One cache for the whole program, shared by load(), parsedFileCount() and
    // forgetParsedFiles().
    static StampedCache<json> cache;
    return cache;
}

}  // namespace

std::shared_ptr<Node> LayoutLoader::load(const std::string& name) {
    FileUtils& files = FileUtils::shared();
    const std::string path = files.resolve(name);
    if (path.empty()) return nullptr;
    // Taken before the text is read. If the file is rewritten in between, the new text is kept
    // under the old stamp, and the next load finds a different stamp and parses again.
    const std::optional<FileStamp> stamp = stampOf(path);
    // A file of exactly 16777216 bytes still passes.
    if (stamp && stamp->bytes > kMaxLayoutBytes) {
        logWarning("layout " + path + ": $: the file is " + std::to_string(stamp->bytes) + " bytes, more than the " +
                   std::to_string(kMaxLayoutBytes) + " a layout may have");
        return nullptr;
    }
    auto& cache = parsedLayouts();
    // A hit skips reading, parsing and the top-level checks, but the nodes are checked and built
    // anew, with a LayoutFaults of their own.
    if (auto kept = cache.find(path, stamp)) {
        LayoutFaults faults;
        return buildTree(kept, faults, path);
    }
    const auto text = files.readText(path);
    if (!text) return nullptr;
    LayoutFaults faults;
    std::shared_ptr<const json> document = parseDocument(*text, faults);
    std::shared_ptr<Node> root = buildTree(document, faults, path);
    // Only a document that built whole is kept: a faulty file is named again on every load.
    if (root) cache.keep(path, stamp, std::move(document));
    return root;
}

std::size_t LayoutLoader::parsedFileCount() { return parsedLayouts().size(); }

void LayoutLoader::forgetParsedFiles() { parsedLayouts().clear(); }

std::shared_ptr<Node> LayoutLoader::loadFromText(std::string_view text, const std::string& sourceName) {
    LayoutFaults faults;
    // The argument is evaluated before buildTree's body runs, and both share faults by reference,
    // so a parse fault is there to be logged.
    return buildTree(parseDocument(text, faults), faults, sourceName);
}

Node* findByName(Node* root, const std::string& name) {
    // Null is allowed, so the result of a failed load can be passed straight in; the typed
    // overload then answers null too.
    if (!root) return nullptr;
    // Nodes without a "name" are named "", so a search for "" answers the root itself when it is
    // unnamed.
    if (root->name() == name) return root;
    return root->findDescendantByName(name);
}

}  // namespace tolvane
