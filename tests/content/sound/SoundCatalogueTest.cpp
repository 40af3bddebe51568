/*
 * Compares lazy clips, which know their name, channels and length before they hold samples, with
 * the clips that synthesis really produces. A lazy clip fetches its samples from the bank at the
 * first pcm() call, and the count of finished clips shows that nothing was synthesised before
 * that.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/sound/SoundBank.h"
#include "content/sound/Synth.h"

namespace hq::content {
namespace {

void expectSameShape(const AudioClipPtr& lazy, const AudioClipPtr& made, const std::string& n) {
  SCOPED_TRACE(n);
  ASSERT_NE(lazy, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(lazy->name, made->name);
  EXPECT_EQ(lazy->channels, made->channels);
  EXPECT_EQ(lazy->sampleRate, made->sampleRate);
  EXPECT_EQ(lazy->frames(), made->frames());
  EXPECT_EQ(lazy->length(), made->length());
}

TEST(SoundCatalogue, RecordedShapesMatchTheSynthesisedClips) {
  for (const std::string& n : soundNames()) expectSameShape(lazySound(n), generateSound(n), n);
  for (const std::string& n : musicNames()) expectSameShape(lazyMusic(n), generateMusic(n), n);
}

TEST(SoundCatalogue, LengthsNeedNoSynthesis) {
  // Compared as a difference, because other tests in the same process may have synthesised clips
  // already.
  const std::size_t before = synth::finishedClips();
  float total = 0;
  for (const std::string& n : soundNames()) total += lazySound(n)->length();
  for (const std::string& n : musicNames()) total += lazyMusic(n)->length();
  // By the bank test's own limits the tracks alone last at least 7 * 15 + 9 = 114 s, so lengths
  // left at zero fail here.
  EXPECT_GT(total, 100.f);
  EXPECT_EQ(synth::finishedClips(), before);
  EXPECT_FALSE(lazyMusic("main")->ready());
}

TEST(SoundCatalogue, SamplesComeFromTheBankOnFirstUse) {
  const AudioClipPtr coin = lazySound("coin");
  EXPECT_EQ(lazySound("coin"), coin);  // one clip per name, so the music channel can tell it again
  EXPECT_FALSE(coin->ready());
  EXPECT_TRUE(coin->samples.empty());
  // This call is what fills the clip, so the checks for the empty state have to come before it.
  const std::vector<std::int16_t>& pcm = coin->pcm();
  EXPECT_TRUE(coin->ready());
  EXPECT_EQ(&pcm, &sound("coin")->samples);  // shared with the bank's cache, never a second copy
  EXPECT_EQ(pcm, generateSound("coin")->samples);
  EXPECT_EQ(lazyMusic("star")->pcm(), music("star")->samples);
}

TEST(SoundCatalogue, UnknownNamesGiveNothing) {
  for (const char* n : {"", "Coin", "nope"}) EXPECT_EQ(lazySound(n), nullptr) << n;
  EXPECT_EQ(lazySound("main"), nullptr);  // effects and tracks are looked up separately
  EXPECT_EQ(lazyMusic("jump"), nullptr);
}

}  // namespace
}  // namespace hq::content
