// Routine bookkeeping. A routine never resumes after its owner is gone or inactive, and its frame is never
// destroyed while it is running (a routine may deactivate its own object).
#include "engine/core/routine_runner.hpp"

#include <algorithm>

#include "engine/core/callback_guard.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

RoutineRunner::~RoutineRunner() {
    stopAll();
    sweep();
}

RoutineHandle RoutineRunner::start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    // A routine on an inactive object would be stopped at once, so it does not start.
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        handle.destroy();
        return {};
    }
    Entry& entry = entries_.emplace_back();
    entry.id = nextId_++;
    entry.handle = handle;
    entry.owner = Ref<Behaviour>(&owner);
    entry.ownerAddress = &owner;
    ++depth_;
    resumeAndReschedule(entry, false);
    --depth_;
    RoutineHandle result{entry.stopped ? 0 : entry.id};
    if (depth_ == 0) sweep();
    return result;
}

void RoutineRunner::resumeAndReschedule(Entry& entry, bool endOfFramePass) {
    if (!entry.owner.get() || entry.stopped) {
        entry.stopped = true;
        return;
    }
    auto& promise = entry.handle.promise();
    entry.running = true;
    promise.wait = WaitKind::None;
    entry.handle.resume();
    entry.running = false;
    if (promise.error) {
        if (Behaviour* b = entry.owner.get()) reportCallbackFailure(*b, "routine", promise.error);
        entry.stopped = true;
        return;
    }
    if (entry.handle.done()) {
        entry.stopped = true;
        return;
    }
    // A wait for the end of the frame that begins in the end-of-frame pass belongs to the next frame.
    entry.frame = endOfFramePass && promise.wait == WaitKind::EndOfFrame ? frame_ + 1 : frame_;
    if (promise.wait == WaitKind::Seconds) entry.due = now_ + promise.seconds;
}

void RoutineRunner::stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id) e.stopped = true;
    if (depth_ == 0) sweep();
}

void RoutineRunner::stopOwnedBy(const Behaviour& owner) {
    for (Entry& e : entries_)
        if (e.ownerAddress == &owner) e.stopped = true;
    if (depth_ == 0) sweep();
}

void RoutineRunner::stopAll() {
    for (Entry& e : entries_) e.stopped = true;
}

void RoutineRunner::sweep() {
    auto finished = [](Entry& e) {
        if ((!e.stopped && e.owner.get()) || e.running) return false;
        e.handle.destroy();
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
}

void RoutineRunner::resumeTimed() {
    ++depth_;
    // Routines started during this pass are not visited: they already ran to their first wait.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running) continue;
        WaitKind wait = e.handle.promise().wait;
        bool due =
            (wait == WaitKind::Seconds && e.due <= now_) || (wait == WaitKind::NextFrame && e.frame < frame_);
        if (due) resumeAndReschedule(e, false);
    }
    --depth_;
    sweep();
}

void RoutineRunner::resumeEndOfFrame() {
    ++depth_;
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running || e.handle.promise().wait != WaitKind::EndOfFrame) continue;
        if (e.frame > frame_) continue;
        resumeAndReschedule(e, true);
    }
    --depth_;
    sweep();
}

std::size_t RoutineRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
