#include "audio/MixerLibrary.h"

#include <dlfcn.h>

namespace tolvane {
namespace {

// The runtime library's name on every Linux distribution that packages SDL_mixer 2.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerCalls calls;
    std::string error;  // empty when every call was found
};

Loaded load() {
    Loaded loaded;
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        loaded.error = std::string("cannot load ") + kLibrary + ": " + (why != nullptr ? why : "unknown error");
        return loaded;
    }
    // The library stays loaded for the program's life: its threads and callbacks may outlive any player.
#define TOLVANE_MIXER_LOOKUP(name)                                                             \
    loaded.calls.name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(library, "Mix_" #name)); \
    if (loaded.calls.name == nullptr && loaded.error.empty())                                  \
        loaded.error = std::string(kLibrary) + " has no Mix_" #name;
    TOLVANE_MIXER_CALLS(TOLVANE_MIXER_LOOKUP)
#undef TOLVANE_MIXER_LOOKUP
    return loaded;
}

}  // namespace

const MixerCalls* mixerCalls(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) {
        if (error != nullptr) *error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

}  // namespace tolvane
