/*
 * Turns the catalogue's blocks into labels, card pictures and key caps stacked in a single column.
 * layOut filters the blocks by the stored rules of play and passes each to the function for its
 * part, which measures its nodes, puts them at the column's running top and skips past them.
 * Positions are set only in Column::finish, because they count up from the bottom edge and the
 * height is unknown until the last block is in. The numbers in paragraphs come from settling two
 * example rounds with the game's own settlement code.
 */
#include "dialogs/HowToPlayContent.h"

#include <algorithm>
#include <vector>

#include "PictureCatalogue.h"
#include "Settle.h"
#include "profile/Allowances.h"
#include "profile/SettingChoices.h"
#include "resources/ShownText.h"
#include "ui/StringUtil.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace how_to_play {

namespace {

constexpr const char* kFont = "fonts/DFPYuanW9-GB.TTF";
constexpr Color3B kHeadingColour{168, 72, 28};
constexpr Color3B kTextColour{121, 76, 26};
constexpr Color3B kKeyCapColour{238, 220, 180};
constexpr float kHeadingSize = 28;
constexpr float kTextSize = 21;
constexpr float kNameSize = 23;
constexpr float kKeySize = 20;
constexpr float kHeadingGapAbove = 22;  // between a section and the next heading
constexpr float kBlockGap = 12;         // below every block
constexpr float kCardStep = 22;         // between two cards of a combination
constexpr float kRankStep = 28;         // between two cards of the row of ranks
constexpr float kPictureColumn = 290;   // a combination's name and text start here
constexpr float kKeyCapHeight = 34;
constexpr float kKeyCapPadding = 14;
constexpr float kKeyGap = 8;

// The example rounds the texts work through: the human, landlord on a 3-point bid, plays one bomb and
// wins by spring; with doubling, one farmer doubles, the other does not, the landlord doubles and wins.
constexpr int kExampleBid = 3;
// The human's seat, passed to settleRound for both of its leading seats and used to index the
// points; seats 1 and 2 are the farmers.
constexpr int kHuman = 0;
constexpr int kLandlordPlays = 6;

// Copied into a std::string first, because getString takes a C string and a string_view need not
// end in a null.
std::string text(std::string_view name) { return StringUtil::getString(std::string(name).c_str()); }

// Lays blocks down from a running top edge; every node is placed by its top-left corner.
class Column {
public:
    // Keeps a reference to content, which must outlive the column; finish has to be called once
    // the last block is in, or the nodes stay unplaced.
    Column(Node& content, float width) : content_(content), width_(width) {}

    float width() const { return width_; }
    float top() const { return top_; }
    void skip(float height) { top_ += height; }

    // Adds node with its top-left corner at (x, top + dy), as far down as the top is then.
    void put(std::shared_ptr<Node> node, float x, float dy = 0) {
        node->setAnchorPoint({0, 1});
        // The raw pointer is noted before the node is moved away; content owns the node from then
        // on, so it must not be removed before finish runs. The top is a distance downwards from
        // the page's upper edge.
        placed_.push_back({node.get(), x, top_ + dy});
        content_.addChild(std::move(node));
    }
    // Turns the tops into positions in a content of the height used.
    float finish() {
        // Flips distances from the top into heights from the bottom: on a page 500 high, a node
        // put at 120 gets y 380, and one put at 0 gets y 500.
        for (const Placed& p : placed_) p.node->setPosition(p.x, top_ - p.top);
        content_.setContentSize({width_, top_});
        return top_;
    }

private:
    struct Placed {
        Node* node;
        float x, top;
    };
    Node& content_;
    float width_;
    float top_ = 0;
    std::vector<Placed> placed_;
};

std::shared_ptr<Label> label(const std::string& string, float size, Color3B colour, float maxWidth) {
    LabelDef def;
    def.text = string;
    def.font = kFont;
    def.fontSize = size;
    def.color = colour;
    def.maxWidth = maxWidth;
    return Label::create(def);
}

// The cards side by side, each step to the right of the one before, as a hand fans them.
std::shared_ptr<Node> cardRow(std::span<const int> cards, float step) {
    auto row = Node::create();
    const float w = kCardWidth * kCardScale, h = kCardHeight * kCardScale;
    // Cards are placed by their centres, so the first stands half a card in and the row's left
    // edge falls at 0.
    float x = w / 2;
    for (int code : cards) {
        auto card = Sprite::createWithFrameName(cardFrameName(code));
        card->setScale(kCardScale);
        card->setPosition(x, h / 2);
        row->addChild(std::move(card));
        x += step;
    }
    // The last card shows whole and those before it add one step each: three cards 64 wide at step
    // 22 take 64 + 44 = 108. The empty case is split off because size() - 1 would wrap round to a
    // huge unsigned number.
    row->setContentSize({cards.empty() ? 0 : w + step * static_cast<float>(cards.size() - 1), h});
    return row;
}

void addHeading(Column& column, const HowToPlayBlock& block) {
    // The gap is left out at the top of the page, so the first heading sits flush with the edge.
    if (column.top() > 0) column.skip(kHeadingGapAbove);
    auto heading = label(text(block.text), kHeadingSize, kHeadingColour, column.width());
    // Measured before the label is moved into the column, since the pointer is empty afterwards.
    const float h = heading->contentSize().height;
    column.put(std::move(heading), 0);
    column.skip(h + kBlockGap);
}

void addParagraph(Column& column, const HowToPlayBlock& block, const std::map<std::string, std::string>& values) {
    // Placeholders are filled only here; headings and combination texts are shown as they are
    // stored. Filling comes before the label is made, so wrapping and height fit the final words.
    auto paragraph = label(tolvane::filledText(text(block.text), values), kTextSize, kTextColour, column.width());
    const float h = paragraph->contentSize().height;
    column.put(std::move(paragraph), 0);
    column.skip(h + kBlockGap);
}

void addCards(Column& column, const HowToPlayBlock& block) {
    auto row = cardRow(block.cards, kRankStep);
    const float h = row->contentSize().height;
    column.put(std::move(row), 0);
    column.skip(h + kBlockGap);
}

void addCombination(Column& column, const HowToPlayBlock& block) {
    auto picture = cardRow(block.cards, kCardStep);
    const float pictureHeight = picture->contentSize().height;
    auto name = label(text(block.title), kNameSize, kHeadingColour, column.width() - kPictureColumn);
    const float nameHeight = name->contentSize().height;
    auto what = label(text(block.text), kTextSize, kTextColour, column.width() - kPictureColumn);
    const float whatHeight = what->contentSize().height;
    column.put(std::move(picture), 0);
    column.put(std::move(name), kPictureColumn);
    column.put(std::move(what), kPictureColumn, nameHeight + 4);
    // The block is as tall as the taller side. With a picture 80 high, a name of 28 and a text of
    // 50, the text side takes 28 + 4 + 50 = 82, so the column moves on by 94 with the gap.
    column.skip(std::max(pictureHeight, nameHeight + 4 + whatHeight) + kBlockGap);
}

// A key cap: the key's name on a light rounded-off plate.
std::shared_ptr<Node> keyCap(const std::string& cap, float width) {
    PanelDef def;
    def.size = {width, kKeyCapHeight};
    def.backgroundColor = kKeyCapColour;
    def.backgroundOpacity = 255;
    auto plate = Panel::create(def);
    auto name = label(cap, kKeySize, kHeadingColour, 0);
    name->setPosition(width / 2, kKeyCapHeight / 2);
    plate->addChild(std::move(name));
    return plate;
}

// Goes through the guide twice: first to find the widest cap, so that the plates share one width
// and the actions line up, then to place the rows. If the widest name is 60, plates are 88 wide
// and actions start at 116.
void addKeys(Column& column) {
    std::vector<std::shared_ptr<Label>> caps;
    float capWidth = 0;
    for (const KeyGuideEntry& key : keyGuide()) {
        caps.push_back(label(text(key.cap), kKeySize, kHeadingColour, 0));
        capWidth = std::max(capWidth, caps.back()->contentSize().width + 2 * kKeyCapPadding);
    }
    const float actionX = capWidth + 2 * kKeyCapPadding;
    std::size_t i = 0;
    for (const KeyGuideEntry& key : keyGuide()) {
        auto action = label(text(key.action), kTextSize, kTextColour, column.width() - actionX);
        const float h = action->contentSize().height;
        // The labels of the first pass serve only for measuring and as a store of the strings;
        // keyCap makes its own. The index matches because both passes walk the guide in the same
        // order.
        column.put(keyCap(caps[i++]->string(), capWidth), 0);
        // An action shorter than the plate is centred on it, so one 26 high starts 4 lower; a
        // wrapped, taller one starts level with the plate's top.
        column.put(std::move(action), actionX, std::max(0.0f, (kKeyCapHeight - h) / 2));
        column.skip(std::max(kKeyCapHeight, h) + kKeyGap);
    }
}

}  // namespace

// Settles the example rounds afresh on each call, so a change to the settlement or the allowances
// reaches the texts. The farmers lose in both rounds, and their amounts are negated so that the
// texts can speak of a loss as a positive number. A new placeholder in a paragraph needs an entry
// here under the same name.
std::map<std::string, std::string> placeholderValues() {
    const int bombMultiple = doubledMultiple(1);
    // The farmers still hold their full 17 cards, which is what makes this round a spring.
    const Settlement spring = settleRound(kHuman, kHuman, kExampleBid, bombMultiple, kLandlordPlays, {0, 17, 17});
    // Both farmers have played, so this one is no spring; farmer 1 doubles, farmer 2 does not.
    const Settlement doubled =
        settleRound(kHuman, kHuman, kExampleBid, bombMultiple, kLandlordPlays, {0, 5, 3}, std::array{2, 2, 1});
    auto number = [](int64_t n) { return std::to_string(n); };
    return {
        {"base", number(kExampleBid)},
        {"bombMultiple", number(bombMultiple)},
        {"springMultiple", number(spring.multiple)},
        {"t", number(int64_t{spring.score} * spring.multiple)},
        {"points", number(spring.points[kHuman])},
        {"coins", number(spring.coinsOf(kHuman))},
        {"farmerPoints", number(-spring.points[1])},
        {"farmerCoins", number(-spring.coinsOf(1))},
        {"doubledFarmerPoints", number(-doubled.points[1])},
        {"plainFarmerPoints", number(-doubled.points[2])},
        {"doublingLandlordPoints", number(doubled.points[kHuman])},
        {"coinsPerPoint", number(Settlement::kCoinsPerPoint)},
        {"minimumCoins", number(allowances::kMinimumCoins)},
        {"counterPrice", number(allowances::kCounterPrice)},
    };
}

bool isShown(ShownWith when, const KeyValueStore& store) {
    // chosenOption gives an index into the setting's values, so the comparisons below are with the
    // stored meaning and not with the option's place in its row.
    auto value = [&store](const ChoiceSetting& setting) { return setting.values[chosenOption(store, setting)]; };
    switch (when) {
        case ShownWith::Always: return true;
        case ShownWith::ScoreBidding: return value(choices::bidMode) == keys::bidModeScore;
        case ShownWith::RobBidding: return value(choices::bidMode) == keys::bidModeRob;
        case ShownWith::Doubling: return value(choices::doubling) != 0;
        case ShownWith::ShowCards: return value(choices::showCards) != 0;
        case ShownWith::NoShuffle: return value(choices::noShuffle) != 0;
    }
    // A value without a case of its own shows its block instead of hiding it.
    return true;
}

float layOut(Node& content, float width, const KeyValueStore& store) {
    // Clearing first lets the same content be laid out again without doubling the blocks.
    content.removeAllChildren();
    const std::map<std::string, std::string> values = placeholderValues();
    Column column(content, width);
    for (const HowToPlayBlock& block : howToPlayBlocks()) {
        // Skipped before anything is measured, so a hidden block leaves no gap.
        if (!isShown(block.shownWith, store)) continue;
        switch (block.part) {
            case HowToPlayPart::Heading: addHeading(column, block); break;
            case HowToPlayPart::Paragraph: addParagraph(column, block, values); break;
            case HowToPlayPart::Cards: addCards(column, block); break;
            case HowToPlayPart::Combination: addCombination(column, block); break;
            case HowToPlayPart::Keys: addKeys(column); break;
        }
    }
    return column.finish();
}

}  // namespace how_to_play

}  // namespace tolvane::game
