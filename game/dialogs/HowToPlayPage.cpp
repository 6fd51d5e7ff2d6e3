/*
 * Shows the rules in a scrolling page above another node, which is paused meanwhile. openOver
 * builds the page, records what it covers and how to treat the banner, and adds it beside the
 * covered node. Drags, wheel and keys all move the ScrollView, whose listener redraws the thumb; a
 * window change rearranges the panel and redraws it too. The close button picks its way out by the
 * banner choice.
 */
#include "dialogs/HowToPlayPage.h"

#include <algorithm>

#include "HowToPlayCatalogue.h"
#include "dialogs/HowToPlayContent.h"
#include "dialogs/OverlayParts.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "ui/PagePanel.h"
#include "ui/StringUtil.h"
#include "ui/TablePlacement.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Panel.h"
#include "widgets/ScrollView.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr const char* kLayoutFile = "HowToPlay.csb";
constexpr const char* kPanelName = "HowToPlay";
constexpr float kLeastThumb = 28;

}  // namespace

std::shared_ptr<HowToPlayPage> HowToPlayPage::create() { return createNode<HowToPlayPage>(); }

HowToPlayPage::~HowToPlayPage() = default;

HowToPlayPage* HowToPlayPage::openOver(Node& covered, Banner banner) {
    Node* parent = covered.parent();
    if (!parent) return nullptr;
    // Built before anything is paused or hidden, so a failure leaves the covered screen as it was.
    auto page = create();
    if (!page) return nullptr;
    HowToPlayPage* raw = page.get();
    // Held weakly, so the page does not keep a screen alive that goes away beneath it.
    raw->covered_ = covered.weak();
    raw->banner_ = banner;
    if (banner == Banner::HiddenWhileOpen) OrvoTools::hideBannerView();
    covered.pause();
    popIn(*raw);
    parent->addChild(std::move(page), covered.localZOrder() + 1);
    return raw;
}

bool HowToPlayPage::init() {
    overlay::addShield(*this, 0);
    Node* panel = overlay::addCentredLayout(*this, kLayoutFile, kPanelName, 1);
    Node* page = panel ? panel->getChildByName("Page") : nullptr;
    if (!page) return false;  // nothing could close it
    if (auto* title = findByName<Label>(panel, "Title"))
        title->setString(StringUtil::getString(std::string(kHowToPlayTitle).c_str()));
    track_ = findByName<Panel>(panel, "ScrollTrack");
    thumb_ = track_ ? findByName<Panel>(track_, "ScrollThumb") : nullptr;

    auto scroll = ScrollView::create(page->contentSize());
    scroll_ = scroll.get();
    page->addChild(std::move(scroll));
    // Set before the first showScrollPosition, which divides by this height to size the thumb.
    scroll_->setScrolledHeight(how_to_play::layOut(scroll_->content(), page->contentSize().width, sharedStore()));
    scroll_->setScrollListener([this](float) { showScrollPosition(); });

    table_layout::placeWithView(*panel, [this](Node& node, const table_layout::View& v) {
        // The panel is arranged first, because the thumb is worked out from the sizes this leaves.
        table_layout::arrangePagePanel(node, v);
        node.setPosition(static_cast<float>(v.X + v.W / 2), static_cast<float>(v.Y + v.H / 2));
        showScrollPosition();
    });

    close_ = findByName<Button>(panel, "Button_Close");
    wireButton(close_, [this] {
        // Read when the button is pressed, not when it is wired: openOver sets banner_ after init
        // has run.
        if (banner_ == Banner::HiddenWhileOpen) {
            // If the covered node is gone, lock gives an empty pointer and null is passed;
            // otherwise the temporary keeps the node alive through the call.
            overlay::close(*this, covered_.lock().get());
        } else {
            overlay::dismiss(*this, covered_.lock().get());
        }
    });
    registerCloseButton(close_);
    return true;
}

void HowToPlayPage::onEnter() {
    LayerBase::onEnter();
    KeyListener keys;
    keys.onPressed = [this](KeyCode key) { scrollByKey(key); };
    Director::shared().eventDispatcher().addKeyListener(std::move(keys), this);
}

void HowToPlayPage::onExit() {
    Director::shared().eventDispatcher().removeListenersFor(*this);
    LayerBase::onExit();
}

void HowToPlayPage::scrollByKey(KeyCode key) {
    switch (key) {
        case KeyCode::Up: scroll_->scrollByLines(-1); break;
        case KeyCode::Down: scroll_->scrollByLines(1); break;
        case KeyCode::PageUp: scroll_->scrollByPages(-1); break;
        case KeyCode::PageDown: scroll_->scrollByPages(1); break;
        case KeyCode::Home: scroll_->scrollTo(0); break;
        case KeyCode::End: scroll_->scrollTo(scroll_->maxOffset()); break;
        default: break;
    }
}

void HowToPlayPage::showScrollPosition() {
    if (!track_ || !thumb_) return;
    const float viewHeight = scroll_->contentSize().height, pageHeight = scroll_->scrolledHeight();
    // A page that fits hides its track, and the return below then also avoids dividing by a
    // maxOffset of 0.
    track_->setVisible(scroll_->maxOffset() > 0);
    if (!track_->isVisible()) return;
    const float trackHeight = track_->contentSize().height;
    // The thumb takes the share of the track that the view takes of the page: 400 of 1600 on a
    // track of 400 gives 100. A page of 8000 would give 20, which is raised to 28 to stay visible.
    const float thumbHeight = std::clamp(trackHeight * viewHeight / pageHeight, kLeastThumb, trackHeight);
    thumb_->setContentSize({track_->contentSize().width, thumbHeight});
    const float down = scroll_->offset() / scroll_->maxOffset();
    // Heights count upwards, so the offset is inverted: with that thumb of 100, the page's start
    // puts it at 300 and the end at 0.
    thumb_->setPosition(0, (trackHeight - thumbHeight) * (1 - down));
}

}  // namespace tolvane::game
