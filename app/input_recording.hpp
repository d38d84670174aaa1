// Recording a run's input as an input script: the events each frame took in, in the order they came, with
// `frames N` between them, so that the script replays the run under the same seed, step and screen size.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "engine/input/input_state.hpp"

namespace app {

class InputRecording {
public:
    // Writes the header at once: the command line that replays the run, from the scene, seed and store
    // values of `options`, `fixedStep` (0: the run goes on real time) and the screen's size in pixels.
    InputRecording(std::ostream& out, const Options& options, double fixedStep, int screenWidth,
                   int screenHeight);

    // One frame's events as it sampled them, and the screen's size then (positions are written from its
    // top-left). What this frame adds is flushed, so a run that crashes still leaves its input behind.
    void frame(const std::vector<engine::InputState::Event>& events, int screenWidth, int screenHeight);
    // Writes the frames after the last event, so the replay runs as long as the run did.
    void finish();

private:
    // A comment line at the current frame, written once per kind of thing that cannot be recorded.
    void note(const std::string& message, std::vector<std::string>& lines);
    void write(const std::vector<std::string>& lines);

    std::ostream& out_;
    std::string file_;
    std::int64_t framesSeen_ = 0;
    std::int64_t framesWritten_ = 0;
    int width_, height_;
    std::vector<std::string> noted_;
    bool failed_ = false;
};

}  // namespace app
