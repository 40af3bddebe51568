/*
 * Tests clips whose samples are made on demand by a callback. Their name, length and frame count
 * are known up front, and the callback runs at most once, on the first real need for samples. The
 * silent backend never needs them, an effect on the device makes them during the play call, and
 * music has them made on another thread while update() keeps running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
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
  // Must stay the first member: the initializer of clip reads its frame count, and members are
  // built in declaration order.
  std::shared_ptr<AudioClip> real = test::makeClip("beep", 0.25, 2);
  std::atomic<int> made{0};
  std::thread::id maker;
  // The callback holds this, so the Counted object must outlive any making still under way.
  AudioClipPtr clip = AudioClip::later("beep", 2, AudioClip::kSampleRate, real->frames(), [this] {
    ++made;
    maker = std::this_thread::get_id();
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
  // 0.2 + 0.1 = 0.3 s, which is past the clip's 0.25 s, so both the effect and the unlooped music
  // are over.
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
      // Comparing samples shows that a thread which did not run the callback still waited for its
      // result.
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
  // 44 bytes is the size of a plain PCM WAV header, so no sample data follows it.
  EXPECT_EQ(encodeWav(*none).size(), 44u);
}

class LaterClipDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    audio_ = SdlAudio::create(&why);
    if (!audio_) GTEST_SKIP() << "sound device cannot open: " << why;
  }
  // Updates like a frame loop until `done`; false after three seconds.
  bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      audio_->update(0.005f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(LaterClipDevice, AnEffectIsMadeOnItsFirstPlay) {
  Counted c;
  EXPECT_NE(audio_->playEffect(c.clip), 0);
  // Checked with no update() in between: the effect is made inside playEffect itself.
  EXPECT_EQ(c.made, 1);
  EXPECT_NE(audio_->playEffect(c.clip), 0);
  EXPECT_EQ(c.made, 1);
}

TEST_F(LaterClipDevice, MusicIsMadeBesideTheGameAndThenHeard) {
  Counted c;
  audio_->playMusic(c.clip, true);
  // Music counts as playing from the call on, even if its samples are not made yet.
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), c.clip);
  ASSERT_TRUE(waitFor([&] { return audio_->musicTime() > 0.f; }));
  EXPECT_EQ(c.made, 1);
  EXPECT_NE(c.maker, std::this_thread::get_id());
  EXPECT_TRUE(audio_->isMusicPlaying());
}

TEST_F(LaterClipDevice, MusicPausedWhileBeingMadeStartsPaused) {
  Counted c;
  audio_->playMusic(c.clip, true);
  audio_->pauseMusic();
  EXPECT_TRUE(audio_->isMusicPaused());
  EXPECT_FALSE(audio_->isMusicPlaying());
  ASSERT_TRUE(waitFor([&] { return c.clip->ready(); }));
  audio_->update(0.005f);
  // Gives the mixer time to run, so that music started by mistake would show up in musicTime().
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(audio_->isMusicPaused());
  EXPECT_EQ(audio_->musicTime(), 0.f);
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_TRUE(waitFor([&] { return audio_->musicTime() > 0.f; }));
}

TEST_F(LaterClipDevice, MusicStoppedWhileBeingMadeStaysSilent) {
  Counted c;
  audio_->playMusic(c.clip, true);
  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  // Waiting also keeps c alive until the callback, which writes into it, has run.
  ASSERT_TRUE(waitFor([&] { return c.clip->ready(); }));
  // This update finds the clip ready and must not start it after the stop.
  audio_->update(0.005f);
  EXPECT_FALSE(audio_->isMusicPlaying());
}

}  // namespace
}  // namespace hq
