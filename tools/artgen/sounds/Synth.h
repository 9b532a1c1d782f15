// A tiny synthesiser for the game's sounds: a mono float buffer at 22 050 Hz, seeded noise,
// oscillators, envelopes and simple filters. Sounds are written as 16-bit WAV and handed to the
// `lame` encoder (a generator-only tool; the game itself only reads the MP3 files).
#pragma once

#include "fx/Rng.h"

#include <functional>
#include <string>
#include <vector>

namespace artsnd {

constexpr int kRate = 22050;

struct Buffer {
    std::vector<float> s;
    explicit Buffer(double seconds = 0) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    size_t size() const { return s.size(); }
    double seconds() const { return double(s.size()) / kRate; }
    // Adds `other` starting at `at` seconds, times `gain`; grows as needed.
    void mix(const Buffer& other, double at, double gain = 1.0);
};

// Envelopes, as functions of time in seconds.
double expDecay(double t, double attack, double decay);          // fast rise, e-fold time `decay`
double adsr(double t, double a, double d, double s, double hold, double r);

// One-pole filters and a resonant band-pass (biquad), applied in place.
void lowpass(Buffer& b, double cutoffHz);
void highpass(Buffer& b, double cutoffHz);
void bandpass(Buffer& b, double centreHz, double q);
// Band-pass whose centre follows f(t).
void sweepBandpass(Buffer& b, const std::function<double(double)>& centreHz, double q);

// Sources.
Buffer noise(artfx::Rng& rng, double seconds, const std::function<double(double)>& env);
// An oscillator whose frequency follows f(t); shape 0 sine, 1 saw, 2 square, 3 triangle.
Buffer tone(double seconds, const std::function<double(double)>& freq, const std::function<double(double)>& env,
            int shape = 0);

// A short room: a few feedback echoes, `wet` of the signal.
void room(Buffer& b, double size, double wet);
// Scales so the loudest sample is `peak`, with a gentle soft clip.
void normalise(Buffer& b, double peak = 0.89);
// Cuts the tail once it stays below `floor` (0.002 is about -54 dB), with a short fade.
void trimTail(Buffer& b, double floor = 0.002);
// Short fades at both ends so nothing clicks.
void edges(Buffer& b, double fadeIn = 0.002, double fadeOut = 0.02);

bool writeWav(const std::string& path, const Buffer& b);
// Encodes through `lame` (mono, `kbps`); the WAV is removed afterwards. False with a message when
// lame is missing or fails.
bool writeMp3(const std::string& path, const Buffer& b, int kbps);

}  // namespace artsnd
