#include "sdl/MessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace tolvane {
namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool videoDriverIsNamed() { return isSet("SDL_VIDEODRIVER"); }

bool showMessageBox(const std::string& title, const std::string& text) {
    // The drivers that show nothing (tests, tools) and a session without a display get no box.
    if (videoDriverIsNamed()) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return false;
    }
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace tolvane
