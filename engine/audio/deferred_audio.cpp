// Forwarding voices to a device that opens in the background.
#include "engine/audio/deferred_audio.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/log.hpp"

namespace engine {

// Runs the opener on a worker thread and gives out its own voice ids, so callers can play, pause
// and re-level before a device exists. Nothing announces the arrival: the public calls poll
// device(), and the first to find the future ready logs the warning, takes the backend and starts
// the waiting voices. From then on started_ translates this class's ids to the device's.
DeferredAudio::DeferredAudio(std::function<Opened()> open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

DeferredAudio::~DeferredAudio() {
    if (!opening_.valid()) return;
    // A run too short to have heard anything still says once that it had no sound.
    if (Opened opened = opening_.get(); !opened.warning.empty()) log::warning(opened.warning);
}

AudioBackend* DeferredAudio::device() const {
    if (device_) return device_.get();
    // A zero wait only polls, so no call blocks on the opening. Once get() has run the future is
    // no longer valid, which is why device_ is tested first.
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    Opened opened = opening_.get();
    if (!opened.warning.empty()) log::warning(opened.warning);
    device_ = std::move(opened.backend);
    for (Waiting& w : waiting_) {
        const VoiceId id = device_->play(*w.clip, w.start);
        // A voice that can't start gets no entry in started_, so isPlaying answers false for it
        // and the audio system releases it at its next sweep.
        if (id == 0) continue;
        if (w.paused) device_->setPaused(id, true);
        started_[w.id] = id;
    }
    waiting_.clear();
    return device_.get();
}

DeferredAudio::Waiting* DeferredAudio::waiting(VoiceId voice) const {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == voice; });
    return it == waiting_.end() ? nullptr : &*it;
}

VoiceId DeferredAudio::onDevice(VoiceId voice) const {
    auto it = started_.find(voice);
    return it == started_.end() ? 0 : it->second;
}

std::string_view DeferredAudio::name() const {
    AudioBackend* open = device();
    return open ? open->name() : "opening";
}

bool DeferredAudio::prepare(const AudioClip& clip, std::string& error) {
    AudioBackend* open = device();
    return !open || open->prepare(clip, error);
}

VoiceId DeferredAudio::play(const AudioClip& clip, const VoiceStart& start) {
    AudioBackend* open = device();
    if (!open) {
        // The id is handed out now and kept when the voice moves to the device, so the caller
        // never sees a change.
        waiting_.push_back({++next_, &clip, start});
        return next_;
    }
    const VoiceId id = open->play(clip, start);
    if (id == 0) return 0;
    started_[++next_] = id;
    return next_;
}

void DeferredAudio::stop(VoiceId voice) {
    if (AudioBackend* open = device(); open && onDevice(voice) != 0) open->stop(onDevice(voice));
    forget(voice);
}

void DeferredAudio::setPaused(VoiceId voice, bool paused) {
    // device() may start the waiting voices during this very call; the id is looked up after it,
    // so the pause still reaches the new device voice.
    if (AudioBackend* open = device(); open && onDevice(voice) != 0) open->setPaused(onDevice(voice), paused);
    if (Waiting* w = waiting(voice)) w->paused = paused;
}

void DeferredAudio::setVolume(VoiceId voice, float volume) {
    if (AudioBackend* open = device(); open && onDevice(voice) != 0) open->setVolume(onDevice(voice), volume);
    if (Waiting* w = waiting(voice)) w->start.volume = volume;
}

bool DeferredAudio::isPlaying(VoiceId voice) const {
    if (AudioBackend* open = device(); open && onDevice(voice) != 0) return open->isPlaying(onDevice(voice));
    const Waiting* w = waiting(voice);
    // A waiting voice counts as playing, otherwise the audio system would sweep it away before the
    // device arrived.
    return w && !w->paused;
}

void DeferredAudio::release(VoiceId voice) {
    if (AudioBackend* open = device(); open && onDevice(voice) != 0) open->release(onDevice(voice));
    forget(voice);
}

void DeferredAudio::forget(VoiceId voice) {
    started_.erase(voice);
    std::erase_if(waiting_, [&](const Waiting& w) { return w.id == voice; });
}

}  // namespace engine
