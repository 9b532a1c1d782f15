/*
 * Builds short mono sounds as float buffers and writes them out as WAV or MP3. Sources make a new
 * Buffer from functions of time, filters and level tools rewrite a Buffer in place, and mix layers
 * one onto another. Filter state starts at zero in each call and nothing is kept between calls, so
 * a caller shapes a sound by the order in which it applies the steps. writeMp3 goes through
 * writeWav, which clips to 16 bits, so levels must be settled before writing.
 */
#include "sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace artsnd {

// A negative start is clamped to zero, and the buffer grows with silence when the other sound ends
// later than this one.
void Buffer::mix(const Buffer& other, double at, double gain) {
    size_t start = static_cast<size_t>(std::max(0.0, at) * kRate);
    if (s.size() < start + other.size()) s.resize(start + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) s[start + i] += static_cast<float>(other.s[i] * gain);
}

// Rises linearly to 1, then falls by a factor e every `decay` seconds: with attack 0.01 and decay
// 0.1, t = 0.11 gives about 0.37. A zero attack skips the ramp, so nothing is divided by zero.
double expDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// `hold` is the time from the start of the note at which release begins, not a length after the
// decay. It should be at least a + d, or the release cuts in before the level has settled at s.
double adsr(double t, double a, double d, double s, double hold, double r) {
    if (t < 0) return 0;
    if (t < a) return t / a;
    if (t < a + d) return 1 - (1 - s) * (t - a) / d;
    if (t < hold) return s;
    if (t < hold + r) return s * (1 - (t - hold) / r);
    return 0;
}

void lowpass(Buffer& b, double hz) {
    double a = 1 - std::exp(-2 * M_PI * hz / kRate), y = 0;
    for (float& v : b.s) v = static_cast<float>(y += a * (v - y));
}

void highpass(Buffer& b, double hz) {
    double a = 1 - std::exp(-2 * M_PI * hz / kRate), y = 0;
    for (float& v : b.s) {
        // y tracks the low frequencies, and subtracting it leaves the highs.
        y += a * (v - y);
        v = static_cast<float>(v - y);
    }
}

namespace {
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void setBand(double hz, double q) {
        // Keeps the centre below half the sample rate, at most 9922.5 Hz. Only coefficients are
        // set here; the sample history stays, so a sweep can retune in mid-signal without a
        // restart.
        hz = std::clamp(hz, 20.0, kRate * 0.45);
        double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};
}  // namespace

void bandpass(Buffer& b, double hz, double q) {
    Biquad f;
    f.setBand(hz, q);
    for (float& v : b.s) v = static_cast<float>(f.run(v));
}

void sweepBandpass(Buffer& b, const std::function<double(double)>& hz, double q) {
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        // Retunes every 32 samples, about 1.5 ms, which spares a sine, a cosine and a callback on
        // each sample.
        if (i % 32 == 0) f.setBand(hz(double(i) / kRate), q);
        b.s[i] = static_cast<float>(f.run(b.s[i]));
    }
}

Buffer noise(artfx::Rng& rng, double seconds, const std::function<double(double)>& env) {
    Buffer b(seconds);
    for (size_t i = 0; i < b.size(); ++i) b.s[i] = static_cast<float>(rng.range(-1, 1) * env(double(i) / kRate));
    return b;
}

Buffer tone(double seconds, const std::function<double(double)>& freq, const std::function<double(double)>& env,
            int shape) {
    Buffer b(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Phase is summed in cycles rather than computed from t, so a changing frequency bends the
        // wave without jumps. The floor keeps it in 0 to 1, even for a negative frequency.
        phase += freq(t) / kRate;
        phase -= std::floor(phase);
        double v;
        switch (shape) {
            case 1: v = 2 * phase - 1; break;
            case 2: v = phase < 0.5 ? 1 : -1; break;
            case 3: v = 4 * std::abs(phase - 0.5) - 1; break;
            default: v = std::sin(2 * M_PI * phase); break;
        }
        b.s[i] = static_cast<float>(v * env(t));
    }
    return b;
}

void room(Buffer& b, double size, double wet) {
    const double delays[] = {0.029, 0.037, 0.041, 0.053};
    size_t tail = static_cast<size_t>(size * 1.5 * kRate);
    Buffer out(b.seconds() + double(tail) / kRate);
    std::copy(b.s.begin(), b.s.end(), out.s.begin());
    for (double d : delays) {
        // Size 1 turns the 0.029 delay into 6395 samples, about 0.29 s. The added 1 keeps the lag
        // above zero, so the feedback reads only samples already written.
        size_t lag = static_cast<size_t>(d * size / 0.05 * kRate * 0.5) + 1;
        std::vector<float> line(out.size(), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            double in = i < b.size() ? b.s[i] : 0.0;
            double fb = i >= lag ? line[i - lag] * 0.55 : 0.0;
            line[i] = static_cast<float>(in + fb);
            out.s[i] += static_cast<float>(line[i] * wet * 0.25);
        }
    }
    lowpass(out, 6000);
    b = std::move(out);
}

void normalise(Buffer& b, double peak) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::abs(v));
    // A silent or empty buffer has no peak to divide by.
    if (m <= 0) return;
    double g = 1.15 * peak / m;
    for (float& v : b.s) v = static_cast<float>(std::tanh(v * g) * peak / std::tanh(1.15));
}

void trimTail(Buffer& b, double floor) {
    size_t last = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (std::abs(b.s[i]) > floor) last = i;
    size_t keep = std::min(b.size(), last + kRate / 50);  // 20 ms past the last audible sample
    b.s.resize(std::max<size_t>(keep, 1));
    // The 15 ms fade fits within the 20 ms kept after the last loud sample, unless the buffer ends
    // sooner.
    edges(b, 0, 0.015);
}

void edges(Buffer& b, double fadeIn, double fadeOut) {
    size_t in = static_cast<size_t>(fadeIn * kRate), out = static_cast<size_t>(fadeOut * kRate);
    // The outermost sample becomes exactly zero. A zero fade length never enters the loop, so it
    // does not divide by zero.
    for (size_t i = 0; i < in && i < b.size(); ++i) b.s[i] *= static_cast<float>(double(i) / in);
    for (size_t i = 0; i < out && i < b.size(); ++i) b.s[b.size() - 1 - i] *= static_cast<float>(double(i) / out);
}

bool writeWav(const std::string& path, const Buffer& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    // Bytes are split off by shifts, lowest first, so the file is little-endian on any host.
    auto u32 = [&](uint32_t v) { unsigned char c[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; std::fwrite(c, 1, 4, f); };
    auto u16 = [&](uint16_t v) { unsigned char c[2] = {uint8_t(v), uint8_t(v >> 8)}; std::fwrite(c, 1, 2, f); };
    uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    // Clamping first keeps the rounded value within -32767 to 32767, so a loud sample flattens
    // instead of wrapping round.
    for (float v : b.s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}

bool writeMp3(const std::string& path, const Buffer& b, int kbps) {
    std::string wav = path + ".wav";
    if (!writeWav(wav, b)) return false;
    // -t: no Xing/LAME info frame, so the bytes depend only on the samples.
    std::string cmd = "lame --quiet -t -m m -b " + std::to_string(kbps) + " '" + wav + "' '" + path + "'";
    int rc = std::system(cmd.c_str());
    // Removed before the result is tested, so a failed encode leaves no WAV behind either.
    std::remove(wav.c_str());
    if (rc != 0) {
        std::fprintf(stderr, "artgen: lame failed for %s (is the Debian package lame installed?)\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace artsnd
