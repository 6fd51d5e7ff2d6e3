#pragma once
// A small scene that exercises what the renderer must get right: rotation,
// uniform and non-uniform scale through a parent chain, opacity, tint, flip,
// an additive sprite, a translucent panel and a label. Its pictures are
// written as PNG files at run time, so the only stored file is the expected
// frame.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "scene/Scene.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tolvane::testing {

// Writes a w x h PNG of four coloured quadrants with a dark border; returns its path.
inline std::string writeQuadrantPng(const std::string& name, int w, int h) {
    const std::string path = (std::filesystem::temp_directory_path() / ("tolvane-fixture-" + name)).string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[4] = {
        SDL_MapRGBA(surface->format, 230, 40, 40, 255), SDL_MapRGBA(surface->format, 40, 200, 60, 255),
        SDL_MapRGBA(surface->format, 50, 80, 230, 255), SDL_MapRGBA(surface->format, 250, 250, 250, 255)};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 20, 20, 20, 255));
    for (int q = 0; q < 4; ++q) {
        const SDL_Rect area{(q % 2) * w / 2 + 1, (q / 2) * h / 2 + 1, w / 2 - 2, h / 2 - 2};
        SDL_FillRect(surface, &area, colours[q]);
    }
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

struct FixtureScene {
    std::shared_ptr<Scene> scene;
    Label* label = nullptr;
};

// The scene, laid out on a 480 x 270 design area.
inline FixtureScene makeFixtureScene() {
    const std::string picture = writeQuadrantPng("quadrants.png", 32, 32);
    FixtureScene fixture;
    fixture.scene = Scene::create();

    PanelDef panelDef;
    panelDef.size = {200, 110};
    panelDef.backgroundColor = {40, 40, 120};
    panelDef.backgroundOpacity = 200;
    auto panel = Panel::create(panelDef);
    panel->setPosition(20, 20);
    fixture.scene->addChild(panel, 0);

    auto turned = Sprite::create(picture);
    turned->setAnchorPoint({0.5f, 0.5f});
    turned->setPosition(80, 190);
    turned->setRotation(30);
    turned->setScale(1.5f);
    fixture.scene->addChild(turned, 1);

    auto stretched = Sprite::create(picture);
    stretched->setAnchorPoint({0.5f, 0.5f});
    stretched->setPosition(200, 190);
    stretched->setScale(2.0f, 0.75f);
    stretched->setOpacity(160);
    fixture.scene->addChild(stretched, 1);
    // Rotated inside a non-uniformly scaled parent: the picture is sheared.
    auto child = Sprite::create(picture);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(16, 16);
    child->setRotation(45);
    child->setScale(0.6f);
    stretched->addChild(child, 1);

    auto tinted = Sprite::create(picture);
    tinted->setAnchorPoint({0.5f, 0.5f});
    tinted->setPosition(320, 190);
    tinted->setFlippedX(true);
    tinted->setColor({255, 200, 0});
    tinted->setScale(1.25f);
    fixture.scene->addChild(tinted, 1);

    auto glow = Sprite::create(picture);
    glow->setAnchorPoint({0.5f, 0.5f});
    glow->setPosition(200, 60);
    glow->setScale(2.0f);
    glow->setAdditive(true);
    fixture.scene->addChild(glow, 2);

    LabelDef labelDef;
    labelDef.text = "Tolvane 42";
    labelDef.fontSize = 18;
    labelDef.color = {255, 255, 200};
    auto label = Label::create(labelDef);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(370, 70);
    fixture.label = label.get();
    fixture.scene->addChild(label, 3);
    return fixture;
}

}  // namespace tolvane::testing
