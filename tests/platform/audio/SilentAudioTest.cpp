/*
 * Tests the backend that makes no sound but keeps the same state a device would: current music,
 * position, pause, running effects and volumes. Time moves only through update(), so the tests
 * state exact positions and ends without waiting. Music and effects advance on the same steps but
 * are otherwise independent. Successful starts also go into a log with the backend's clock and the
 * volume, which lets a test see what would have been heard.
 */
#include "platform/audio/SilentAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TestClips.h"

namespace hq {
namespace {

using test::makeClip;

// One operation and the full music state expected right after it. Steps share one backend, so each
// row also depends on the rows before it.
struct MusicStep {
  const char* what;
  std::function<void(SilentAudio&)> act;
  bool playing;
  bool paused;
  float time;
  const char* current;  // name of the current clip, null for none
};

TEST(SilentAudio, MusicStateMachineFollowsEachOperation) {
  auto a = makeClip("a", 2.0);
  auto b = makeClip("b", 1.0);
  auto empty = makeClip("empty", 0.0);
  // The order of the rows matters, as positions carry over: 0.5 s of a is held through the pause,
  // then 0.25 s more gives 0.75. Starting a clip, stopping, or playing null sets the position back
  // to 0. Resume works only on paused music, so after a stop it does nothing.
  const std::vector<MusicStep> steps = {
      {"fresh backend", [](SilentAudio&) {}, false, false, 0.f, nullptr},
      {"resume with nothing paused", [](SilentAudio& s) { s.resumeMusic(); }, false, false, 0.f, nullptr},
      {"pause with nothing playing", [](SilentAudio& s) { s.pauseMusic(); }, false, false, 0.f, nullptr},
      {"play a", [&](SilentAudio& s) { s.playMusic(a); }, true, false, 0.f, "a"},
      {"half a second", [](SilentAudio& s) { s.update(0.5f); }, true, false, 0.5f, "a"},
      {"pause", [](SilentAudio& s) { s.pauseMusic(); }, false, true, 0.5f, "a"},
      {"time passes while paused", [](SilentAudio& s) { s.update(1.0f); }, false, true, 0.5f, "a"},
      {"pause twice", [](SilentAudio& s) { s.pauseMusic(); }, false, true, 0.5f, "a"},
      {"resume", [](SilentAudio& s) { s.resumeMusic(); }, true, false, 0.5f, "a"},
      {"quarter second more", [](SilentAudio& s) { s.update(0.25f); }, true, false, 0.75f, "a"},
      {"switch to b restarts", [&](SilentAudio& s) { s.playMusic(b); }, true, false, 0.f, "b"},
      {"some of b", [](SilentAudio& s) { s.update(0.3f); }, true, false, 0.3f, "b"},
      {"stop keeps the clip", [](SilentAudio& s) { s.stopMusic(); }, false, false, 0.f, "b"},
      {"stopped music does not advance", [](SilentAudio& s) { s.update(0.4f); }, false, false, 0.f, "b"},
      {"resume after stop does nothing", [](SilentAudio& s) { s.resumeMusic(); }, false, false, 0.f, "b"},
      {"pause after stop does nothing", [](SilentAudio& s) { s.pauseMusic(); }, false, false, 0.f, "b"},
      {"play a again", [&](SilentAudio& s) { s.playMusic(a); }, true, false, 0.f, "a"},
      {"pause a", [](SilentAudio& s) { s.pauseMusic(); }, false, true, 0.f, "a"},
      {"playing b over a pause unpauses", [&](SilentAudio& s) { s.playMusic(b); }, true, false, 0.f, "b"},
      {"pause b", [](SilentAudio& s) { s.pauseMusic(); }, false, true, 0.f, "b"},
      {"stop clears the pause", [](SilentAudio& s) { s.stopMusic(); }, false, false, 0.f, "b"},
      {"empty clip is current but silent", [&](SilentAudio& s) { s.playMusic(empty); }, false, false, 0.f, "empty"},
      {"play null forgets the music", [](SilentAudio& s) { s.playMusic(nullptr); }, false, false, 0.f, nullptr},
  };

  SilentAudio audio;
  for (const MusicStep& step : steps) {
    // Adds the step's description to a failure message, since the checks below are shared by the
    // whole table.
    SCOPED_TRACE(step.what);
    step.act(audio);
    EXPECT_EQ(audio.isMusicPlaying(), step.playing);
    EXPECT_EQ(audio.isMusicPaused(), step.paused);
    EXPECT_NEAR(audio.musicTime(), step.time, 1e-5);
    if (step.current) {
      // Stops the test before the name is read through a null clip.
      ASSERT_NE(audio.currentMusic(), nullptr);
      EXPECT_EQ(audio.currentMusic()->name, step.current);
    } else {
      EXPECT_EQ(audio.currentMusic(), nullptr);
    }
  }
}

// A one-second track fed a list of time steps, with the state expected after the last of them.
// Each case runs on its own backend.
struct TrackCase {
  const char* what;
  bool loop;
  std::vector<float> dts;
  bool playing;
  float time;
};

TEST(SilentAudio, LoopingWrapsAndSingleTrackEnds) {
  // A loop keeps the remainder: 0.6 + 0.6 = 1.2 leaves 0.2, and a single step of 3.3 leaves 0.3
  // after three wraps. Reaching exactly 1.0 already counts as the end, so a loop is back at 0 and
  // a single pass is over. The steps of 0.5 are exact in binary, so their sum hits that edge
  // precisely.
  const std::vector<TrackCase> cases = {
      {"loop within first pass", true, {0.4f, 0.5f}, true, 0.9f},
      {"loop wraps", true, {0.6f, 0.6f}, true, 0.2f},
      {"loop lands on the end", true, {0.5f, 0.5f}, true, 0.f},
      {"one long frame wraps several times", true, {3.3f}, true, 0.3f},
      {"single pass before its end", false, {0.99f}, true, 0.99f},
      {"single pass ends at its length", false, {0.5f, 0.5f}, false, 0.f},
      {"single pass ends past its length", false, {0.7f, 0.7f}, false, 0.f},
      {"single pass ends and stays ended", false, {1.5f, 2.0f}, false, 0.f},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.what);
    SilentAudio audio;
    auto clip = makeClip("track", 1.0);
    audio.playMusic(clip, c.loop);
    EXPECT_EQ(audio.musicLoops(), c.loop);
    for (float dt : c.dts) audio.update(dt);
    EXPECT_EQ(audio.isMusicPlaying(), c.playing);
    // The tolerance allows for rounding in steps such as 0.6 that have no exact float value.
    EXPECT_NEAR(audio.musicTime(), c.time, 1e-4);
    EXPECT_EQ(audio.currentMusic(), clip);  // an ended track is still the current one
  }
}

TEST(SilentAudio, EndedTrackCanBeStartedAgain) {
  SilentAudio audio;
  auto clip = makeClip("jingle", 0.5);
  audio.playMusic(clip, false);
  audio.update(0.6f);
  ASSERT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();  // an ended track is not paused
  EXPECT_FALSE(audio.isMusicPlaying());
  // Playing the same clip again starts from 0, so the next step gives 0.25 and not a position
  // counted on from the old run.
  audio.playMusic(clip, false);
  audio.update(0.25f);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_NEAR(audio.musicTime(), 0.25f, 1e-5);
}

TEST(SilentAudio, UnusableTimeStepsAreIgnored) {
  SilentAudio audio;
  auto clip = makeClip("track", 1.0);
  audio.playMusic(clip);
  audio.playEffect(clip);
  audio.update(0.25f);
  // A negative, zero, NaN or infinite step must change nothing. If NaN were added to the clock,
  // later sums would be NaN as well, and an infinite step would end the one-second effect at once.
  for (float dt : {-0.5f, 0.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(dt);
    audio.update(dt);
    EXPECT_DOUBLE_EQ(audio.clock(), 0.25);
    EXPECT_NEAR(audio.musicTime(), 0.25f, 1e-6);
    EXPECT_EQ(audio.activeEffects(), 1);
  }
}

TEST(SilentAudio, EffectsOverlapAndEndAfterTheirLength) {
  SilentAudio audio;
  auto shortClip = makeClip("short", 0.5);
  auto mid = makeClip("mid", 1.0);
  auto longClip = makeClip("long", 1.5);
  const int h1 = audio.playEffect(shortClip);
  const int h2 = audio.playEffect(mid);
  const int h3 = audio.playEffect(longClip);
  EXPECT_NE(h1, 0);
  EXPECT_NE(h1, h2);
  EXPECT_NE(h2, h3);
  EXPECT_NE(h1, h3);
  EXPECT_EQ(audio.activeEffects(), 3);

  audio.update(0.25f);
  EXPECT_EQ(audio.activeEffects(), 3);
  audio.update(0.25f);  // exactly the short clip's length
  EXPECT_EQ(audio.activeEffects(), 2);
  EXPECT_FALSE(audio.isEffectPlaying(h1));
  EXPECT_TRUE(audio.isEffectPlaying(h2));
  EXPECT_TRUE(audio.isEffectPlaying(h3));

  // 0.5 + 0.6 = 1.1 s since the start: past the middle clip's 1.0 but short of the long clip's
  // 1.5, which the next step reaches.
  audio.update(0.6f);
  EXPECT_EQ(audio.activeEffects(), 1);
  EXPECT_TRUE(audio.isEffectPlaying(h3));
  audio.update(0.4f);
  EXPECT_EQ(audio.activeEffects(), 0);
}

TEST(SilentAudio, SameClipNeverCutsItselfOff) {
  SilentAudio audio;
  auto coin = makeClip("coin", 0.3);
  std::vector<int> handles;
  for (int i = 0; i < 5; ++i) {
    handles.push_back(audio.playEffect(coin));
    audio.update(0.05f);
  }
  // The five copies are now 0.25, 0.2, 0.15, 0.1 and 0.05 s old, all younger than the clip's 0.3
  // s, so each play got its own running effect.
  EXPECT_EQ(audio.activeEffects(), 5);
  audio.update(0.06f);  // the first started 0.31 s ago
  EXPECT_EQ(audio.activeEffects(), 4);
  EXPECT_FALSE(audio.isEffectPlaying(handles[0]));
  // The second copy is only 0.26 s old at this point.
  EXPECT_TRUE(audio.isEffectPlaying(handles[1]));
}

TEST(SilentAudio, StoppingEffectsLeavesMusicAndOtherEffects) {
  SilentAudio audio;
  auto music = makeClip("music", 4.0);
  auto fx = makeClip("fx", 2.0);
  audio.playMusic(music);
  const int h1 = audio.playEffect(fx);
  const int h2 = audio.playEffect(fx);
  const int h3 = audio.playEffect(fx);

  audio.stopEffect(h2);
  EXPECT_EQ(audio.activeEffects(), 2);
  EXPECT_FALSE(audio.isEffectPlaying(h2));
  audio.stopEffect(h2);  // stale handle
  // 0 is what a refused play returns, and 12345 was never handed out. Both must be ignored and
  // leave the other effects running.
  audio.stopEffect(0);
  audio.stopEffect(12345);
  EXPECT_EQ(audio.activeEffects(), 2);
  EXPECT_TRUE(audio.isEffectPlaying(h1));
  EXPECT_TRUE(audio.isEffectPlaying(h3));

  audio.pauseMusic();  // effects keep going while the music is held
  audio.update(1.0f);
  // The two remaining effects are 1 s into a 2 s clip.
  EXPECT_EQ(audio.activeEffects(), 2);

  audio.stopAllEffects();
  EXPECT_EQ(audio.activeEffects(), 0);
  // Stopping the effects must not resume, stop or forget the paused music.
  EXPECT_TRUE(audio.isMusicPaused());
  EXPECT_EQ(audio.currentMusic(), music);
}

TEST(SilentAudio, NothingPlaysWithoutSamples) {
  SilentAudio audio;
  EXPECT_EQ(audio.playEffect(nullptr), 0);
  EXPECT_EQ(audio.playEffect(makeClip("empty", 0.0)), 0);
  auto broken = makeClip("no channels", 0.5);
  // The clip has samples, but with no channels they form no frames, so it is refused like an empty
  // one.
  broken->channels = 0;
  EXPECT_EQ(audio.playEffect(broken), 0);
  EXPECT_EQ(audio.activeEffects(), 0);
  // A refused play leaves no record, so the log lists real starts only.
  EXPECT_TRUE(audio.log().empty());
  EXPECT_FALSE(audio.isEffectPlaying(0));
}

TEST(SilentAudio, LogRecordsWhatStartedAndWhen) {
  SilentAudio audio;
  // Set before the first play, because a music record holds the music volume at the moment of its
  // start.
  audio.setMusicVolume(0.8f);
  audio.playMusic(makeClip("main", 10.0));
  audio.update(1.0f);
  audio.playEffect(makeClip("coin", 0.2), 0.5f);
  audio.update(0.5f);
  audio.playMusic(makeClip("star", 5.0));
  audio.pauseMusic();
  audio.resumeMusic();  // resuming is not a new start
  // The volume 3 is clamped before it is logged, so the record shows 1.
  audio.playEffect(makeClip("jump", 0.2), 3.f);

  const auto& log = audio.log();
  // Must hold before the loop, which uses the log's size to index the four expected rows.
  ASSERT_EQ(log.size(), 4u);
  // The times are sums of the steps before each start: 0, then 1.0, then 1.0 + 0.5 = 1.5 for the
  // last two. For an effect, the volume is the one passed to playEffect.
  const struct {
    SoundRecord::Kind kind;
    const char* name;
    double time;
    float volume;
  } expected[] = {
      {SoundRecord::Kind::Music, "main", 0.0, 0.8f},
      {SoundRecord::Kind::Effect, "coin", 1.0, 0.5f},
      {SoundRecord::Kind::Music, "star", 1.5, 0.8f},
      {SoundRecord::Kind::Effect, "jump", 1.5, 1.f},
  };
  for (size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log[i].kind, expected[i].kind);
    EXPECT_EQ(log[i].name, expected[i].name);
    EXPECT_NEAR(log[i].time, expected[i].time, 1e-9);
    EXPECT_FLOAT_EQ(log[i].volume, expected[i].volume);
  }
  audio.clearLog();
  EXPECT_TRUE(audio.log().empty());
  // The coin began at 1.0 and lasts 0.2 s, so it ended before 1.5; the jump is the one left.
  EXPECT_EQ(audio.activeEffects(), 1);  // clearing the log keeps the state (the coin is over)
  EXPECT_EQ(audio.currentMusic()->name, "star");
}

TEST(SilentAudio, VolumesAreClampedToTheUnitRange) {
  const float inf = std::numeric_limits<float>::infinity();
  // Infinities go to the nearest end of the range. NaN becomes 0: it fails ordered comparisons, so
  // a plain min and max check could let it through.
  const struct {
    float in;
    float out;
  } cases[] = {{0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f},  {-0.1f, 0.f},
               {1.5f, 1.f},  {inf, 1.f}, {-inf, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    SilentAudio audio;
    audio.setMasterVolume(c.in);
    EXPECT_EQ(audio.masterVolume(), c.out);
    audio.setMusicVolume(c.in);
    EXPECT_EQ(audio.musicVolume(), c.out);
    audio.playEffect(makeClip("fx", 0.1), c.in);
    ASSERT_EQ(audio.log().size(), 1u);
    // An effect's volume is read back from its log record. The same rule has to hold here, in both
    // setters and in clampVolume.
    EXPECT_EQ(audio.log()[0].volume, c.out);
    EXPECT_EQ(clampVolume(c.in), c.out);
  }
}

TEST(SilentAudio, MuteSwitchLeavesOwnVolumesAlone) {
  SilentAudio audio;
  EXPECT_EQ(audio.masterVolume(), 1.f);
  EXPECT_EQ(audio.musicVolume(), 1.f);
  audio.setMusicVolume(0.4f);
  // Muting sets the master volume to 0 and leaves the music volume stored apart from it. That way
  // 0.4 is still there when the master goes back to 1.
  audio.setMasterVolume(0.f);
  EXPECT_EQ(audio.musicVolume(), 0.4f);
  audio.setMasterVolume(1.f);
  EXPECT_EQ(audio.masterVolume(), 1.f);
  EXPECT_EQ(audio.musicVolume(), 0.4f);
}

}  // namespace
}  // namespace hq
