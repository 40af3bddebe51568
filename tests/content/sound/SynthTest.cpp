/*
 * Tests the synthesiser from the bottom up: noise register, oscillators, envelope, note text,
 * whole songs, single tones, echo and the final conversion to 16-bit clips. Most expected values
 * are worked out by hand from a frequency, a tempo or a duration and compared with counted cycles,
 * frames or samples. Buffers are either linear and grow to fit, or loop and wrap their tails to
 * the start, and finish() turns both into clips.
 */
#include "content/sound/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

namespace hq::synth {
namespace {

// A plain wave rises through zero once per cycle, so the count over one second is its frequency in
// Hz. The range is in samples, which equals frames only for mono data.
int risingZeroCrossings(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, v.size());
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0.f && v[i] >= 0.f) ? 1 : 0;
  return n;
}

// Takes the oscillator by value, so the caller's phase and noise state stay untouched.
std::vector<float> run(Oscillator osc, double hz, size_t frames) {
  std::vector<float> out(frames);
  for (float& s : out) s = osc.next(hz);
  return out;
}

TEST(Lfsr, RepeatsAfterTheExpectedPeriod) {
  struct Case {
    std::uint16_t seed;
    bool metal;
    int period;
  };
  // A 15-bit register at full length passes through every non-zero state, 2^15 - 1 = 32767 of
  // them, from whichever seed it starts. The metal mode closes its cycle after 93 steps from seed
  // 1.
  for (const Case& c : {Case{1, false, 32767}, Case{0x5a5a, false, 32767}, Case{1, true, 93}}) {
    Lfsr r(c.seed, c.metal);
    const std::uint16_t start = r.state();
    int steps = 0;
    // Gives up after 40001 steps if the start state never returns, and the wrong count then fails
    // the test.
    do {
      r.step();
      ++steps;
    } while (r.state() != start && steps <= 40000);
    EXPECT_EQ(steps, c.period) << "seed " << c.seed << " metal " << c.metal;
  }
}

TEST(Lfsr, ZeroSeedStillRuns) {
  // A feedback register holding zero would stay at zero for good, so the constructor has to
  // replace that seed.
  Lfsr r(0);
  EXPECT_NE(r.state(), 0);
  std::set<std::uint16_t> seen;
  for (int i = 0; i < 100; ++i) {
    r.step();
    seen.insert(r.state());
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Oscillator, PitchMatchesFrequency) {
  for (Wave w : {Wave::Square, Wave::Triangle, Wave::Saw, Wave::Sine}) {
    for (double hz : {110.0, 440.0, 1234.0}) {
      // kRate frames are one second. The tolerance covers a cycle cut off at either end.
      const auto v = run(Oscillator(w, 0.3f), hz, kRate);
      EXPECT_NEAR(risingZeroCrossings(v), hz, 1.5) << "wave " << int(w) << " at " << hz;
    }
  }
}

TEST(Oscillator, SquareDutyAndNoDcOffset) {
  for (float duty : {0.125f, 0.25f, 0.5f, 0.75f}) {
    // 100 Hz for one second is 100 whole cycles, so no partial cycle shifts the mean. A zero mean
    // at duty 0.125 needs the short high part to lie about seven times as far from zero as the low
    // part.
    const auto v = run(Oscillator(Wave::Square, duty), 100.0, kRate);
    double mean = 0.0;
    int high = 0;
    for (float s : v) {
      mean += s;
      high += s > 0.f ? 1 : 0;
    }
    mean /= static_cast<double>(v.size());
    EXPECT_NEAR(static_cast<double>(high) / kRate, duty, 0.01) << duty;
    EXPECT_NEAR(mean, 0.0, 0.01) << duty;
  }
}

TEST(Oscillator, StaysInRange) {
  for (Wave w : {Wave::Square, Wave::Triangle, Wave::Saw, Wave::Sine, Wave::Noise, Wave::MetalNoise}) {
    for (float s : run(Oscillator(w, 0.5f, 7), 3000.0, 20000)) {
      ASSERT_LE(std::fabs(s), 1.3f) << "wave " << int(w);
    }
  }
}

TEST(Oscillator, NoiseIsSeededAndRepeatable) {
  const auto a = run(Oscillator(Wave::Noise, 0.5f, 11), 20000.0, 5000);
  const auto b = run(Oscillator(Wave::Noise, 0.5f, 11), 20000.0, 5000);
  const auto c = run(Oscillator(Wave::Noise, 0.5f, 12), 20000.0, 5000);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Adsr, FollowsItsStages) {
  const Adsr e{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  struct Case {
    float t, hold, level;
  };
  // Attack is linear, decay and release fall along a square. Halfway through the decay, at 0.06 s,
  // the level is 0.5 + 0.5 * 0.5^2 = 0.625; halfway through the release, at 1.1 s, it is 0.5 *
  // 0.5^2 = 0.125.
  for (const Case& c : {Case{0.f, 1.f, 0.f}, Case{0.005f, 1.f, 0.5f}, Case{0.01f, 1.f, 1.f}, Case{0.06f, 1.f, 0.625f},
                        Case{0.11f, 1.f, 0.5f}, Case{0.9f, 1.f, 0.5f}, Case{1.1f, 1.f, 0.125f}, Case{1.2f, 1.f, 0.f},
                        Case{5.f, 1.f, 0.f},
                        // released during the attack: falls from where it had got to
                        Case{0.005f, 0.005f, 0.5f}, Case{0.105f, 0.005f, 0.125f}, Case{-1.f, 1.f, 0.f}}) {
    EXPECT_NEAR(e.at(c.t, c.hold), c.level, 1e-3f) << "t=" << c.t << " hold=" << c.hold;
  }
}

TEST(Notes, NamesToNumbers) {
  struct Case {
    const char* name;
    int midi;
  };
  // The octave belongs to the letter and the accidental moves the note afterwards, so Cb4 is 60 -
  // 1 = 59, the same key as B3.
  for (const Case& c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"Bb3", 58},
                        Case{"B3", 59}, Case{"C0", 12}, Case{"G9", 127}, Case{"Cb4", 59}}) {
    EXPECT_EQ(noteNumber(c.name), c.midi) << c.name;
  }
  for (const char* bad : {"", "H4", "C", "C#", "Cx4", "c4", "C44", "#4"}) {
    EXPECT_THROW(noteNumber(bad), std::invalid_argument) << bad;
  }
  EXPECT_DOUBLE_EQ(noteHz(69), 440.0);
  // Middle C lies nine semitones below A4: 440 * 2^(-9/12).
  EXPECT_NEAR(noteHz(60), 261.626, 1e-3);
  EXPECT_NEAR(noteHz(81), 880.0, 1e-9);
}

TEST(Notes, ParsesRestsChordsTiesAndBars) {
  // Bars of 8 steps: C4 fills 0-1, a rest 2-3, the chord 4-7 and through the tie 8-11, D4 without
  // a length takes step 12, a rest 13-15. The closing bar line adds no empty bar.
  const Score s = parseNotes("C4:2 r:2 E4+G4:4 | _:4 D4 r:3 |", 8);
  EXPECT_EQ(s.steps, 16);
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].step, 0);
  EXPECT_EQ(s.events[0].length, 2);
  EXPECT_EQ(s.events[1].step, 4);
  EXPECT_EQ(s.events[1].length, 8);  // tied over the bar line
  EXPECT_EQ(s.events[1].notes, (std::vector<int>{64, 67}));
  EXPECT_EQ(s.events[2].step, 12);
  EXPECT_EQ(s.events[2].length, 1);
  EXPECT_EQ(s.events[2].notes, (std::vector<int>{62}));
}

TEST(Notes, RejectsMalformedText) {
  // In order: first bar too short, second bar too short, a tie after a rest, a tie with nothing
  // before it, length zero, length not a number, a chord lacking its second note, an unknown
  // letter.
  for (const char* bad : {"C4:3 | C4:4", "C4:4 | C4:2", "r:2 _:2", "_:1", "C4:0", "C4:x", "C4+:2", "Q4"}) {
    EXPECT_THROW(parseNotes(bad, 4), std::invalid_argument) << bad;
  }
  EXPECT_EQ(parseNotes("C4:3 D4:5", 0).steps, 8);                   // without a metre any length will do
  EXPECT_THROW(parseNotes("C4:3 D4:5", 4), std::invalid_argument);  // with a metre, no bar lines means one bar
}

TEST(Song, LengthIsWholeBarsAndPartsMustAgree) {
  Song s{.bpm = 120.f};
  s.parts.push_back({.notes = "C4:16 | E4:16"});
  s.drums.push_back({.pattern = "k...s...k...s...|k...s...k...s..."});
  EXPECT_EQ(songBars(s), 2);
  const Buffer b = renderSong(s);
  EXPECT_EQ(b.channels(), 2);
  EXPECT_TRUE(b.looping());
  EXPECT_EQ(b.frames(), framesOf(4.0));  // two bars of four beats at 120 bpm

  // One bar against the two of the other part and the drums: parts are not repeated to fill the
  // song.
  s.parts.push_back({.notes = "C4:16"});
  EXPECT_THROW(renderSong(s), std::invalid_argument);
  s.parts.pop_back();
  s.drums[0].pattern += "k";
  EXPECT_THROW(renderSong(s), std::invalid_argument);
  // Back to the right length, so the unknown letter x is the one thing left to refuse.
  s.drums[0].pattern = "k...s...k...s...|k...s...k...s..x";
  EXPECT_THROW(renderSong(s), std::invalid_argument);
}

TEST(Song, TailOfTheLastNoteWrapsToTheStart) {
  Song s{.bpm = 120.f};
  // Silent until the very last step, whose long release must ring on at the top of the loop.
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Sine, .env = {0.001f, 0.f, 1.f, 0.4f}}, .gate = 1.f},
                     .notes = "r:15 A4:1"});
  const Buffer b = renderSong(s);
  const auto& d = b.data();
  float early = 0.f;
  // Stereo data is interleaved, so frame counts are doubled to get sample indexes.
  for (size_t i = 0; i < framesOf(0.1) * 2; ++i) early = std::max(early, std::fabs(d[i]));
  EXPECT_GT(early, 0.1f);
  float middle = 0.f;
  // The bar lasts 2 s and its last step starts at 1.875 s. The 0.4 s release after it ends about
  // 0.4 s into the loop, so nothing may be written here and the level is exactly 0.
  for (size_t i = framesOf(0.8) * 2; i < framesOf(1.5) * 2; ++i) middle = std::max(middle, std::fabs(d[i]));
  EXPECT_EQ(middle, 0.f);
}

TEST(Tone, SweepMovesThePitch) {
  Buffer b = Buffer::linear(1);
  addTone(b, {.wave = Wave::Sine, .from = 200.f, .to = 800.f, .hold = 1.f, .env = {0.001f, 0.f, 1.f, 0.001f}});
  const size_t w = framesOf(0.1);
  const int first = risingZeroCrossings(b.data(), 0, w);
  // Ends before the 1 ms release, so that the fade stays out of the count.
  const int last = risingZeroCrossings(b.data(), b.frames() - w - framesOf(0.001), b.frames() - framesOf(0.001));
  EXPECT_NEAR(first, 21, 2);  // about 200-230 Hz over the first tenth
  EXPECT_NEAR(last, 75, 3);   // about 700-800 Hz over the last
}

TEST(Tone, LinearBufferGrowsToFit) {
  Buffer b = Buffer::linear(1);
  addTone(b, {.hold = 0.1f, .env = {0.001f, 0.f, 1.f, 0.05f}}, 0.5);
  // The tone takes hold plus release, 0.1 + 0.05 s, after its start at 0.5 s; the gap before it is
  // filled with zeros.
  EXPECT_EQ(b.frames(), framesOf(0.5) + framesOf(0.15));
  for (size_t i = 0; i < framesOf(0.5); ++i) ASSERT_EQ(b.data()[i], 0.f);
}

TEST(Echo, RepeatsDecayAtTheDelay) {
  Buffer dry = Buffer::linear(1);
  dry.add(0, 1.f);
  Buffer out = Buffer::linear(1);
  addEcho(out, dry, 0.1, 0.5f, 3);
  const size_t d = framesOf(0.1);
  // The third and last repeat of the single sample lands at 3 * d, hence one frame more. The zero
  // at the start shows that addEcho() writes the repeats alone, without the dry sound.
  ASSERT_EQ(out.frames(), 3 * d + 1);
  EXPECT_EQ(out.data()[0], 0.f);
  EXPECT_FLOAT_EQ(out.data()[d], 0.5f);
  EXPECT_FLOAT_EQ(out.data()[2 * d], 0.25f);
  EXPECT_FLOAT_EQ(out.data()[3 * d], 0.125f);
}

TEST(Finish, ScalesToThePeakAndRemovesOffset) {
  Buffer loop = Buffer::loop(1, 1000);
  // The offset is five times the wave's height. Scaling without removing it first would leave only
  // a small ripple on a large constant.
  for (size_t i = 0; i < 1000; ++i) loop.add(i, 50.f + 10.f * std::sin(static_cast<float>(i) * 0.1f));
  const AudioClip clip = finish(std::move(loop), -6.f);
  long sum = 0, peak = 0;
  for (std::int16_t s : clip.samples) {
    sum += s;
    peak = std::max(peak, std::labs(s));
  }
  EXPECT_NEAR(static_cast<double>(sum) / 1000.0, 0.0, 50.0);
  EXPECT_NEAR(peak, 16422, 40);  // -6 dBFS
  EXPECT_EQ(clip.sampleRate, kRate);

  // Silence has a peak of 0, so there is no factor that scales it to a target; it has to come out
  // as 10 frames of 2 zeros.
  Buffer quiet = Buffer::linear(2);
  quiet.reserveFrames(10);
  const AudioClip silent = finish(std::move(quiet), 0.f);
  EXPECT_EQ(silent.samples, std::vector<std::int16_t>(20, 0));
}

TEST(Finish, EffectsStartAndEndAtRest) {
  Buffer b = Buffer::linear(1);
  addTone(b, {.wave = Wave::Square, .hold = 0.2f, .env = {0.f, 0.f, 1.f, 0.f}});  // hard edges on purpose
  // The envelope has no fades, so the rest at both ends has to come from finish(), which also
  // stays below full scale although 0 dB is asked for.
  const AudioClip clip = finish(std::move(b), 0.f);
  EXPECT_EQ(clip.samples.front(), 0);
  EXPECT_EQ(clip.samples.back(), 0);
  int maxAbs = 0;
  for (std::int16_t s : clip.samples) maxAbs = std::max(maxAbs, std::abs(static_cast<int>(s)));
  EXPECT_LE(maxAbs, 32767 * 0.99);  // never above -0.1 dBFS
}

}  // namespace
}  // namespace hq::synth
