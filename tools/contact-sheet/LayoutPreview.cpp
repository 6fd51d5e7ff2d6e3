// layout-preview: the layouts loaded by the platform's own loader and drawn by
// the headless backend, placed the way the screens place them, at the three
// design sizes the launch can pick (1138 x 640, 1280 x 640, 1138 x 853.5).
//
//   layout-preview --assets DIR --out DIR
//
// Writes one PNG per screen and size: start-WxH.png, table-bidding-WxH.png and
// table-playing-WxH.png (the layouts with the cards, bars, labels and clock the
// round places in code) and one per dialog over the table. Looked at by eye, to catch overlaps,
// cut-off text and nodes off screen at the sizes other than the one a layout
// was drawn for.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnimationCatalogue.h"
#include "ContentManifest.h"
#include "PictureCatalogue.h"
#include "SheetOptions.h"
#include "app/Application.h"
#include "app/ShowAll.h"
#include "headless/HeadlessRunner.h"
#include "plugins/BannerStrip.h"
#include "plugins/OverlayParts.h"
#include "resources/FileUtils.h"
#include "resources/FontResolver.h"
#include "resources/SpriteFrameCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/PagePanel.h"
#include "ui/RowPanel.h"
#include "ui/ShownLanguage.h"
#include "ui/TableLayout.h"
#include "ui/TablePlacement.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

namespace {

using namespace tolvane;

struct FrameSize {
    int width, height;  // pixels; the design size follows the launch rule
};

// Frames whose design sizes are the three the launch can choose.
constexpr FrameSize kFrames[] = {{1138, 640}, {1280, 640}, {1024, 768}};

// Layouts that failed to load (each logged by the loader); any makes the run fail.
int layoutFailures = 0;

std::shared_ptr<Node> addLayout(Node& parent, const std::string& file, Vec2 anchor, Vec2 at, int z,
                                const std::string& name) {
    auto layout = LayoutLoader::load(file);
    if (!layout) {
        ++layoutFailures;
        return nullptr;
    }
    layout->setAnchorPoint(anchor);
    layout->setPosition(at);
    parent.addChild(layout, z, name);
    return layout;
}

std::shared_ptr<Sprite> addSprite(Node& parent, const std::string& file, Vec2 at, float scale = 1, int z = 0) {
    auto sprite = Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent.addChild(sprite, z);
    return sprite;
}

std::shared_ptr<Sprite> addCard(Node& parent, int code, Vec2 at, float scale) {
    auto card = Sprite::createWithFrameName(cardFrameName(code));
    card->setPosition(at);
    card->setScale(scale);
    parent.addChild(card, 1);
    return card;
}

// Moves `name` out of `layout` onto `screen`, as the table and the start screen do.
void moveOut(Node& layout, Node& screen, const std::string& name, Vec2 at, int z) {
    Node* child = layout.getChildByName(name);
    if (!child) return;
    auto owned = child->weak().lock();
    layout.removeChild(child, false);
    owned->setPosition(at);
    screen.addChild(owned, z, name);
}

void buildStart(Scene& scene, Size win, Vec2 /*origin*/) {
    addSprite(scene, "background.png", {win.width / 2, win.height / 2}, 1.1f);
    auto layout =
        addLayout(scene, "GameWellcome1.csb", {0.5f, 0.5f}, {win.width / 2, win.height / 2}, 0, "GameWellcome1");
    if (layout) moveOut(*layout, scene, "Sprite_1", {0.2f * win.width, 0.78f * win.height}, 0);
}

// The table as a round shows it: what the layouts hold plus the nodes the round
// builds in code and the banner's tips bar, placed through the table's own layout
// module, so overlaps show.
// While bidding: the backs of the bottom cards, the bid bar and the clock at the
// human's seat. In play: the bottom cards in the corner, a pair played by the
// right seat, a pass by the left one, the play bar, the card counter, the cannot-beat
// hint and a toast.
void buildTable(Scene& scene, Size win, Vec2 origin, bool bidding, bool withToast = false) {
    const table_layout::View v{win.width, win.height, origin.x, origin.y};
    const float W = win.width, H = win.height;
    addSprite(scene, "beijing.png", {W / 2, H / 2}, 1.1f);
    auto ren = addSprite(scene, "ren.png", {0.4f * W, 0.6f * H});
    ren->setAnchorPoint({0.5f, 0});
    ren->setRotation(-20);
    addSprite(scene, "beijing1.png", {0, H})->setAnchorPoint({0, 1});
    addSprite(scene, "beijing1.png", {W, H})->setAnchorPoint({1, 1});
    if (auto seats = addLayout(scene, "GameBegins.csb", {0.5f, 0.5f}, {W / 2, 0.48f * H}, 0, "GameBegins")) {
        moveOut(*seats, scene, "AtlasLabel_2", {W / 2, 0.65f * H}, 11);
        table_layout::placeSeats(*seats, table_layout::LayoutHomes(*seats), v);
        if (Node* flipped = seats->getChildByName("Sprite_6")) flipped->setFlippedX(true);
        // A woman on the right and a man on the left, in a gesture frame.
        if (auto* right = dynamic_cast<Sprite*>(seats->getChildByName("Sprite_6_0")))
            right->setTexture("woman/CP4.png");
        if (auto* left = dynamic_cast<Sprite*>(seats->getChildByName("Sprite_5"))) left->setTexture("man/BC4.png");
    }
    if (auto bar = addLayout(scene, "GameBegins_0.csb", {0.5f, 0}, {W / 2, 0}, 2, "GameBegins_0")) {
        table_layout::placeBottomBar(*bar, table_layout::LayoutHomes(*bar), v);
    }
    if (auto status = addLayout(scene, "GameBegins_1.csb", {1, 1}, {W, H}, 1, "GameBegins_1")) {
        table_layout::placeStatusCorner(*status, table_layout::LayoutHomes(*status), v);
        if (Node* badge = status->getChildByName("Sprite_4_0")) badge->setVisible(false);
        // In play the free-coin button is shown cooling down.
        if (auto* countdown = dynamic_cast<Label*>(status->getChildByName("Text_1")); countdown && !bidding) {
            countdown->setString("29:59");
        }
    }
    // The tips bar the banner shows over the table, as the local ad network adds it.
    scene.addChild(BannerStrip::create(0), overlay::kBannerZ);
    const Vec2 labels[2] = {table_layout::scoreLabel(v), table_layout::multipleLabel(v)};
    for (int i = 0; i < 2; ++i) {
        auto label = Label::create(i == 0 ? "底分：3" : "倍数：2", "fonts/DFPYuanW9-GB.TTF", 23);
        label->setPosition(labels[i]);
        label->setColor({165, 42, 42});
        scene.addChild(label);
    }
    auto clock = addSprite(scene, "clock.png", table_layout::clockPlace(v, 0));
    auto seconds = Label::create("20", "MarkerFelt", 24);
    seconds->setColor({0, 0, 0});
    seconds->setPosition({clock->contentSize().width / 2, clock->contentSize().height / 2});
    clock->addChild(seconds);
    for (int k = 0; k < 3; ++k) {
        if (bidding) {
            auto back = Sprite::create("backbig.png", Rect{0, 0, 52, 65});
            back->setPosition(table_layout::bottomCardBack(v, k));
            back->setScale(1.5f);
            scene.addChild(back, 5);
        } else {
            addCard(scene, 4 * k + 40, table_layout::bottomCardCorner(v, k), table_layout::kBottomCornerScale);
        }
    }
    // The human's hand: 17 cards while bidding, 20 as the landlord in play.
    const int n = bidding ? 17 : 20;
    for (int i = 0; i < n; ++i) addCard(scene, 53 - 2 * i, table_layout::handCard(v, i, n), table_layout::kHandScale);
    if (!bidding) {
        for (int i = 0; i < 2; ++i)
            addCard(scene, 20 + i, table_layout::playedCard(v, 1, i, 2), table_layout::kPlayedScale);
        addSprite(scene, "text_buchu.png", table_layout::passLabel(v, 2));
    } else {
        addSprite(scene, "score_one.png", table_layout::passLabel(v, 1));
    }
    // The control bar: the button panel is scaled 1.1 about the window centre.
    auto panel = Node::create();
    panel->setContentSize(win);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition({W / 2, H / 2});
    panel->setScale(table_layout::kButtonPanelScale);
    scene.addChild(panel, 0, 1000);
    const char* playBar[] = {"buchu.png", "kaolv.png", "tishi.png", "chupai2.png"};
    const char* bidBar[] = {"bujiao.png", "yifen2.png", "2fen.png", "3fen.png"};
    for (int slot = 1; slot <= 4; ++slot) {
        addSprite(*panel, bidding ? bidBar[slot - 1] : playBar[slot - 1], table_layout::barSlot(v, slot));
    }
    if (bidding) return;
    auto strip = addSprite(scene, "jipq2.png", table_layout::counterStrip(v), table_layout::counterStripScale(v), 3);
    for (int i = 0; i < 15; ++i) {
        auto count = Label::create(std::to_string(i % 5), "fonts/DFPYuanW9-GB.TTF", 18);
        count->setColor({192, 40, 0});
        count->setPosition({static_cast<float>(table_layout::counterColumnX(i)), strip->contentSize().height / 2 - 18});
        strip->addChild(count);
    }
    // Shown later than the counter was bought, so above it at the same z.
    addSprite(scene, "no_big_card.png", table_layout::noBigCardHint(v), 1, 3);
    if (!withToast) return;
    // The longer of the two text toasts, built as the toast builds it.
    auto toastBack = addSprite(scene, "wenben.png", {W / 2, H / 2}, 1, 20);
    auto toast = Label::create("已经达到观看上限，明天才能继续观看", "fonts/DFPYuanW9-GB.TTF", 30);
    toast->setColor({121, 76, 26});
    toast->setMaxLineWidth(toastBack->contentSize().width - 120);
    toast->setPosition({W / 2, H / 2});
    scene.addChild(toast, 21);
}

void buildPlayTable(Scene& scene, Size win, Vec2 origin) { buildTable(scene, win, origin, false, true); }
void buildBidTable(Scene& scene, Size win, Vec2 origin) { buildTable(scene, win, origin, true); }

// The result dialogs' effects in mid-run, where the dialog puts them.
void addStorm(Scene& scene, Size win, Node& /*dialog*/) {
    auto cloud = addSprite(scene, "lose/dian_00.png", {win.width / 2, win.height}, 1, 11);
    cloud->setAnchorPoint({0.5f, 1});
    auto bolt = addSprite(scene, "lose/vvvx0005.png", {win.width / 2, win.height}, 1, 11);
    bolt->setAnchorPoint({0.5f, 1});
}

void addSparkles(Scene& scene, Size win, Node& dialog) {
    if (auto* rainbow = dynamic_cast<Sprite*>(dialog.getChildByName("Sprite_47"))) {
        rainbow->setTexture("win/caihong0007.png");  // the rainbow keeps its last frame
    }
    addSprite(scene, "win/1d0005.png", {win.width / 2, 0.8f * win.height}, 2, 11);
    addSprite(scene, "win/1d0008.png", {win.width / 2, 0.75f * win.height}, 2, 11);
}

// A dialog layout over the table, centred, optionally on a shade.
struct Dialog {
    const char* name;
    const char* shade;  // layout drawn under it, or null
    const char* layout;
    const char* coinBar = nullptr;                   // a second layout at the bottom centre
    const char* show = nullptr;                      // a child the screen shows later, shown here
    const char* hide = nullptr;                      // a child the screen hides at that moment
    void (*effects)(Scene&, Size, Node&) = nullptr;  // what the screen runs over it
    bool rows = false;                               // a panel of titled rows, laid out for the window
    bool page = false;                               // a panel around a scrolling page, laid out for the window
};

constexpr Dialog kDialogs[] = {
    {"login", "LowBalanceShade.csb", "GameLogin.csb"},
    {"login-result", "LowBalanceShade.csb", "GameLogin.csb", nullptr, "Panel_3", "Panel_2"},
    {"shop", nullptr, "GameShop.csb", "GameShop_0.csb"},
    {"settings", nullptr, "Game.csb", nullptr, nullptr, nullptr, nullptr, true},
    {"settings-about", nullptr, "Game.csb", nullptr, "Panel_1", nullptr, nullptr, true},
    {"rules", nullptr, "RulesOfPlay.csb", nullptr, nullptr, nullptr, nullptr, true},
    {"how-to-play", nullptr, "HowToPlay.csb", nullptr, nullptr, nullptr, nullptr, false, true},
    {"lost", nullptr, "GameOver.csb", nullptr, nullptr, nullptr, addStorm},
    {"won", nullptr, "GameSuccess.csb", nullptr, nullptr, nullptr, addSparkles},
    {"counter-offer", nullptr, "CardPlayer.csb"},
    {"counter-bought", nullptr, "Successfulurchase.csb"},
    {"low-balance", "LowBalanceShade.csb", "LowBalance.csb"},
};

class PreviewApp final : public Application {
public:
    std::function<void(Scene&, Size, Vec2)> build;
    bool launchFinished() override {
        Director::shared().setDesignResolution(
            designResolutionFor(Director::shared().frameSize().width, Director::shared().frameSize().height));
        // Each runner brings its own render device, so the atlas is loaded anew.
        SpriteFrameCache::shared().clear();
        if (!SpriteFrameCache::shared().addFramesFromFile(std::string(kCardAtlasFile))) return false;
        auto scene = Scene::create();
        build(*scene, Director::shared().designResolution(), Director::shared().visibleOrigin());
        Director::shared().runWithScene(scene);
        return true;
    }
};

bool shoot(const FrameSize& frame, const std::string& file, const std::function<void(Scene&, Size, Vec2)>& build) {
    HeadlessDef def;
    def.frameWidth = frame.width;
    def.frameHeight = frame.height;
    def.startSeconds = 0;
    HeadlessRunner runner(def);
    PreviewApp app;
    app.build = build;
    if (!runner.isReady() || !runner.launch(app)) return false;
    runner.advance(0.1);
    return runner.screenshot(file);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseSheetOptions(argc, argv, "layout-preview");
    if (!options) return 2;
    const std::string& out = options->out;
    std::filesystem::create_directories(out);
    FileUtils& files = FileUtils::shared();
    files.setRoot(options->assets);
    for (std::string_view folder : kContentSearchFolders) files.addSearchPath(std::string(folder));
    for (const FontAlias& font : kFontAliases) setFontAlias(std::string(font.alias), std::string(font.file));
    showLanguage(Language::Chinese);  // the layouts' keyed texts, as the game shows them
    int failed = 0;
    for (const FrameSize& frame : kFrames) {
        auto shotName = [&](const std::string& screen) {
            const Size design = designResolutionFor(frame.width, frame.height);
            char size[32];
            std::snprintf(size, sizeof size, "-%gx%g.png", design.width, design.height);
            return out + "/" + screen + size;
        };
        failed += !shoot(frame, shotName("start"), buildStart);
        failed += !shoot(frame, shotName("table-bidding"), buildBidTable);
        failed += !shoot(frame, shotName("table-playing"), buildPlayTable);
        for (const Dialog& dialog : kDialogs) {
            failed += !shoot(frame, shotName(dialog.name), [&dialog](Scene& scene, Size win, Vec2 origin) {
                buildTable(scene, win, origin, false);
                const Vec2 centre{win.width / 2, win.height / 2};
                if (dialog.shade) addLayout(scene, dialog.shade, {0.5f, 0.5f}, centre, 10, "shade");
                auto layout = addLayout(scene, dialog.layout, {0.5f, 0.5f}, centre, 10, "dialog");
                if (layout && dialog.rows) {
                    table_layout::arrangeRowPanel(*layout, {win.width, win.height, origin.x, origin.y});
                }
                if (layout && dialog.page) {
                    table_layout::arrangePagePanel(*layout, {win.width, win.height, origin.x, origin.y});
                }
                if (layout && dialog.show) {
                    if (Node* shown = layout->getChildByName(dialog.show)) shown->setVisible(true);
                }
                if (layout && dialog.hide) {
                    if (Node* hidden = layout->getChildByName(dialog.hide)) hidden->setVisible(false);
                }
                if (layout && dialog.effects) dialog.effects(scene, win, *layout);
                if (dialog.coinBar) addLayout(scene, dialog.coinBar, {0.5f, 0}, {win.width / 2, 0}, 10, "coins");
            });
        }
    }
    if (failed || layoutFailures) {
        std::fprintf(stderr, "layout-preview: %d screens could not be drawn, %d layouts did not load (see the log)\n",
                     failed, layoutFailures);
        return 1;
    }
    std::printf("layout-preview: wrote %s\n", out.c_str());
    return 0;
}
