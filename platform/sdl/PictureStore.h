#pragma once
// Which pictures hold pixels, on a window device. Pictures decode on their
// first draw, so the ones the table shows all the time (the card atlas, the
// table, buttons) decode once and stay while it shows them. Frames of
// animations are prepared when their animation starts: a
// worker thread decodes the files into surfaces and the main thread turns them
// into textures at the start of the next frame (SDL textures belong to the
// thread of their renderer). Until a frame is in, the animation shows the
// last one that is (see Animate).
//
// Release policy: least recently used by time, and for prepared pictures by
// bytes too. A picture counts as used in every frame that shows it, whether
// or not the frame repaints it. A file picture that nothing has shown or prepared for
// kReleaseAfterSec is released (the start screen's background once the table
// shows, a closed dialog's panel, an animation's frames once it has played).
// The animations are bursts of a second or two (a bomb, a plane, a spring)
// separated by whole plays, so frames kept past their burst would mostly be
// frames not seen for minutes; by time, memory comes back to the table's own
// pictures shortly after each burst, whatever the window size.
//
// Within a burst, prepared pictures (animation frames: Animate prepares only
// a few frames ahead of the one due) are held to kStreamedBudgetBytes: past
// it, the least recently used of them that the frame being drawn does not use
// are released at once, so a long animation at the densest set holds its
// window of frames, not every frame it has shown. Pictures never prepared
// (the card atlas, the felt, buttons) are not counted and never released by
// the budget. An endless animation keeps asking for its frames, so it never
// loses them; a picture released while hidden decodes again on its next draw.
//
// Without a worker (tests), prepared pictures wait until decodeQueued runs.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace tolvane {

class SdlTexture;

// File pictures unused for this long are released.
constexpr double kReleaseAfterSec = 2.0;
// Prepared pictures held beyond those the frame being drawn uses. It keeps the
// table's endless loops (the bomb's fuse, under 1 MB at 3x) and a few recent
// frames; a burst's passed frames go as soon as they are passed, so a bomb or
// a rocket adds little more than its windows to the table's memory, at every
// set (more would let a session's memory rise and fall by whichever burst
// played last).
constexpr std::size_t kStreamedBudgetBytes = std::size_t{2} << 20;

// The pixels of the picture file at path, or null when it cannot be decoded or its header declares a size
// we refuse: then one log line naming it, or, with error given (the worker, which must not log), the line
// in *error for the main thread to log.
SDL_Surface* decodePictureFile(const std::string& path, std::string* error = nullptr);

class PictureStore {
public:
    // With a worker thread (a window) or without (prepared pictures wait for decodeQueued).
    explicit PictureStore(bool useWorker);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Watches a file picture, to release its pixels when unused.
    void track(const std::shared_ptr<SdlTexture>& texture);
    // Queues the texture's file for decoding unless its pixels are in or on their way.
    void prepare(const std::shared_ptr<SdlTexture>& texture);
    // Queues the file of the texture's waiting retarget; its old pixels are drawn until the new ones are in.
    void prepareSwap(const std::shared_ptr<SdlTexture>& texture);
    // Turns the surfaces the worker has finished into textures (main thread, once per frame).
    void deliver();
    // Without a worker: decodes up to count queued pictures here and delivers them.
    void decodeQueued(std::size_t count);
    // Releases the watched pictures nothing has used since nowSec - kReleaseAfterSec, except those the last
    // frame (drawn at lastFrameSec) showed: after a pause with no frames, what is on screen stays.
    void releaseUnused(double nowSec, double lastFrameSec);
    // Releases prepared pictures, least recently used first, until those in take at most the budget;
    // pictures used at or after keepSinceSec (by the frame being drawn) stay, whatever the budget.
    void keepStreamedWithinBudget(double keepSinceSec);
    // The bytes of prepared pictures kept beyond those in use (kStreamedBudgetBytes unless set).
    void setStreamedBudget(std::size_t bytes) { streamedBudgetBytes_ = bytes; }
    // Bytes of the watched pictures whose pixels are in.
    std::size_t residentBytes() const;
    // Prepared pictures still waiting for their pixels.
    std::size_t pending() const;

private:
    struct Job {
        std::weak_ptr<SdlTexture> texture;
        const SdlTexture* key = nullptr;  // stays comparable after the texture went
        std::string path;
        bool swap = false;  // for a retarget: replaces pixels that are in
        SDL_Surface* surface = nullptr;
        std::string error;  // why surface is null
    };
    void work();
    void queue(Job job);
    static Job jobFor(const std::shared_ptr<SdlTexture>& texture, std::string path, bool swap);

    std::vector<std::weak_ptr<SdlTexture>> tracked_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queued_;    // to decode, in order of preparation
    std::deque<Job> finished_;  // decoded, waiting for the main thread
    std::vector<const SdlTexture*> onTheirWay_;
    // Something came in, or the last pass had to keep more than its budget: the budget is checked again.
    bool budgetToCheck_ = false;
    std::size_t streamedBudgetBytes_ = kStreamedBudgetBytes;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tolvane
