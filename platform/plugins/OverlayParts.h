#pragma once
// The pieces every local presentation is built from, in one look: the game's
// fonts (the Chinese UI font, the digit font), its dialog and button
// pictures, and the z-orders that keep the presentations above every layer
// of the game (the game's own overlays sit at 10 and its shields at 15).
// A picture missing from the content tree draws nothing, and the coloured
// panel under each card still shows, so the presentations work (and are
// tested) without a content tree.
#include <memory>
#include <string>

#include "math/Geometry.h"

namespace tolvane {

class Button;
class Label;
class Node;

namespace overlay {

inline constexpr int kBannerZ = 9000;
inline constexpr int kFullWindowZ = 10000;

inline constexpr const char* kTextFont = "fonts/DFPYuanW9-GB.TTF";
inline constexpr const char* kDigitFont = "MarkerFelt";

inline constexpr Color3B kInk{92, 52, 20};  // text on the cream cards
inline constexpr Color3B kGold{255, 214, 90};
inline constexpr Color3B kWhite{255, 255, 255};

// A text label centred on its position.
std::shared_ptr<Label> text(const std::string& words, float size, Color3B color, float wrapWidth = 0,
                            const char* font = kTextFont);
// A cream dialog card of size (the dialog picture over a panel of its colour), centred on its position.
std::shared_ptr<Node> card(Size size, const std::string& picture = "dialog_medium.png");
// The title ribbon with words on it, centred on its position.
std::shared_ptr<Node> ribbon(const std::string& words);
// The round close button (its disabled picture while disabled).
std::shared_ptr<Button> closeButton();
// A titled button on the green or orange picture, width x 56.
std::shared_ptr<Button> answerButton(const std::string& title, bool green, float width);

}  // namespace overlay
}  // namespace tolvane
