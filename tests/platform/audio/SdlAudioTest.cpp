/*
 * Runs the SDL_mixer backend against a real-time device and checks what a game sees through it:
 * handles, volumes, music position and the cache of converted clips. Music has a reserved channel
 * and effects share a fixed number of others. Since mixing goes on in its own time, tests that
 * depend on progress poll with waitFor, which calls update() like a frame loop. Each test gets its
 * own device from the fixture, which must be released before another can open.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "TestClips.h"

namespace hq {
namespace {

using test::makeClip;
using namespace std::chrono_literals;

// SDL's dummy driver mixes in real time without a sound card; a driver chosen from outside is kept.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    audio_ = SdlAudio::create(&why);
    // Skipping in SetUp keeps the test body from running, so the tests can use audio_ without a
    // null check.
    if (!audio_) GTEST_SKIP() << "sound device cannot open: " << why;
  }

  // Updates like a frame loop until `done` or the deadline; true when `done` came first.
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline = 3000ms) {
    // A steady clock, so a change of the system time cannot stretch or cut the wait.
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
      audio_->update(0.005f);
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, PlaysMusicWithOverlappingEffectsAndVolumes) {
  EXPECT_GT(audio_->deviceRate(), 0);
  EXPECT_GT(audio_->deviceChannels(), 0);

  auto music = makeClip("main", 2.0, 2);
  audio_->playMusic(music);
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), music);

  // Mono, stereo and a foreign rate all have to be converted for the device.
  const int h1 = audio_->playEffect(makeClip("coin", 1.0, 1));
  const int h2 = audio_->playEffect(makeClip("jump", 1.0, 2));
  const int h3 = audio_->playEffect(makeClip("stomp", 1.0, 1, 22050), 0.5f);
  EXPECT_NE(h1, 0);
  EXPECT_NE(h2, 0);
  EXPECT_NE(h3, 0);
  EXPECT_NE(h1, h2);
  EXPECT_NE(h2, h3);
  EXPECT_EQ(audio_->activeEffects(), 3);
  EXPECT_TRUE(audio_->isMusicPlaying());  // effects never take the music channel

  audio_->setMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.3f);
  audio_->setMasterVolume(0.f);
  EXPECT_EQ(audio_->masterVolume(), 0.f);
  // Volumes outside 0 to 1 are clamped: 7 becomes 1, and -2 below becomes 0.
  audio_->setMasterVolume(7.f);
  EXPECT_EQ(audio_->masterVolume(), 1.f);
  audio_->setMusicVolume(-2.f);
  EXPECT_EQ(audio_->musicVolume(), 0.f);

  // The music volume is 0 by now, yet the position must advance: silence is not a pause.
  EXPECT_TRUE(waitFor([&] { return audio_->musicTime() > 0.05f; })) << "the mixer never advanced the music";
  audio_->stopEffect(h2);
  // No update() comes first, so a stopped handle has to be dead as soon as stopEffect returns.
  EXPECT_FALSE(audio_->isEffectPlaying(h2));
  EXPECT_EQ(audio_->activeEffects(), 2);
  audio_->stopAllEffects();
  EXPECT_EQ(audio_->activeEffects(), 0);
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  // Stopping rewinds to 0 but keeps the clip as the current one.
  EXPECT_EQ(audio_->musicTime(), 0.f);
  EXPECT_EQ(audio_->currentMusic(), music);
}

TEST_F(SdlAudioTest, EffectsEndOnTheirOwn) {
  const int h = audio_->playEffect(makeClip("blip", 0.05));
  ASSERT_NE(h, 0);
  EXPECT_TRUE(waitFor([&] { return !audio_->isEffectPlaying(h); }));
  EXPECT_EQ(audio_->activeEffects(), 0);
}

TEST_F(SdlAudioTest, OldestEffectGivesWayWhenAllChannelsAreBusy) {
  auto fx = makeClip("long", 5.0);
  std::vector<int> handles;
  // Three more plays than there are channels, and 5 s clips so that none ends by itself during the
  // test.
  for (int i = 0; i < SdlAudio::kEffectChannels + 3; ++i) handles.push_back(audio_->playEffect(fx));
  EXPECT_EQ(audio_->activeEffects(), SdlAudio::kEffectChannels);
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(handles[i], 0);
    // Each extra play takes the channel of the oldest effect, so handles 0, 1 and 2 are dead and
    // the later ones still sound. A dead handle must not report the effect that replaced it.
    EXPECT_EQ(audio_->isEffectPlaying(handles[i]), i >= 3);
  }
  audio_->playMusic(fx);
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->activeEffects(), SdlAudio::kEffectChannels);
  EXPECT_EQ(audio_->cachedClips(), 1);  // one converted copy however often it plays
}

TEST_F(SdlAudioTest, PausedMusicHoldsItsPlace) {
  audio_->playMusic(makeClip("main", 3.0, 2));
  ASSERT_TRUE(waitFor([&] { return audio_->musicTime() > 0.05f; }));
  audio_->pauseMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  EXPECT_TRUE(audio_->isMusicPaused());
  std::this_thread::sleep_for(30ms);  // let any piece mixed before the pause be counted
  const float held = audio_->musicTime();
  std::this_thread::sleep_for(150ms);
  // Neither the real time slept nor the time passed to update() may move a paused position, hence
  // the exact comparison.
  audio_->update(0.15f);
  EXPECT_EQ(audio_->musicTime(), held);
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_TRUE(waitFor([&] { return audio_->musicTime() > held + 0.05f; }));
}

TEST_F(SdlAudioTest, LoopWrapsAndSingleTrackEnds) {
  auto loop = makeClip("loop", 0.2);
  audio_->playMusic(loop);
  float last = 0.f;
  bool wrapped = false;
  EXPECT_TRUE(waitFor([&] {
    const float t = audio_->musicTime();
    // A clear drop in position means the loop began again: from 0.19 to 0.02, 0.02 + 0.05 is below
    // 0.19. The 0.05 margin keeps a tiny step back from counting as a wrap.
    wrapped = t + 0.05f < last;
    last = t;
    return wrapped;
  }));
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_LT(audio_->musicTime(), 0.2f);

  auto once = makeClip("jingle", 0.2);
  // With false the track plays once. At its end it stops by itself and reads as stopped, not
  // paused, with position 0 and the clip still current.
  audio_->playMusic(once, false);
  EXPECT_TRUE(waitFor([&] { return !audio_->isMusicPlaying(); }));
  EXPECT_EQ(audio_->currentMusic(), once);
  EXPECT_EQ(audio_->musicTime(), 0.f);
  EXPECT_FALSE(audio_->isMusicPaused());
}

TEST_F(SdlAudioTest, ClipsThatCannotSoundAreRefused) {
  EXPECT_EQ(audio_->playEffect(nullptr), 0);
  EXPECT_EQ(audio_->playEffect(makeClip("empty", 0.0)), 0);
  auto odd = makeClip("nine channels", 0.1);
  // The samples are valid here; the channel count alone must lead to a refusal.
  odd->channels = 9;
  EXPECT_EQ(audio_->playEffect(odd), 0);
  audio_->playMusic(makeClip("empty", 0.0));
  EXPECT_FALSE(audio_->isMusicPlaying());
  // Null clears the current music, while a stopped or ended track stays current.
  audio_->playMusic(nullptr);
  EXPECT_EQ(audio_->currentMusic(), nullptr);
  EXPECT_EQ(audio_->activeEffects(), 0);
}

TEST_F(SdlAudioTest, ConvertedCopiesGoWhenTheirClipsDo) {
  {
    // The inner scope drops the test's own reference to the clip, after which its cached copy has
    // to go too.
    auto fx = makeClip("short", 0.05);
    ASSERT_NE(audio_->playEffect(fx), 0);
    EXPECT_EQ(audio_->cachedClips(), 1);
  }
  // Polled rather than expected at once, because the effect may still be sounding when the scope
  // ends.
  EXPECT_TRUE(waitFor([&] { return audio_->cachedClips() == 0; }));
}

TEST_F(SdlAudioTest, OnlyOneDeviceAtATime) {
  std::string why;
  // The fixture already holds the device, so a second create returns null and fills in the reason.
  EXPECT_EQ(SdlAudio::create(&why), nullptr);
  EXPECT_FALSE(why.empty());
  // Destroying the backend frees the device for the next create.
  audio_.reset();
  auto again = SdlAudio::create(&why);
  EXPECT_NE(again, nullptr) << why;
}

}  // namespace
}  // namespace hq

namespace hq {
namespace {

// The player's levels reach the mixer's channel volumes, for sounds already playing and for new ones.
TEST_F(SdlAudioTest, ThePlayersLevelsScaleTheChannelVolumes) {
  constexpr int kMusic = 0;  // the reserved channel
  // A volume of -1 makes Mix_Volume report the channel's volume without changing it.
  auto volumeOf = [](int channel) { return Mix_Volume(channel, -1); };
  audio_->playMusic(makeClip("main", 2.0, 2));
  ASSERT_TRUE(waitFor([&] { return audio_->musicTime() > 0.f; }));
  audio_->setMusicVolume(0.8f);
  audio_->setMusicLevel(0.5f);
  EXPECT_EQ(volumeOf(kMusic), 51);  // 0.8 × 0.5 of 128
  EXPECT_FLOAT_EQ(audio_->musicLevel(), 0.5f);
  audio_->setMusicLevel(3.f);
  EXPECT_EQ(audio_->musicLevel(), 1.f);
  // The level 3 was clamped to 1, leaving 0.8 × 128 = 102.4, which becomes 102.
  EXPECT_EQ(volumeOf(kMusic), 102);

  ASSERT_NE(audio_->playEffect(makeClip("hit", 1.0, 1), 0.6f), 0);
  auto effectChannel = [&] {
    // Starts at 1 to pass over the music channel. Mix_AllocateChannels(-1) returns the channel
    // count and changes nothing.
    for (int c = 1; c < Mix_AllocateChannels(-1); ++c)
      if (Mix_Playing(c)) return c;
    return -1;
  };
  const int ch = effectChannel();
  ASSERT_GT(ch, 0);
  // 0.6 × 128 is 76.8, so the result is rounded, not cut off.
  EXPECT_EQ(volumeOf(ch), 77);  // 0.6 of 128
  audio_->setEffectsLevel(0.5f);
  // 0.6 × 0.5 × 128 = 38.4, which rounds to 38.
  EXPECT_EQ(volumeOf(ch), 38);       // the sounding effect follows at once
  EXPECT_EQ(volumeOf(kMusic), 102);  // the music does not
  // Without this the search could find the first hit's channel instead of the new one.
  audio_->stopAllEffects();
  ASSERT_NE(audio_->playEffect(makeClip("hit", 1.0, 1), 1.f), 0);
  // The effects level set earlier also applies to a sound started later: 1 × 0.5 × 128 = 64.
  EXPECT_EQ(volumeOf(effectChannel()), 64);
}

}  // namespace
}  // namespace hq
