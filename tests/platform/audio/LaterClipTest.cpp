#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "TestClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/Wav.h"

namespace hq {
namespace {

// A clip made later from a real one, counting how often it had to be made.
struct Counted {
  std::shared_ptr<AudioClip> real = test::makeClip("beep", 0.25, 2);
  std::atomic<int> made{0};
  AudioClipPtr clip = AudioClip::later("beep", 2, AudioClip::kSampleRate, real->frames(), [this] {
    ++made;
    return AudioClipPtr(real);
  });
};

TEST(LaterClip, KnowsItsShapeWithoutMakingIt) {
  Counted c;
  EXPECT_EQ(c.clip->name, "beep");
  EXPECT_EQ(c.clip->frames(), c.real->frames());
  EXPECT_FLOAT_EQ(c.clip->length(), 0.25f);
  EXPECT_FALSE(c.clip->ready());
  EXPECT_EQ(c.made, 0);
}

TEST(LaterClip, SilentBackendPlaysItForItsLengthWithoutMakingIt) {
  Counted c;
  SilentAudio audio;
  const int h = audio.playEffect(c.clip);
  ASSERT_NE(h, 0);
  audio.playMusic(c.clip, false);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.update(0.2f);
  EXPECT_TRUE(audio.isEffectPlaying(h));
  audio.update(0.1f);
  EXPECT_FALSE(audio.isEffectPlaying(h));
  EXPECT_FALSE(audio.isMusicPlaying());
  ASSERT_EQ(audio.log().size(), 2u);
  EXPECT_EQ(audio.log()[0].name, "beep");
  EXPECT_EQ(c.made, 0);
}

TEST(LaterClip, MadeOnceWhenManyThreadsAskAtOnce) {
  Counted c;
  std::vector<std::thread> threads;
  std::atomic<int> same{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      if (c.clip->pcm() == c.real->samples) ++same;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(c.made, 1);
  EXPECT_EQ(same, 8);
  EXPECT_TRUE(c.clip->ready());
  EXPECT_TRUE(c.clip->samples.empty());  // the samples stay with the clip that made them
}

TEST(LaterClip, WavIsTheMadeClipsWav) {
  Counted c;
  EXPECT_EQ(encodeWav(*c.clip), encodeWav(*c.real));
  // Nothing to make gives an empty file body rather than a crash.
  const AudioClipPtr none = AudioClip::later("none", 1, AudioClip::kSampleRate, 100, nullptr);
  EXPECT_TRUE(none->pcm().empty());
  EXPECT_EQ(encodeWav(*none).size(), 44u);
}

TEST(LaterClip, DeviceMakesItOnFirstPlay) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  auto audio = SdlAudio::create(&why);
  if (!audio) GTEST_SKIP() << "sound device cannot open: " << why;
  Counted c;
  EXPECT_NE(audio->playEffect(c.clip), 0);
  EXPECT_EQ(c.made, 1);
  audio->playMusic(c.clip, true);
  EXPECT_TRUE(audio->isMusicPlaying());
  EXPECT_EQ(c.made, 1);
}

}  // namespace
}  // namespace hq
