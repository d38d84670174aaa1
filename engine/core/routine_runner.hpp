// Keeps the started routines and resumes each at the point of the frame its wait names.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Behaviour;

class RoutineRunner {
public:
    ~RoutineRunner();

    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopOwnedBy(const Behaviour& owner);
    void stopAll();

    // The scaled time and frame number of the frame now running; set by the frame loop before updates.
    void setClock(double now, std::int64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    // Resumes routines waiting for seconds that are due, and routines waiting for the next frame that began
    // waiting in an earlier frame.
    void resumeTimed();
    void resumeEndOfFrame();
    std::size_t count() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Ref<Behaviour> owner;
        const Behaviour* ownerAddress = nullptr;
        double due = 0;
        std::int64_t frame = 0;  // frame in which the current wait began
        bool running = false;
        bool stopped = false;
    };

    // Runs the routine to its next wait; false when it finished or failed.
    bool resume(Entry& entry);
    void resumeAndReschedule(Entry& entry, bool endOfFramePass);
    void sweep();

    // A deque, so entries keep their addresses while a resumed routine starts others.
    std::deque<Entry> entries_;
    std::uint64_t nextId_ = 1;
    double now_ = 0;
    std::int64_t frame_ = 0;
    int depth_ = 0;
};

}  // namespace engine
