// What soundgen writes: every sound at its length, audible and unclipped; three horns that cannot be
// mistaken for each other; and a menu tune whose end runs into its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "generated_sounds.hpp"

namespace engine::testing {
namespace {

constexpr double kRate = 44100;

// The frequency (in 2 Hz steps over 100..2000 Hz) with the most energy, by Goertzel's recurrence.
double dominantFrequency(const std::vector<std::int16_t>& samples) {
    double best = 0, bestPower = -1;
    for (double hz = 100; hz <= 2000; hz += 2) {
        double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
        double s1 = 0, s2 = 0;
        for (std::int16_t x : samples) {
            double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

TEST(GeneratedSounds, EachHasItsLengthAndIsAudibleWithoutClipping) {
    for (const GeneratedSound& sound : kGeneratedSounds) {
        auto samples = generatedSamples(sound.name);
        EXPECT_NEAR(samples.size() / kRate, sound.seconds, 0.01) << sound.name;
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 16000) << sound.name << " is too quiet";
        EXPECT_LT(peak, 32000) << sound.name << " clips";
    }
}

TEST(GeneratedSounds, TheThreeHornsHaveDistinctPitches) {
    const char* names[] = {"Horn1", "Horn2", "Horn3"};
    double pitch[3];
    for (int i = 0; i < 3; ++i) {
        auto samples = generatedSamples(names[i]);
        ASSERT_FALSE(samples.empty());
        pitch[i] = dominantFrequency(samples);
    }
    // More than a minor third apart: told apart at once, not only side by side.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_GT(std::max(pitch[i], pitch[j]) / std::min(pitch[i], pitch[j]), 1.2)
                << names[i] << " " << pitch[i] << " Hz, " << names[j] << " " << pitch[j] << " Hz";
}

TEST(GeneratedSounds, MenuTuneLoopsWithoutASeam) {
    auto tune = generatedSamples("MenuTune");
    ASSERT_EQ(tune.size(), 8u * 44100) << "sixteen beats at 120 a minute, to the sample";
    int join = std::abs(tune.back() - tune.front());
    // A seam would be heard as a click: a step far beyond what the music itself makes between samples.
    std::vector<int> steps;
    for (std::size_t i = 1; i < tune.size(); ++i) steps.push_back(std::abs(tune[i] - tune[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    EXPECT_LE(join, std::max(steps[steps.size() / 2] * 2, 100)) << "median step " << steps[steps.size() / 2];
    EXPECT_LT(join, 328) << "1% of full scale";
}

}  // namespace
}  // namespace engine::testing
