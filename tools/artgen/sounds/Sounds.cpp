// The "sounds" family: every sound the game plays from sod/, synthesised here from noise,
// oscillators and envelopes with fixed seeds, then encoded to MP3 by lame.
//
// Names: the gun shots are the "firesod" names of xml/gunData.xml; reloads "reload_<gun type>";
// the magazine click "sm_reload_ju"; the shell landing "zd_shell_0"; blasts "sod_ball"; the
// brute's slam "npc1_zadi"; the bloater bursting "bloater_die"; the grabber's weeping loop
// "kunv_stop"; the street's ambience "rando_fx1".."rando_fx18"; the music "loop_bgm".
#include "Family.h"
#include "kit/Files.h"
#include "sounds/Synth.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

using namespace artsnd;
using artfx::Rng;

namespace {

// A gunshot: a bright crack, a noisy body, a low thump and the street answering.
struct ShotLook {
    // `crack`, `body` and `thump` shape the three layers, `thumpHz` is the pitch the thump settles
    // on, `tail` is the length in seconds, and `brightHz` is the cutoff above which the body is
    // dulled.
    double crack, body, thump, thumpHz, tail, roomSize, brightHz;
};

// Builds three layers and sums them before adding the room, so they share one echo. The crack and
// the body draw from the same generator in turn, so swapping them would change both, even with the
// same seed.
Buffer gunshot(uint64_t seed, const ShotLook& g) {
    Rng rng(seed);
    Buffer out(g.tail + 0.1);
    // A larger `crack` makes this layer longer here and louder in the mix below. For the pistol,
    // 0.8 gives a decay of 0.014 s.
    Buffer crack = noise(rng, 0.06, [&](double t) { return expDecay(t, 0.0008, 0.006 + 0.01 * g.crack); });
    highpass(crack, 2500);
    Buffer body = noise(rng, g.tail, [&](double t) { return expDecay(t, 0.002, 0.03 + 0.09 * g.body); });
    lowpass(body, g.brightHz);
    // The pitch starts at 2.5 times thumpHz and drops within hundredths of a second: for 140 Hz it
    // begins at 350 and is near 217 after 10 ms. The fast fall is heard as a punch.
    Buffer thump = tone(g.tail, [&](double t) { return g.thumpHz * (1 + 1.5 * std::exp(-t / 0.01)); },
                        [&](double t) { return expDecay(t, 0.001, 0.03 + 0.06 * g.thump); });
    out.mix(crack, 0, 0.9 * g.crack);
    out.mix(body, 0, 1.0);
    out.mix(thump, 0, 0.9 * g.thump);
    room(out, g.roomSize, 0.5);
    // The sum of the layers has no fixed level, so it is levelled only after the room has added
    // its share.
    normalise(out);
    edges(out);
    return out;
}

// A rising charge, a falling hiss and a low boom, nearly on top of each other.
Buffer railShot() {
    Rng rng(910);
    Buffer out(0.9);
    // Climbs from 300 to 2700 Hz in 0.08 s, then stays there because of the min.
    Buffer charge = tone(0.9, [](double t) { return 300 + 2400 * std::min(1.0, t / 0.08); },
                         [](double t) { return expDecay(t, 0.01, 0.12) * 0.5; }, 1);
    lowpass(charge, 5000);
    Buffer zap = noise(rng, 0.5, [](double t) { return expDecay(t, 0.001, 0.05); });
    // The band falls from 6000 to 1000 Hz over 0.3 s and then holds, so the noise seems to shoot
    // away.
    sweepBandpass(zap, [](double t) { return 6000 - 5000 * std::min(1.0, t / 0.3); }, 2.5);
    Buffer boom = tone(0.6, [](double t) { return 70 * (1 + std::exp(-t / 0.02)); },
                       [](double t) { return expDecay(t, 0.002, 0.12); });
    out.mix(charge, 0, 0.6);
    // The hiss and boom come 10 ms late, which lets the start of the charge be heard first.
    out.mix(zap, 0.01, 1.4);
    out.mix(boom, 0.01, 0.9);
    room(out, 0.5, 0.4);
    normalise(out);
    edges(out);
    return out;
}

// A metallic click: a ringing burst at `hz`.
Buffer click(Rng& rng, double hz, double decay, double q = 8) {
    // The length follows the decay: eight decay times, so 0.01 gives 0.08 s and the ring has died
    // down before the buffer ends. The generator is shared by reference, so two clicks with equal
    // settings still differ slightly.
    Buffer c = noise(rng, decay * 8, [&](double t) { return expDecay(t, 0.0005, decay); });
    bandpass(c, hz, q);
    return c;
}

// A low knock that starts half as high again as `hz` and sinks to it, such as 270 down to 180. It
// uses no random numbers, so adding one does not disturb the clicks around it.
Buffer thunk(double hz, double decay) {
    return tone(decay * 8, [hz](double t) { return hz * (1 + 0.5 * std::exp(-t / 0.01)); },
                [decay](double t) { return expDecay(t, 0.001, decay); });
}

// The seed includes the type, so editing one reload leaves the noise of the others as it was. In
// each mix the second argument is the start in seconds and the third is the gain; late parts must
// fit within the 1.2 s buffer.
Buffer reload(int type) {
    Rng rng(800 + type);
    Buffer out(1.2);
    switch (type) {
        case 0:  // pistol: magazine out, in, slide
            out.mix(click(rng, 2200, 0.01), 0.05, 1.0);
            // A click and a thunk at the same moment make one event: the click gives the metal,
            // the thunk the weight.
            out.mix(click(rng, 1700, 0.015), 0.35, 1.2);
            out.mix(thunk(180, 0.02), 0.35, 0.6);
            out.mix(click(rng, 3000, 0.008), 0.6, 1.0);
            out.mix(click(rng, 2500, 0.012), 0.68, 1.1);
            break;
        case 1:  // shotgun: two shells pushed in, pump back and forward
            // Both shells use the same settings, but each click draws new noise, so they do not
            // sound copied.
            for (double t : {0.05, 0.3}) {
                out.mix(click(rng, 1200, 0.02, 4), t, 1.0);
                out.mix(thunk(140, 0.02), t, 0.5);
            }
            // A lower q lets a wider band through, so the pump sounds rougher and less like a
            // ringing note.
            out.mix(click(rng, 900, 0.03, 3), 0.65, 1.3);
            out.mix(click(rng, 1400, 0.025, 3), 0.8, 1.3);
            out.mix(thunk(110, 0.03), 0.8, 0.8);
            break;
        case 2:  // rifle: magazine out, in with a slap, bolt pulled
            out.mix(click(rng, 1900, 0.012), 0.05, 1.0);
            out.mix(click(rng, 1300, 0.02, 5), 0.45, 1.4);
            out.mix(thunk(150, 0.03), 0.45, 0.8);
            out.mix(click(rng, 2600, 0.01), 0.8, 1.0);
            out.mix(click(rng, 2000, 0.015), 0.92, 1.2);
            break;
        // Takes type 3 and any other number without a case of its own.
        default: {  // heavy: a clunk and a power cell whining up
            out.mix(thunk(90, 0.05), 0.05, 1.0);
            out.mix(click(rng, 900, 0.03, 4), 0.05, 1.0);
            // Rises from 400 to 1480 Hz over 0.6 s. Mixed in at 0.4, it ends at 1.0, just where
            // the last click lands.
            Buffer whine = tone(0.6, [](double t) { return 400 + 1800 * t; },
                                [](double t) { return adsr(t, 0.05, 0.1, 0.6, 0.45, 0.1) * 0.3; }, 3);
            out.mix(whine, 0.4, 1.0);
            out.mix(click(rng, 2400, 0.01), 1.0, 1.0);
            break;
        }
    }
    normalise(out, 0.8);
    edges(out);
    return out;
}

// The press comes first, then the catch 0.07 s later with a thunk beneath it. It has its own seed,
// separate from the reloads.
Buffer magazineClick() {
    Rng rng(820);
    Buffer out(0.3);
    out.mix(click(rng, 2100, 0.01), 0.01, 1.0);
    out.mix(click(rng, 1500, 0.015), 0.08, 1.2);
    out.mix(thunk(200, 0.015), 0.08, 0.5);
    normalise(out, 0.8);
    edges(out);
    return out;
}

Buffer shellTinkle() {
    Rng rng(830);
    Buffer out(0.5);
    // The four bounces start at 0.005, 0.065, 0.155 and 0.275 s, with gains of 1, 0.55, 0.30 and
    // 0.17. The last one rings for 0.2 s and so ends just inside the half second.
    double t = 0.005, gain = 1.0;
    for (int i = 0; i < 4; ++i) {
        // The lower partial climbs by 380 Hz a bounce while the upper one falls by 250, so each
        // bounce has a slightly different metallic colour.
        Buffer ring = tone(0.2, [i](double) { return 4200.0 + 380 * i; }, [](double x) { return expDecay(x, 0.0005, 0.03); });
        ring.mix(tone(0.2, [i](double) { return 6900.0 - 250 * i; }, [](double x) { return expDecay(x, 0.0005, 0.02); }), 0, 0.5);
        out.mix(ring, t, gain);
        t += 0.06 + 0.03 * i;
        gain *= 0.55;
    }
    normalise(out, 0.6);
    edges(out);
    return out;
}

// `length` sets the duration and how long the rumble lasts. `weight` makes the deep sub tone both
// louder and longer.
Buffer explosion(uint64_t seed, double length, double weight) {
    Rng rng(seed);
    Buffer out(length);
    Buffer rumble = noise(rng, length, [&](double t) { return expDecay(t, 0.004, length * 0.3); });
    // Two filters in a row cut the highs more steeply than one would, leaving a dull rumble.
    lowpass(rumble, 500);
    lowpass(rumble, 900);
    Buffer crack = noise(rng, 0.3, [](double t) { return expDecay(t, 0.001, 0.04); });
    lowpass(crack, 4000);
    // Drops from 135 Hz to 45, the push at the front of the blast.
    Buffer sub = tone(length, [](double t) { return 45 * (1 + 2 * std::exp(-t / 0.03)); },
                      [&](double t) { return expDecay(t, 0.002, 0.25 * weight); });
    out.mix(rumble, 0, 2.0);
    out.mix(crack, 0, 0.8);
    out.mix(sub, 0, 1.0 * weight);
    // debris pattering down
    for (int i = 0; i < 14; ++i) {
        // Debris starts after the blast and stops at 80% of the length, so for 2 s it lands
        // between 0.25 and 1.6 s. A length under about 0.32 s would turn this range upside down.
        double at = rng.range(0.25, length * 0.8);
        out.mix(click(rng, rng.range(600, 2500), 0.01, 3), at, rng.range(0.05, 0.2));
    }
    room(out, 0.8, 0.4);
    normalise(out);
    // A longer end than the default lets the rumble and echo die away.
    edges(out, 0.001, 0.2);
    return out;
}

Buffer slam() {
    Rng rng(840);
    Buffer out(1.0);
    // Eight decays of 0.12 s make 0.96 s, which just fits the buffer.
    out.mix(thunk(55, 0.12), 0, 1.2);
    Buffer hit = noise(rng, 0.6, [](double t) { return expDecay(t, 0.002, 0.08); });
    lowpass(hit, 700);
    out.mix(hit, 0, 1.6);
    // Ten faint clicks scattered after the blow, as chips knocked loose.
    for (int i = 0; i < 10; ++i) out.mix(click(rng, rng.range(500, 1800), 0.008, 3), rng.range(0.05, 0.6), 0.15);
    room(out, 0.5, 0.3);
    normalise(out);
    edges(out);
    return out;
}

// A voice made of a rough glottal tone through two vowel formants.
Buffer voice(Rng& rng, double seconds, const std::function<double(double)>& pitch, const std::function<double(double)>& env,
             double f1, double f2, double rough) {
    // `rough` shakes the pitch by up to 3% for each unit, about eleven times a second, and also
    // sets how much breath noise is added. One envelope drives tone and breath, so they swell and
    // stop together.
    Buffer src = tone(seconds, [&](double t) { return pitch(t) * (1 + rough * 0.03 * std::sin(t * 70)); }, env, 1);
    Buffer breath = noise(rng, seconds, [&](double t) { return env(t) * 0.25 * rough; });
    src.mix(breath, 0, 1.0);
    // The filters change a buffer in place, so each formant needs its own copy of the source.
    // Running one copy through both would leave only what the two bands share.
    Buffer a = src, b = src;
    bandpass(a, f1, 5);
    bandpass(b, f2, 6);
    Buffer out(seconds);
    out.mix(a, 0, 1.0);
    // The second formant is quieter, so the first decides the vowel.
    out.mix(b, 0, 0.6);
    return out;
}

Buffer wetBurst() {
    Rng rng(850);
    Buffer out(1.0);
    Buffer pop = thunk(90, 0.06);
    out.mix(pop, 0, 1.0);
    // Nine squelches start at random within 0.45 s. At 0.25 s each, the last is over by 0.70.
    for (int i = 0; i < 9; ++i) {
        Buffer sq = noise(rng, 0.25, [](double t) { return expDecay(t, 0.003, 0.04); });
        double hz = rng.range(300, 1200);
        // The band rises to 1.75 times its start over the squelch, such as 400 to 700 Hz, which
        // makes it sound wet.
        sweepBandpass(sq, [hz](double t) { return hz * (1 + 3 * t); }, 3);
        out.mix(sq, rng.range(0, 0.45), rng.range(0.6, 1.2));
    }
    // A falling groan, 120 to 84 Hz, sits under the burst at half level.
    Buffer groan = voice(rng, 0.6, [](double t) { return 120 - 60 * t; }, [](double t) { return adsr(t, 0.02, 0.1, 0.6, 0.35, 0.2); },
                         500, 900, 1.0);
    out.mix(groan, 0, 0.5);
    room(out, 0.4, 0.3);
    normalise(out);
    edges(out);
    return out;
}

// The grabber weeping where she lies; loops, so it starts and ends in a breath's silence.
Buffer weeping() {
    Rng rng(860);
    double len = 4.0;
    Buffer out(len);
    // The gaps are uneven so the crying does not tick like a clock. The last sob starts at 3.05
    // and lasts at most 0.5 s, which leaves quiet before the loop point.
    const double sobs[] = {0.15, 0.55, 0.85, 1.6, 2.3, 2.65, 3.05};
    for (double at : sobs) {
        double d = rng.range(0.25, 0.5);
        double p = rng.range(330, 420);
        // Each sob climbs by a quarter over its length, 400 to 500 Hz for example, with a small
        // tremble on top.
        Buffer s = voice(rng, d, [p, d](double t) { return p * (1 + 0.25 * t / d) * (1 + 0.02 * std::sin(t * 40)); },
                         [d](double t) { return adsr(t, 0.03, 0.05, 0.7, d - 0.12, 0.09); }, 700, 1200, 0.6);
        out.mix(s, at, 1.0);
    }
    // The breath swells every 2 s, so exactly two swells fit in the 4 s loop and its level matches
    // at both ends.
    Buffer breath = noise(rng, len, [](double t) { return 0.05 * (0.5 + 0.5 * std::sin(t * 2 * M_PI / 2.0)); });
    bandpass(breath, 1500, 1);
    out.mix(breath, 0, 1.0);
    room(out, 0.4, 0.35);
    // Sets the exact loop length again, whatever length the room step has left.
    out.s.resize(static_cast<size_t>(len * kRate));
    normalise(out, 0.6);
    edges(out, 0.05, 0.05);
    return out;
}

// The street between fights, eighteen takes.
Buffer ambient(int n) {
    // Each take has its own seed, so changing one leaves the others alone. The cases only fill
    // `out`; the level and the ends are handled once after the switch.
    Rng rng(1000 + n);
    Buffer out(3.0);
    switch (n) {
        case 1:
        case 2:
        case 13: {  // zombie groans, far and near
            // Take 1 groans at 85 Hz, take 2 at 120 and take 13, the near one, at 70.
            double base = n == 1 ? 85 : n == 2 ? 120 : 70;
            double d = n == 13 ? 1.6 : 2.4;
            Buffer g = voice(rng, d, [base, d](double t) { return base * (1 + 0.25 * std::sin(t * 3.1) - 0.2 * t / d); },
                             [d](double t) { return adsr(t, 0.25, 0.3, 0.8, d - 0.6, 0.5); }, 450, 800, 1.5);
            out.mix(g, 0.1, 1.0);
            // The two far groans lose their highs, as distant sounds do. Take 13 keeps them and is
            // also levelled higher at the end.
            if (n != 13) lowpass(out, 1500);
            break;
        }
        case 3: {  // a gust of wind
            // Half a sine wave: silent at both ends and loudest at 1.5 s, so the gust needs no
            // other fade.
            Buffer w = noise(rng, 3.0, [](double t) { return std::sin(M_PI * t / 3.0); });
            sweepBandpass(w, [](double t) { return 400 + 500 * std::sin(t * 1.7); }, 1.5);
            out.mix(w, 0, 1.0);
            break;
        }
        case 4: {  // a far siren
            // Sweeps between 450 and 950 Hz, one full wail every 1.5 s, so two in the take.
            Buffer s = tone(3.0, [](double t) { return 700 + 250 * std::sin(t * 2 * M_PI / 1.5); },
                            [](double t) { return adsr(t, 0.6, 0.2, 0.8, 2.2, 0.7); }, 3);
            lowpass(s, 1800);
            out.mix(s, 0, 1.0);
            room(out, 1.0, 0.6);
            break;
        }
        case 5: {  // metal clang somewhere
            // The decay shrinks as the pitch rises, from about 0.92 s at 523 Hz to 0.18 s at 2610,
            // the way struck metal loses its high tones first.
            for (double hz : {523.0, 1187.0, 1740.0, 2610.0})
                out.mix(tone(2.0, [hz](double) { return hz; }, [hz](double t) { return expDecay(t, 0.001, 0.6 * 800 / hz); }), 0.05,
                        0.4);
            room(out, 0.8, 0.5);
            break;
        }
        case 6: {  // distant gunfire
            ShotLook far{0.2, 0.6, 0.5, 90, 0.5, 1.0, 1200};
            // The step between shots is random, so the last one starts between 0.64 and 1.3 s.
            // Each has its own seed and comes back already levelled, so 0.35 sets the loudness
            // here.
            for (int i = 0; i < 4; ++i) out.mix(gunshot(1100 + i, far), 0.1 + i * rng.range(0.18, 0.4), 0.35);
            lowpass(out, 1500);
            break;
        }
        case 7: {  // a crow
            for (int i = 0; i < 3; ++i) {
                // The high roughness gives the rasp, and the pitch sags from 520 to 460 Hz in each
                // caw.
                Buffer c = voice(rng, 0.3, [](double t) { return 520 - 200 * t; }, [](double t) { return adsr(t, 0.01, 0.05, 0.8, 0.22, 0.06); },
                                 1300, 2400, 2.0);
                out.mix(c, 0.1 + i * 0.45, 0.9);
            }
            room(out, 0.7, 0.4);
            break;
        }
        case 8: {  // glass breaking
            Buffer crash = noise(rng, 0.5, [](double t) { return expDecay(t, 0.001, 0.08); });
            highpass(crash, 3000);
            out.mix(crash, 0.05, 1.0);
            // The crash is followed by sixteen short, pure rings at random pitches for the falling
            // pieces.
            for (int i = 0; i < 16; ++i) {
                double hz = rng.range(2500, 6000);
                out.mix(tone(0.3, [hz](double) { return hz; }, [](double t) { return expDecay(t, 0.001, 0.05); }), rng.range(0.05, 1.2),
                        rng.range(0.1, 0.3));
            }
            room(out, 0.6, 0.3);
            break;
        }
        // Reuses the full explosion at half level and takes away nearly everything above 600 Hz,
        // so only the boom carries.
        case 9: out.mix(explosion(1200, 2.5, 0.6), 0, 0.5); lowpass(out, 600); break;  // a far blast
        case 10: {  // a dog barking far away
            for (int i = 0; i < 3; ++i) {
                Buffer b = voice(rng, 0.18, [](double t) { return 380 - 300 * t; }, [](double t) { return adsr(t, 0.005, 0.03, 0.7, 0.13, 0.04); },
                                 700, 1500, 2.0);
                // The barks start at 0.2, 0.55 and 1.2 s; the extra wait before the third breaks
                // the even rhythm.
                out.mix(b, 0.2 + i * 0.35 + (i == 2 ? 0.3 : 0), 1.0);
            }
            lowpass(out, 2000);
            room(out, 1.0, 0.6);
            break;
        }
        case 11: {  // radio static with a lost signal
            Buffer st = noise(rng, 2.5, [](double t) { return 0.4 * adsr(t, 0.05, 0.1, 0.8, 2.2, 0.2); });
            bandpass(st, 1800, 0.8);
            out.mix(st, 0, 1.0);
            for (int i = 0; i < 3; ++i)
                out.mix(tone(0.12, [](double) { return 1000.0; }, [](double t) { return adsr(t, 0.005, 0.01, 1, 0.1, 0.01) * 0.3; }, 2), 0.6 + i * 0.3,
                        1.0);
            break;
        }
        case 12: {  // a helicopter passing over
            Buffer h = noise(rng, 3.0, [](double t) {
                // Gives eleven beats a second. The sixth power narrows each one to a chop, and the
                // 0.5 keeps some noise between them.
                double blade = 0.5 + 0.5 * std::pow(std::abs(std::sin(t * M_PI * 11)), 6);
                return blade * std::sin(M_PI * t / 3.0);
            });
            lowpass(h, 400);
            out.mix(h, 0, 1.0);
            break;
        }
        case 14: {  // a door creaking
            // A slow bend and a faster shake together move the pitch between 40 and 280 Hz. The
            // separate flutter in loudness makes it stick and slip like a hinge.
            Buffer c = tone(1.6, [](double t) { return 160 + 90 * std::sin(t * 2.3) + 30 * std::sin(t * 31); },
                            [](double t) { return adsr(t, 0.1, 0.2, 0.7, 1.3, 0.2) * (0.6 + 0.4 * std::sin(t * 47)); }, 1);
            bandpass(c, 900, 2);
            out.mix(c, 0.1, 1.0);
            break;
        }
        case 15: {  // water dripping
            for (int i = 0; i < 6; ++i) {
                // Each drop has its own pitch and bends upwards by 30% over its 0.15 s. The drops
                // are 0.42 s apart, the last at 2.2 s.
                double hz = rng.range(900, 1500);
                out.mix(tone(0.15, [hz](double t) { return hz * (1 + 2 * t); }, [](double t) { return expDecay(t, 0.001, 0.025); }), 0.1 + i * 0.42,
                        0.7);
            }
            room(out, 0.9, 0.5);
            break;
        }
        case 16: {  // a car alarm blocks away
            // Switches between two notes every quarter of a second.
            Buffer a = tone(2.6, [](double t) { return std::fmod(t, 0.5) < 0.25 ? 900.0 : 650.0; },
                            [](double t) { return adsr(t, 0.05, 0.1, 0.9, 2.3, 0.2); }, 2);
            lowpass(a, 1200);
            out.mix(a, 0.1, 0.6);
            room(out, 1.0, 0.6);
            break;
        }
        case 17: {  // a scream far off
            // The pitch climbs from 700 to about 900 Hz near 0.4 s. The bend stops at 0.6 s, and
            // from there it only slides down, to about 603 at the end.
            Buffer s = voice(rng, 1.2, [](double t) { return 700 + 300 * std::sin(std::min(t, 0.6) * 4) - 250 * t; },
                             [](double t) { return adsr(t, 0.05, 0.2, 0.8, 0.9, 0.3); }, 900, 1700, 0.8);
            out.mix(s, 0.1, 1.0);
            lowpass(out, 2500);
            room(out, 1.0, 0.6);
            break;
        }
        default: {  // 18: rubble falling
            // Squaring the random value crowds the stones towards the start: 0.5 becomes 0.25 and
            // lands at 0.55 s. The fall thins out, with the latest starting before 1.9 s.
            for (int i = 0; i < 30; ++i)
                out.mix(click(rng, rng.range(300, 1500), rng.range(0.005, 0.02), 2.5), 0.1 + std::pow(rng.unit(), 2) * 1.8, rng.range(0.2, 0.8));
            out.mix(thunk(70, 0.08), 0.1, 0.6);
            room(out, 0.6, 0.3);
            break;
        }
    }
    normalise(out, n == 13 ? 0.7 : 0.5);  // the ambience sits under the action
    edges(out, 0.01, 0.2);
    return out;
}

// Thirty seconds of dread: a D minor drone, a slow pulse, a pad and sparse drums at 96 beats a
// minute (48 beats), written so the end runs back into the start.
Buffer music() {
    // One beat is 0.625 s, so 48 beats make exactly 30 s.
    const double beat = 60.0 / 96.0;
    const int beats = 48;
    const double len = beats * beat;
    Rng rng(1300);
    // The two extra seconds hold notes that ring beyond the loop point until they are folded back
    // below.
    Buffer out(len + 2.0);
    // Equal temperament, with note 69 at 440 Hz and twelve steps to an octave: 57 gives 220 Hz and
    // 38 about 73.4.
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    // bass line, one note a bar: D, D, Bb, A
    const int bass[] = {38, 38, 34, 33};
    // Twelve bars, so the four-bar pattern plays three times and the end leads back to the first
    // note.
    for (int bar = 0; bar < beats / 4; ++bar) {
        double f = hz(bass[bar % 4]);
        // The bar's note is struck on each of its four beats, the first one louder to mark the
        // bar.
        for (int k = 0; k < 4; ++k) {
            Buffer n = tone(beat * 0.9, [f](double) { return f; }, [&](double t) { return adsr(t, 0.01, 0.15, 0.5, beat * 0.6, 0.2); }, 1);
            lowpass(n, 500);
            out.mix(n, (bar * 4 + k) * beat, k == 0 ? 0.8 : 0.45);
        }
    }
    // pad chords, one per two bars: Dm, Dm, Bb, A
    const int chords[4][3] = {{62, 65, 69}, {62, 65, 69}, {58, 62, 65}, {57, 61, 64}};
    // A chord starts on every bar and lasts four beats, 2.5 s. It swells in slowly, so the changes
    // blend.
    for (int bar = 0; bar < beats / 4; ++bar) {
        const int* ch = chords[bar % 4];
        for (int i = 0; i < 3; ++i) {
            double f = hz(ch[i]);
            Buffer p = tone(beat * 4, [f](double t) { return f * (1 + 0.003 * std::sin(t * 5)); },
                            [&](double t) { return adsr(t, beat * 1.2, beat, 0.7, beat * 3, beat); }, 3);
            lowpass(p, 1200);
            out.mix(p, bar * 4 * beat, 0.12);
        }
    }
    // a high bell now and then
    const int bell[] = {74, 77, 76, 69};
    // Odd bars only, on the third beat: bar 1 gives beat 6, or 3.75 s. The last bell starts at
    // 28.75 s and rings for 2 s, so its end depends on the fold.
    for (int bar = 1; bar < beats / 4; bar += 2) {
        double f = hz(bell[(bar / 2) % 4]);
        out.mix(tone(2.0, [f](double) { return f; }, [](double t) { return expDecay(t, 0.002, 0.5); }), (bar * 4 + 2) * beat, 0.12);
    }
    // a lonely lead from the fifth bar: (beat, midi note, beats long)
    const double lead[][3] = {{16, 69, 2}, {18, 72, 1}, {19, 70, 1}, {20, 69, 3}, {24, 65, 2}, {26, 67, 1}, {27, 69, 1},
                              {28, 62, 4}, {32, 69, 2}, {34, 74, 2}, {36, 72, 1}, {37, 70, 1}, {38, 69, 2},
                              {40, 67, 2}, {42, 65, 1}, {43, 64, 1}, {44, 62, 3}};
    for (const auto& n : lead) {
        double f = hz(int(n[1])), d = n[2] * beat;
        // The vibrato fades in over the first third of a second, so each note starts steady and
        // then begins to waver. The extra 0.3 s leaves time for the release.
        Buffer note = tone(d + 0.3, [f](double t) { return f * (1 + 0.006 * std::sin(t * 31) * std::min(1.0, t * 3)); },
                           [d](double t) { return adsr(t, 0.04, 0.2, 0.6, d - 0.05, 0.3); }, 3);
        lowpass(note, 2200);
        out.mix(note, n[0] * beat, 0.16);
    }
    // drums: kick on 1 and 3, a muted snare on 4, ticking hats
    for (int b = 0; b < beats; ++b) {
        double at = b * beat;
        if (b % 4 == 0 || b % 4 == 2) out.mix(thunk(52, 0.08), at, 0.9);
        if (b % 4 == 3) {
            Buffer sn = noise(rng, 0.3, [](double t) { return expDecay(t, 0.001, 0.06); });
            bandpass(sn, 1800, 1.2);
            out.mix(sn, at, 0.5);
        }
        // Two hats a beat, about 0.31 s apart. They and the snares draw from one generator, so
        // each hit is slightly different.
        for (int h = 0; h < 2; ++h) {
            Buffer hat = noise(rng, 0.08, [](double t) { return expDecay(t, 0.0005, 0.012); });
            highpass(hat, 7000);
            out.mix(hat, at + h * beat / 2, 0.18);
        }
    }
    // The room must come before the fold, so that its echo is carried over the loop point as well.
    room(out, 0.9, 0.35);
    // fold whatever rings past the loop point back onto its start
    size_t n = static_cast<size_t>(len * kRate);
    // A sample at 30.5 s is added to the one at 0.5 s, so on repeat the old notes still ring under
    // the new ones. The part past the end must be shorter than the loop for the index to stay in
    // range.
    for (size_t i = n; i < out.size(); ++i) out.s[i - n] += out.s[i];
    out.s.resize(n);
    // Levelled after the fold, which raises the start. There is no edges call here as in the other
    // sounds: fading the ends would leave a dip at each repeat.
    normalise(out, 0.8);
    return out;
}

// Pairs an output name, used as the file name, with a function that makes the sound. Nothing is
// rendered until the write loop calls it.
struct SoundEntry {
    std::string name;
    std::function<Buffer()> make;
};

}  // namespace

// Lists the sounds first, then renders and writes them one at a time, with the music last. It
// stops at the first failed write, and files written before that remain.
bool makeSounds(const Context& ctx) {
    // Gun shots by the guns' "firesod" names.
    const std::vector<std::pair<std::string, ShotLook>> shots = {
        {"fire_pistol", {0.8, 0.4, 0.4, 140, 0.45, 0.5, 3500}},
        {"fire_deagle", {1.0, 0.8, 0.8, 100, 0.7, 0.7, 2800}},
        {"fire_shotgun", {0.9, 1.6, 1.2, 70, 0.9, 0.8, 2000}},
        {"fire_uzi", {0.7, 0.25, 0.3, 160, 0.25, 0.4, 4000}},
        {"fire_ak", {1.0, 0.6, 0.7, 110, 0.5, 0.6, 3000}},
        {"fire_spas", {1.0, 1.4, 1.3, 65, 0.8, 0.8, 2200}},
        {"fire_sniper", {1.3, 1.2, 1.4, 60, 1.2, 1.2, 3200}},
        {"fire_m4", {0.9, 0.5, 0.6, 120, 0.45, 0.6, 3400}},
        {"fire_gatling", {0.6, 0.2, 0.4, 130, 0.18, 0.3, 3000}},
    };
    std::vector<SoundEntry> sounds;
    // Seeds follow the order of the table, from 700 to 708. Adding a gun in the middle would
    // change the noise of those after it; adding it at the end changes none.
    uint64_t seed = 700;
    for (const auto& [name, look] : shots) {
        // Plain copies, because before C++20 a lambda cannot capture names from a structured
        // binding. They are held by value since the function runs after this loop has ended.
        ShotLook l = look;
        uint64_t s = seed++;
        sounds.push_back({name, [s, l] { return gunshot(s, l); }});
    }
    sounds.push_back({"fire_rail", railShot});
    for (int t = 0; t < 4; ++t) sounds.push_back({"reload_" + std::to_string(t), [t] { return reload(t); }});
    sounds.push_back({"sm_reload_ju", magazineClick});
    sounds.push_back({"zd_shell_0", shellTinkle});
    sounds.push_back({"sod_ball", [] { return explosion(870, 2.0, 1.0); }});
    sounds.push_back({"npc1_zadi", slam});
    sounds.push_back({"bloater_die", wetBurst});
    sounds.push_back({"kunv_stop", weeping});
    for (int n = 1; n <= 18; ++n) sounds.push_back({"rando_fx" + std::to_string(n), [n] { return ambient(n); }});

    // Only the folder matters here: "x" is a placeholder that gives the path a parent to create.
    if (!artkit::ensureParentDir(ctx.path("sod/x"))) return false;
    for (const SoundEntry& e : sounds) {
        Buffer b = e.make();
        if (e.name != "kunv_stop") trimTail(b);  // the weeping loops: it keeps its length
        if (!writeMp3(ctx.path("sod/" + e.name + ".mp3"), b, 32)) return false;
    }
    // The music does not go through trimTail, since its exact length is what keeps the loop in
    // time.
    if (!writeMp3(ctx.path("sod/loop_bgm.mp3"), music(), 40)) return false;
    // The count covers the list only, which is why the music is named separately.
    std::printf("  %zu sounds and the music in sod/\n", sounds.size());
    return true;
}

}  // namespace artgen
