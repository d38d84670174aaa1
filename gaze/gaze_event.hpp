// GazeEvent: an event of the gaze system. A subscriber keeps the token subscribe() returns; the token
// unsubscribes when it goes (with the component that holds it), even after the event itself has gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/callback_guard.hpp"
#include "engine/core/component.hpp"

namespace GazeInput {

template <class Callback>
class GazeEvent {
    struct Entry {
        std::uint64_t id = 0;
        Callback callback;
    };
    using Entries = std::vector<Entry>;

    // The subscriber list is never changed in place: a change builds a new list and swaps it in, retrying
    // when another thread swapped first, and a raise walks the list it read when it began. So a
    // subscription made or dropped during a raise counts from the next raise.
    struct Shared {
        std::atomic<std::shared_ptr<const Entries>> entries{std::make_shared<const Entries>()};
        std::atomic<std::uint64_t> nextId{1};

        template <class Change>
        void change(Change&& apply) {
            std::shared_ptr<const Entries> seen = entries.load();
            for (;;) {
                auto next = std::make_shared<Entries>(*seen);
                apply(*next);
                if (entries.compare_exchange_weak(seen, std::shared_ptr<const Entries>(std::move(next))))
                    return;
            }
        }
    };

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : shared_(std::move(other.shared_)), id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                reset();
                shared_ = std::move(other.shared_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }

        void reset() {
            if (auto shared = shared_.lock()) {
                shared->change([id = id_](Entries& list) {
                    std::erase_if(list, [id](const Entry& e) { return e.id == id; });
                });
            }
            shared_.reset();
            id_ = 0;
        }
        bool active() const { return id_ != 0 && !shared_.expired(); }

    private:
        friend class GazeEvent;
        Subscription(std::weak_ptr<Shared> shared, std::uint64_t id) : shared_(std::move(shared)), id_(id) {}
        std::weak_ptr<Shared> shared_;
        std::uint64_t id_ = 0;
    };

    GazeEvent() = default;
    GazeEvent(const GazeEvent&) = delete;
    GazeEvent& operator=(const GazeEvent&) = delete;

    [[nodiscard]] Subscription subscribe(Callback callback) {
        std::uint64_t id = shared_->nextId.fetch_add(1);
        shared_->change([&](Entries& list) { list.push_back({id, callback}); });
        return Subscription(shared_, id);
    }

    bool hasSubscribers() const { return !shared_->entries.load()->empty(); }

    // Calls every subscriber; one that fails is logged against `raiser` and the others still run.
    template <class... Args>
    void raise(const engine::Component& raiser, std::string_view name, const Args&... args) const {
        std::shared_ptr<const Entries> list = shared_->entries.load();
        for (const Entry& e : *list)
            if (e.callback) engine::guardedCall(raiser, name, [&] { e.callback(args...); });
    }

private:
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace GazeInput
