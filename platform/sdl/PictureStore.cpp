#include "sdl/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/MappedFile.h"
#include "resources/PictureHeader.h"
#include "sdl/SdlTexture.h"

namespace tolvane {

namespace {

bool isWebpFile(const std::string& path) {
    const std::string ending = kWebpPicture;
    return path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0;
}

// A WebP file decoded by libwebp straight into an ARGB8888 surface: no second picture's worth of memory
// and no pass over the pixels to reorder them, as a decoder's own byte order would need.
SDL_Surface* decodeWebpFile(const std::string& path, std::string& fault) {
    const MappedFile file(path);
    int width = 0, height = 0;
    if (!file.isOpen() || WebPGetInfo(file.data(), file.size(), &width, &height) == 0) {
        fault = "cannot be read as WebP";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        fault = std::string("has no room: ") + SDL_GetError();
        return nullptr;
    }
    // ARGB8888 words are B, G, R, A in memory on a little-endian machine.
    const auto decode = SDL_BYTEORDER == SDL_LIL_ENDIAN ? WebPDecodeBGRAInto : WebPDecodeARGBInto;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const auto bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(height);
    if (decode(file.data(), file.size(), pixels, bytes, surface->pitch) == nullptr) {
        SDL_FreeSurface(surface);
        fault = "cannot be decoded as WebP";
        return nullptr;
    }
    return surface;
}

}  // namespace

SDL_Surface* decodePictureFile(const std::string& path, std::string* error) {
    std::string line;
    // The decoder is only handed files whose header we accept: a hostile
    // header (a side of 30000) must never reach it.
    std::string fault;
    SDL_Surface* surface = nullptr;
    if (!readPictureHeader(path, &fault)) {
        line = "refused picture \"" + path + "\": it " + fault;
    } else if (isWebpFile(path)) {
        if (surface = decodeWebpFile(path, fault); surface == nullptr)
            line = "cannot load picture \"" + path + "\": it " + fault;
    } else if (surface = IMG_Load(path.c_str()); surface == nullptr) {
        line = "cannot load picture \"" + path + "\": " + IMG_GetError();
    } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Every picture comes out with an alpha channel. Given an opaque one, the software renderer would
        // keep a run-length copy beside its texels (the felt: twice 57 MB at the densest set) and undo it
        // for each stretched draw; converted here, the worker pays for the conversion, not the frame.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
        if (surface == nullptr) line = "cannot convert picture \"" + path + "\": " + SDL_GetError();
    }
    if (!line.empty()) {
        if (error != nullptr) {
            *error = std::move(line);
        } else {
            logWarning(line);
        }
    }
    return surface;
}

PictureStore::PictureStore(bool useWorker) {
    if (useWorker) worker_ = std::thread([this] { work(); });
}

PictureStore::~PictureStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (Job& job : finished_) SDL_FreeSurface(job.surface);
}

void PictureStore::track(const std::shared_ptr<SdlTexture>& texture) { tracked_.push_back(texture); }

void PictureStore::prepare(const std::shared_ptr<SdlTexture>& texture) {
    if (!texture->isResident()) queue(jobFor(texture, texture->path(), false));
}

void PictureStore::prepareSwap(const std::shared_ptr<SdlTexture>& texture) {
    if (texture->isSwapping()) queue(jobFor(texture, texture->swapPath(), true));
}

PictureStore::Job PictureStore::jobFor(const std::shared_ptr<SdlTexture>& texture, std::string path, bool swap) {
    Job job;
    job.texture = texture;
    job.key = texture.get();
    job.path = std::move(path);
    job.swap = swap;
    return job;
}

void PictureStore::queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (std::find(onTheirWay_.begin(), onTheirWay_.end(), job.key) != onTheirWay_.end()) return;
        onTheirWay_.push_back(job.key);
        queued_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PictureStore::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        job.surface = decodePictureFile(job.path, &job.error);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }
}

void PictureStore::deliver() {
    std::deque<Job> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
        for (const Job& job : done) std::erase(onTheirWay_, job.key);
    }
    if (!done.empty()) budgetToCheck_ = true;
    for (Job& job : done) {
        // A texture that went meanwhile, or was drawn (and so decoded) first, has no use for the surface.
        const auto texture = job.texture.lock();
        if (texture && job.surface != nullptr) {
            // A texture moved to another set while its old file decoded wants that set's pixels (asked for
            // again on its next prepare or draw); a swap whose texture was released or moved on meanwhile
            // has nothing to replace.
            if (!job.swap) {
                if (texture->path() == job.path) texture->adopt(job.surface);
            } else if (texture->isSwapping() && texture->swapPath() == job.path) {
                texture->swapIn(job.surface);
            }
        }
        SDL_FreeSurface(job.surface);
    }
}

void PictureStore::decodeQueued(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (queued_.empty()) break;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        job.surface = decodePictureFile(job.path);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }
    deliver();
}

void PictureStore::releaseUnused(double nowSec, double lastFrameSec) {
    std::erase_if(tracked_, [nowSec, lastFrameSec](const std::weak_ptr<SdlTexture>& known) {
        const auto texture = known.lock();
        if (!texture) return true;
        const double used = texture->lastUsedSec();
        if (texture->isResident() && nowSec - used >= kReleaseAfterSec && used < lastFrameSec) texture->release();
        return false;
    });
}

void PictureStore::keepStreamedWithinBudget(double keepSinceSec) {
    if (!budgetToCheck_) return;
    std::vector<std::shared_ptr<SdlTexture>> releasable;
    std::size_t bytes = 0;
    for (const auto& known : tracked_) {
        const auto texture = known.lock();
        if (!texture || !texture->isStreamed() || !texture->isResident()) continue;
        bytes += texture->residentBytes();
        if (texture->lastUsedSec() < keepSinceSec) releasable.push_back(texture);
    }
    std::sort(releasable.begin(), releasable.end(),
              [](const auto& a, const auto& b) { return a->lastUsedSec() < b->lastUsedSec(); });
    for (const auto& texture : releasable) {
        if (bytes <= streamedBudgetBytes_) break;
        bytes -= texture->residentBytes();
        texture->release();
    }
    // Pictures in use keep the store over its budget; they are released once unused.
    budgetToCheck_ = bytes > streamedBudgetBytes_;
}

std::size_t PictureStore::residentBytes() const {
    std::size_t bytes = 0;
    for (const auto& known : tracked_) {
        if (const auto texture = known.lock()) bytes += texture->residentBytes();
    }
    return bytes;
}

std::size_t PictureStore::pending() const {
    std::lock_guard lock(mutex_);
    return onTheirWay_.size();
}

}  // namespace tolvane
