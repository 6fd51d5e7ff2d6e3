#include "sdl/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "base/Log.h"
#include "resources/PictureHeader.h"
#include "sdl/SdlTexture.h"

namespace tolvane {

SDL_Surface* decodePictureFile(const std::string& path) {
    // The decoder is only handed files whose header we accept: a hostile
    // header (a side of 30000) must never reach it.
    std::string error;
    if (!readPictureHeader(path, &error)) {
        logf("refused picture \"%s\": it %s", path.c_str(), error.c_str());
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) logf("cannot load picture \"%s\": %s", path.c_str(), IMG_GetError());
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
    if (!texture->isResident()) queue(Job{texture, texture.get(), texture->path()});
}

void PictureStore::prepareSwap(const std::shared_ptr<SdlTexture>& texture) {
    if (texture->isSwapping()) queue(Job{texture, texture.get(), texture->swapPath(), true});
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
        job.surface = decodePictureFile(job.path);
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
    for (Job& job : done) {
        // A texture that went meanwhile, or was drawn (and so decoded) first, has no use for the surface.
        const auto texture = job.texture.lock();
        if (texture && job.surface != nullptr) {
            // A swap whose texture was released or moved on meanwhile has nothing to replace.
            if (!job.swap) {
                texture->adopt(job.surface);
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

void PictureStore::releaseUnused(double nowSec) {
    std::erase_if(tracked_, [nowSec](const std::weak_ptr<SdlTexture>& known) {
        const auto texture = known.lock();
        if (!texture) return true;
        if (texture->isResident() && nowSec - texture->lastUsedSec() >= kReleaseAfterSec) texture->release();
        return false;
    });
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
