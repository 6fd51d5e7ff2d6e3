#pragma once
// The baseline: the same sprites as plain arrays, animated by hand and drawn
// with the same SDL_RenderGeometry calls our device makes (one per run of a
// texture), with no node tree, no actions and no device interface between.
#include <SDL.h>

#include <vector>

#include "BenchScene.h"
#include "sdl/FrameMapping.h"

namespace tolvane::bench {

class PlainScene {
public:
    PlainScene(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, std::vector<SpriteSetup> setups);
    // Advances dtSec and draws one frame.
    void frame(double dtSec);

private:
    void flush(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
    std::vector<SpriteSetup> setups_;
    std::vector<float> angles_;
    double timeSec_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tolvane::bench
