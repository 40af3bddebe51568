/*
 * Measures the bank's generated effects and tracks, since there is no reference audio to compare
 * them with. measure() reduces a clip to levels and steps, and expectWellFormed() holds these
 * against limits shared by effects and tracks. The tests then add what one group alone needs:
 * short clips with quiet ends for effects, a hidden loop point for tracks. Name lists, caching and
 * repeatable generation are checked through the same lookup functions.
 */
#include "content/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace hq::content {
namespace {

struct Levels {
  int peak = 0;            // largest |sample|
  double rms = 0.0;        // over all samples, full scale = 1
  double mean = 0.0;       // DC offset, full scale = 1
  int longestPinned = 0;   // longest run of samples within 1 of full scale
  int maxJump = 0;         // largest step between neighbouring frames of one channel
  std::vector<int> jumps;  // every such step, for percentiles
};

// Samples are interleaved, so the first loop treats both channels as one stream, while the second
// has to step by channel to compare like with like.
Levels measure(const AudioClip& c) {
  Levels l;
  double sq = 0.0, sum = 0.0;
  int run = 0;
  for (std::int16_t s : c.samples) {
    // Taken as int, so -32768 gives 32768 instead of overflowing 16 bits; peak can therefore be
    // one more than 32767.
    const int a = std::abs(static_cast<int>(s));
    l.peak = std::max(l.peak, a);
    sq += static_cast<double>(s) * s;
    sum += s;
    run = a >= 32766 ? run + 1 : 0;
    l.longestPinned = std::max(l.longestPinned, run);
  }
  // At least 1, so an empty clip gives levels of 0 and no division by zero.
  const double n = static_cast<double>(std::max<size_t>(1, c.samples.size()));
  l.rms = std::sqrt(sq / n) / 32768.0;
  l.mean = sum / n / 32768.0;
  const size_t ch = static_cast<size_t>(c.channels);
  // Starts at the second frame and looks back one whole frame: in stereo, sample 5 (right) is
  // compared with sample 3 (right), not with its left neighbour.
  for (size_t i = ch; i < c.samples.size(); ++i) {
    const int j = std::abs(c.samples[i] - c.samples[i - ch]);
    l.jumps.push_back(j);
    l.maxJump = std::max(l.maxJump, j);
  }
  return l;
}

// The floor turns digital silence into -180 dB, where log10(0) would give minus infinity. Full
// scale, 1.0, is 0 dB.
double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

void expectWellFormed(const AudioClip& c, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(c.name, name);
  EXPECT_EQ(c.sampleRate, 44100);
  EXPECT_TRUE(c.channels == 1 || c.channels == 2);
  // A failed ASSERT leaves this helper only; the calling test carries on with its own checks.
  ASSERT_FALSE(c.samples.empty());
  EXPECT_EQ(c.samples.size() % static_cast<size_t>(c.channels), 0u);
  const Levels l = measure(c);
  // With the headroom check below, this puts the peak between about 8231 (-12 dB) and 32439 (0.99
  // of full scale).
  EXPECT_GE(db(l.peak / 32768.0), -12.0) << "too quiet";
  EXPECT_LE(l.peak, 32767 * 0.99) << "no headroom";
  // About 0.032 of full scale. A clip with one loud click and nothing else passes the peak check
  // but fails here.
  EXPECT_GE(db(l.rms), -30.0) << "close to silent";
  EXPECT_LE(l.longestPinned, 2) << "clipping";
  EXPECT_LE(std::fabs(l.mean), 0.005) << "DC offset";
}

TEST(SoundBank, NamesAreUniqueAndCoverTheGame) {
  const auto effects = soundNames();
  const auto tracks = musicNames();
  for (const auto* list : {&effects, &tracks}) {
    // A new set for each list: a name may not repeat within its list, but the same name in both
    // would be accepted.
    std::set<std::string> seen;
    for (const std::string& n : *list) {
      EXPECT_TRUE(seen.insert(n).second) << "duplicate " << n;
      EXPECT_FALSE(n.empty());
      EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
      })) << n;
    }
  }
  // These effects must exist, and further ones are allowed. The track list below is compared
  // whole, order included.
  for (const char* n :
       {"coin",        "diamond",     "jump",       "swim",      "stomp",     "enemy_die",  "shell_bounce", "bump",
        "break",       "sprout",      "powerup",    "powerdown", "fireball",  "pipe",       "crumble",      "hurryup",
        "trampoline1", "trampoline2", "balloon",    "die",       "flagpole",  "levelclear", "highscore",    "click",
        "button",      "stone",       "block_fall", "explosion", "fish_jump", "ghost",      "cannon",       "boss_roar",
        "boss_crouch", "boss_leap",   "boss_land",  "boss_swoop"}) {
    EXPECT_NE(std::find(effects.begin(), effects.end(), n), effects.end()) << n;
  }
  EXPECT_EQ(tracks,
            (std::vector<std::string>{"main", "castle", "clouds", "underground", "water", "boss", "star", "menu"}));
}

TEST(SoundBank, UnknownNamesGiveNothing) {
  // Mostly near misses of real names: a capital, a trailing space, the prefix that exported track
  // files carry. Lookup has to match exactly.
  for (const char* n : {"", "Coin", "coin ", "nope", "music_main"}) {
    EXPECT_EQ(sound(n), nullptr) << n;
    EXPECT_EQ(generateSound(n), nullptr) << n;
  }
  EXPECT_EQ(music("jump"), nullptr);
  EXPECT_EQ(sound("main"), nullptr);  // effects and tracks are looked up separately
  EXPECT_EQ(generateMusic("Main"), nullptr);
}

TEST(SoundBank, ClipsAreCachedAndGeneratedTheSameEveryTime) {
  for (const std::string& n : soundNames()) {
    const AudioClipPtr a = sound(n);
    ASSERT_NE(a, nullptr) << n;
    EXPECT_EQ(sound(n), a) << n;  // second request is the cached clip
    const AudioClipPtr fresh = generateSound(n);
    ASSERT_NE(fresh, nullptr);
    // Generating goes past the cache and makes a new object, so the equal samples below come from
    // a second synthesis.
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->samples, a->samples) << n;
  }
  for (const std::string& n : musicNames()) {
    const AudioClipPtr a = music(n);
    ASSERT_NE(a, nullptr) << n;
    EXPECT_EQ(music(n), a) << n;
    EXPECT_EQ(generateMusic(n)->samples, a->samples) << n;
  }
}

TEST(SoundBank, EffectsAreShortCleanAndDistinct) {
  std::vector<AudioClipPtr> clips;
  for (const std::string& n : soundNames()) {
    const AudioClipPtr c = sound(n);
    ASSERT_NE(c, nullptr) << n;
    expectWellFormed(*c, n);
    EXPECT_LE(c->length(), 3.0f) << n;
    EXPECT_GE(c->length(), 0.005f) << n;
    // an effect begins and ends at rest, so starting or stopping it never clicks
    EXPECT_LE(std::abs(c->samples.front()), 330) << n;
    // 330 is about 1 % of full scale.
    EXPECT_LE(std::abs(c->samples.back()), 330) << n;
    clips.push_back(c);
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    for (size_t j = i + 1; j < clips.size(); ++j) {
      EXPECT_NE(clips[i]->samples, clips[j]->samples) << clips[i]->name << " and " << clips[j]->name;
    }
  }
}

TEST(SoundBank, TracksLoopSeamlessly) {
  for (const std::string& n : musicNames()) {
    const AudioClipPtr c = music(n);
    ASSERT_NE(c, nullptr) << n;
    expectWellFormed(*c, n);
    SCOPED_TRACE(n);
    EXPECT_EQ(c->channels, 2);
    if (n == "star") {
      EXPECT_GE(c->length(), 9.0f);
      EXPECT_LE(c->length(), 11.0f);
    } else {
      EXPECT_GE(c->length(), 15.0f);
      EXPECT_LE(c->length(), 40.0f);
    }
    Levels l = measure(*c);
    std::vector<int> sorted = l.jumps;
    // Rank of the 99th percentile: with 200 steps q is 198, so one step ranks above it.
    const size_t q = sorted.size() * 99 / 100;
    // Only the value at rank q has to be in its place, which is cheaper than sorting every step of
    // a long track.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(q), sorted.end());
    const int typical = sorted[q];
    const size_t frames = c->frames();
    for (int ch = 0; ch < c->channels; ++ch) {
      // The factor 2 relies on the stereo layout expected above.
      const int last = c->samples[(frames - 1) * 2 + static_cast<size_t>(ch)];
      const int first = c->samples[static_cast<size_t>(ch)];
      // When the track repeats, its first frame follows its last, so this difference is heard as
      // one more step of the wave.
      const int seam = std::abs(first - last);
      EXPECT_LE(seam, l.maxJump) << "channel " << ch;
      // The stricter of the two limits: the seam has to pass for an ordinary step, not just stay
      // below the track's sharpest one.
      EXPECT_LE(seam, typical) << "channel " << ch << " max " << l.maxJump;
    }
  }
}

}  // namespace
}  // namespace hq::content
