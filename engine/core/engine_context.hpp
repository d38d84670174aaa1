// The running systems of one engine (physics, rendering, audio, input, UI and its event system, navigation,
// application services, the settings store), found by type. Each runtime owns one; code reaches the current
// one through the current runtime, so no system keeps a process-wide "current" pointer of its own.
#pragma once

#include <atomic>
#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/frame_system.hpp"

namespace engine {

class Runtime;

class EngineContext {
public:
    explicit EngineContext(Runtime& runtime) : runtime_(runtime) {}
    // The systems it owns go newest first, leaving the frame loop as they go.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Runtime& runtime() const { return runtime_; }

    // The service registered as a T, or nullptr.
    template <class T>
    T* find() const {
        std::size_t s = slot<T>();
        return s < slots_.size() ? static_cast<T*>(slots_[s].service) : nullptr;
    }

    // Registers `service` as this context's T; the caller keeps it alive until it withdraws it.
    template <class T>
    void provide(T* service) {
        entry(slot<T>()) = {service, nullptr};
    }
    // Registers a T whose life the context shares (a baked mesh that several owners hold).
    template <class T>
    void share(std::shared_ptr<T> service) {
        Entry& e = entry(slot<T>());
        e.service = service.get();
        e.kept = std::move(service);
    }
    // Unregisters `service` only when it is still the registered T, so a newer one is left in place.
    template <class T>
    void withdraw(const T* service) {
        std::size_t s = slot<T>();
        if (s < slots_.size() && slots_[s].service == service) slots_[s] = {};
    }

    // Makes a T owned by the context. Systems are made with the context as their first argument when they
    // take one (and register themselves); frame systems join the runtime's frame loop in the order made.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, EngineContext&, Args...>)
            made = std::make_unique<T>(*this, std::forward<Args>(args)...);
        else
            made = std::make_unique<T>(std::forward<Args>(args)...);
        return adopt(std::move(made));
    }
    // The context's T, made (and owned) on first use: per-engine state of a facility with no system object
    // of its own (the immediate-mode drawing state, the raycaster list).
    template <class T>
    T& obtain() {
        if (T* existing = find<T>()) return *existing;
        return emplace<T>();
    }
    // Takes ownership of a system made elsewhere (a store opened by a factory); it is registered as a T.
    template <class T>
    T& adopt(std::unique_ptr<T> service) {
        assert(service && "adopting no service");
        T& s = *service;
        provide<T>(&s);
        FrameSystem* frame = nullptr;
        if constexpr (std::is_base_of_v<FrameSystem, T>) frame = &s;
        owned_.push_back(std::make_unique<Owned<T>>(std::move(service), frame));
        if (frame) joinFrame(*frame);
        return s;
    }

private:
    struct Entry {
        void* service = nullptr;
        std::shared_ptr<void> kept;
    };
    struct OwnedBase {
        explicit OwnedBase(FrameSystem* f) : frame(f) {}
        virtual ~OwnedBase() = default;
        virtual void* get() = 0;
        FrameSystem* frame;
    };
    template <class T>
    struct Owned : OwnedBase {
        Owned(std::unique_ptr<T> p, FrameSystem* f) : OwnedBase(f), service(std::move(p)) {}
        void* get() override { return service.get(); }
        std::unique_ptr<T> service;
    };

    // One small number per service type, the same in every context.
    static std::size_t nextSlot();
    template <class T>
    static std::size_t slot() {
        static const std::size_t s = nextSlot();
        return s;
    }
    Entry& entry(std::size_t s) {
        if (s >= slots_.size()) slots_.resize(s + 1);
        return slots_[s];
    }
    void joinFrame(FrameSystem& system);

    Runtime& runtime_;
    std::vector<Entry> slots_;
    std::vector<std::unique_ptr<OwnedBase>> owned_;
};

// The current runtime's context, or nullptr when no runtime exists.
EngineContext* currentContext();

// The current runtime's context; a programming error (asserted) when no runtime exists.
EngineContext& runningContext();

// Shorthand for systems' own `current()` accessors.
template <class T>
T* findInCurrentContext() {
    EngineContext* context = currentContext();
    return context ? context->find<T>() : nullptr;
}

}  // namespace engine
