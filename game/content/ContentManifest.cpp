/*
 * Gathers the file names known to the catalogues and constants into one list of names and kinds.
 * The sources are walked one after another, and the order of the walks is what groups the list by
 * kind. A name that two sources share stays under the kind that was walked first. The list is
 * built on the first call of contentManifest, and later calls return the same vector.
 */
#include "ContentManifest.h"

#include <set>

#include "AnimationCatalogue.h"
#include "CardDecks.h"
#include "LayoutCatalogue.h"
#include "PictureCatalogue.h"
#include "SoundCatalogue.h"

namespace tolvane::game {

namespace {

std::vector<ContentEntry> buildManifest() {
    std::vector<ContentEntry> entries;
    std::set<std::string> seen;
    auto add = [&](std::string_view name, ContentKind kind) {
        // The set only answers whether a name is new; the vector keeps the order of first
        // appearance, which the sorted set would lose.
        if (seen.emplace(name).second) entries.push_back({std::string(name), kind});
    };
    for (const LayoutSpec& layout : layoutCatalogue()) add(layout.file, ContentKind::Layout);
    for (const SoundSpec& sound : soundCatalogue()) add(sound.file, ContentKind::Sound);
    for (const PictureSpec& picture : pictureCatalogue()) add(picture.name, ContentKind::Picture);
    for (const AnimationSpec& animation : animationCatalogue()) {
        // Both ends count: firstFrame 1 and lastFrame 40 add 40 names, and a lastFrame below
        // firstFrame adds none.
        for (int frame = animation.firstFrame; frame <= animation.lastFrame; ++frame) {
            add(animationFrameFile(animation, frame), ContentKind::AnimationFrame);
        }
    }
    for (const CardDeckSpec& deck : cardDecks()) {
        add(deck.atlasFile, ContentKind::CardAtlas);
        add(deck.atlasTexture, ContentKind::CardAtlas);
    }
    for (std::string_view file : {kEnglishJokerAtlasFile, kEnglishJokerAtlasTexture}) {
        add(file, ContentKind::CardAtlas);
    }
    add(kAirplaneSmokeParticles, ContentKind::Particles);
    add(kLoseRainParticles, ContentKind::Particles);
    for (std::string_view font : kFontFiles) add(font, ContentKind::Font);
    add(kStringTableFile, ContentKind::Strings);
    add(kEnglishStringTableFile, ContentKind::Strings);
    return entries;
}

}  // namespace

const std::vector<ContentEntry>& contentManifest() {
    // A local static is initialised once, even when several threads make the first call together.
    static const std::vector<ContentEntry> manifest = buildManifest();
    return manifest;
}

std::string_view contentKindName(ContentKind kind) {
    switch (kind) {
        case ContentKind::Layout: return "layout";
        case ContentKind::Sound: return "sound";
        case ContentKind::Picture: return "picture";
        case ContentKind::AnimationFrame: return "animation frame";
        case ContentKind::CardAtlas: return "card atlas";
        case ContentKind::Particles: return "particles";
        case ContentKind::Font: return "font";
        case ContentKind::Strings: return "string table";
    }
    return "file";
}

}  // namespace tolvane::game
