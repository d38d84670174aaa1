// Device, decoding and channels through SDL2_mixer.
#include "engine/audio/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// The mixer works in exactly this format (SDL converts for the device), so decoded lengths are known.
constexpr int kFrequency = 44100;
// With two channels of two bytes each, one sample frame takes 4 bytes and one second takes 44100 *
// 4 = 176400, the divisor in decodedLength().
constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
// Counted in sample frames: 1024 at 44100 Hz is about 23 ms of sound per mixing step.
constexpr int kChunkSize = 1024;
constexpr int kFirstChannels = 16;
// The device may be opened on a worker thread (see DeferredAudio).
std::atomic<bool> gOpen = false;

// The decoded form of a clip, stored on the clip itself under the backend's instance number, so
// each clip is decoded once per backend.
class SdlChunk : public ClipData {
public:
    explicit SdlChunk(Mix_Chunk* decoded) : chunk(decoded) {}
    // Freeing halts any channel still playing it, so a clip dropped mid-sound never leaves a dangling voice.
    ~SdlChunk() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* chunk;
};

// The cast relies on SdlChunk being the one type stored under this backend's instance. A failed
// decode stores nothing, so the next call tries again; `error` is written only on failure.
Mix_Chunk* chunkOf(const AudioClip& clip, std::uint64_t instance, std::string& error) {
    if (auto* data = static_cast<SdlChunk*>(clip.data(instance))) return data->chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 hands `rw` to the loader, which closes it whether or not decoding succeeds, so it must
    // not be closed here.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    clip.setData(instance, std::make_unique<SdlChunk>(chunk));
    return chunk;
}

// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 1.0 gives 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error) {
    // Test and set are one atomic step, so of two threads opening at once only one goes on. The
    // loser leaves the flag alone, since it belongs to the holder.
    if (gOpen.exchange(true)) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        gOpen = false;
        return nullptr;
    }
    // Ogg support loads on first use; a missing decoder shows up as that file failing to decode.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize, nullptr, 0) != 0) {
        // SDL's error text is copied before the teardown calls, which could replace it.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() {
    // Sized by what the mixer granted, not by what was asked for, so an index in channelVoice_ is
    // also a valid channel number.
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared last, so a new open() cannot start while the mixer and the audio subsystem are still
    // closing.
    gOpen = false;
}

bool SdlAudio::prepare(const AudioClip& clip, std::string& error) {
    return chunkOf(clip, instance(), error) != nullptr;
}

float SdlAudio::decodedLength(const AudioClip& clip) {
    std::string error;
    Mix_Chunk* chunk = chunkOf(clip, instance(), error);
    if (!chunk) return 0;
    // For example, 352800 decoded bytes / 176400 = 2 seconds.
    return static_cast<float>(double(chunk->alen) / (kFrequency * kChannels * kBytesPerSample));
}

VoiceId SdlAudio::play(const AudioClip& clip, const VoiceStart& start) {
    std::string error;
    Mix_Chunk* chunk = chunkOf(clip, instance(), error);
    if (!chunk) {
        log::warning("audio: \"" + start.source + "\" cannot play \"" + clip.name() + "\": " + error);
        return 0;
    }
    int channel = freeChannel();
    if (channel < 0) {
        log::warning("audio: \"" + start.source + "\" cannot play \"" + clip.name() +
                     "\": no mixer channel (" + Mix_GetError() + ")");
        return 0;
    }
    // Levelled before it starts, so a quiet sound does not begin with a blip at full volume.
    Mix_Volume(channel, mixVolume(start.volume));
    // -1 repeats without end and 0 plays once. On failure nothing needs undoing, because
    // freeChannel() left the channel marked as unused.
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
        log::warning("audio: \"" + start.source + "\" cannot play \"" + clip.name() +
                     "\": " + Mix_GetError());
        return 0;
    }
    // Pre-increment makes the first id 1, which keeps 0 free to mean "no voice" both for callers
    // and in channelVoice_.
    VoiceId id = ++next_;
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    voiceChannel_[id] = channel;
    return id;
}

// Reuses the lowest channel that has no voice or whose sound has ended, and grows the mixer only
// when there is none. SDL_mixer counts a paused channel as playing, so a paused voice keeps its
// channel.
int SdlAudio::freeChannel() {
    for (std::size_t i = 0; i < channelVoice_.size(); ++i) {
        int channel = static_cast<int>(i);
        if (channelVoice_[i] != 0 && Mix_Playing(channel)) continue;
        // Forgets the finished voice that held the channel, so the map does not keep an entry for
        // it; for 0 this does nothing, as 0 is never a key.
        voiceChannel_.erase(channelVoice_[i]);
        channelVoice_[i] = 0;
        return channel;
    }
    int first = static_cast<int>(channelVoice_.size());
    // Doubling from 16 gives channels 16 to 31, and 16 is returned as the first new one.
    int count = Mix_AllocateChannels(first * 2);
    if (count <= first) return -1;
    channelVoice_.resize(static_cast<std::size_t>(count), 0);
    return first;
}

int SdlAudio::channelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[static_cast<std::size_t>(it->second)] != voice) return -1;
    return it->second;
}

void SdlAudio::stop(VoiceId voice) {
    int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    release(voice);
}

void SdlAudio::setPaused(VoiceId voice, bool paused) {
    int channel = channelOf(voice);
    if (channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
    if (int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

// A paused voice reports false here although it still holds its channel.
bool SdlAudio::isPlaying(VoiceId voice) const {
    int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlAudio::release(VoiceId voice) {
    // Must come before the erase, because channelOf() looks the voice up in voiceChannel_. The
    // channel is not halted, only made available to the next play().
    if (int channel = channelOf(voice); channel >= 0) channelVoice_[static_cast<std::size_t>(channel)] = 0;
    voiceChannel_.erase(voice);
}

}  // namespace engine
