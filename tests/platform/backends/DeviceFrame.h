#pragma once
// A render device for the backend tests: offscreen, or on a hidden window of
// SDL's dummy video driver (the software renderer on the window's frame
// buffer, the path a software window draws by), keeping its frames so
// saveScreenshot has them.
#include <SDL.h>

#include <memory>

#include "sdl/SdlRenderDevice.h"

namespace tolvane::testing {

class DeviceFrame {
public:
    // A frame of width x height pixels showing a design area of designW x designH; device() is null when it
    // could not be made.
    DeviceFrame(bool onWindow, int width, int height, float designW, float designH) {
        if (!onWindow) {
            device_ = SdlRenderDevice::offscreen(width, height, designW, designH);
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        videoStarted_ = true;
        window_ = SDL_CreateWindow("device frame", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) return;
        device_ = SdlRenderDevice::forWindow(window_, designW, designH);
        if (device_) device_->setKeepFrames(true);
    }
    ~DeviceFrame() {
        device_.reset();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DeviceFrame(const DeviceFrame&) = delete;
    DeviceFrame& operator=(const DeviceFrame&) = delete;

    SdlRenderDevice* device() const { return device_.get(); }

private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace tolvane::testing
