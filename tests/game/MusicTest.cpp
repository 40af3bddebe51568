// The music manager's channel rules: area requests, the star music's hand-back, the boss override, muting.
#include <gtest/gtest.h>

#include <memory>

#include "flow/GameMusicManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/World.h"
#include "registry/GameManager.h"

using namespace hq;

namespace {

LazyClip clip(const char* name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(static_cast<size_t>(seconds * AudioClip::kSampleRate), 100);
  return LazyClip(AudioClipPtr(c));
}

struct MusicFixture : ::testing::Test {
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    Audio::set(std::make_unique<SilentAudio>());
  }
  void TearDown() override { Audio::set(nullptr); }

  GameMusicManager& make(World& w, int level) {
    GameManager::Instance().CurrentLevel = level;
    GameObject& o = w.createObject("GameMusicManager");
    w.beginBatch();
    auto* src = o.addComponent<AudioSource>();
    src->music = true;
    src->loop = true;
    src->volume = 0.8f;
    auto* m = o.addComponent<GameMusicManager>();
    m->MainMusic = clip("main", 1);
    m->CastleMusic = clip("castle", 1);
    m->UndergroundMusic = clip("underground", 1);
    m->WaterMusic = clip("water", 1);
    m->CloudsMusic = clip("clouds", 1);
    m->BossMusic = clip("boss", 1);
    m->StarMusic = clip("star", 2);
    m->coinClip = clip("coin", 0.3f);
    w.endBatch();
    return *m;
  }
  static std::string playing() {
    auto m = Audio::get().currentMusic();
    return m ? m->name : "";
  }
  static void run(World& w, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      w.frame(1 / 60.f);
      Audio::get().update(1 / 60.f);
    }
  }
};

}  // namespace

TEST_F(MusicFixture, CastleLevelsUseTheCastleMusicAsTheirOwn) {
  World w;
  GameMusicManager& m = make(w, 20);
  m.PlayUndergroundMusic();
  EXPECT_EQ(playing(), "underground");
  m.PlayMainClip();  // leaving the bonus area
  EXPECT_EQ(playing(), "castle");
  World w2;
  GameMusicManager& m2 = make(w2, 21);
  m2.PlayMainClip();
  EXPECT_EQ(playing(), "main");
}

TEST_F(MusicFixture, StarMusicKeepsAreaRequestsForLaterAndOnlyTheBossInterrupts) {
  World w;
  GameMusicManager& m = make(w, 1);
  m.PlayMainMusic();
  m.PlayStarMusic();
  EXPECT_EQ(playing(), "star");
  EXPECT_TRUE(m.starMusicOn());
  m.PlayUndergroundMusic();  // entering a pipe during the star
  EXPECT_EQ(playing(), "star");
  EXPECT_EQ(m.GetAudioClip().get()->name, "underground");
  run(w, 2.1f);  // the star music's length
  EXPECT_EQ(playing(), "underground");
  m.PlayStarMusic();
  m.PlayBossMusic();
  EXPECT_EQ(playing(), "boss");
}

TEST_F(MusicFixture, MutingRemembersTheFirstVolumeAndEffectsIgnoreIt) {
  World w;
  GameMusicManager& m = make(w, 1);
  m.PlayMainMusic();
  m.MuteMusic(true);
  m.MuteMusic(true);  // must not overwrite the remembered volume with 0
  EXPECT_FLOAT_EQ(Audio::get().musicVolume(), 0);
  m.PlayCoinSound();
  EXPECT_EQ(Audio::get().activeEffects(), 1);
  m.MuteMusic(false);
  EXPECT_FLOAT_EQ(Audio::get().musicVolume(), 0.8f);
}

TEST_F(MusicFixture, EffectsOverlapAndTheirObjectsGoAway) {
  World w;
  GameMusicManager& m = make(w, 1);
  m.PlayCoinSound();
  m.PlayCoinSound();
  m.PlayCoinSound();
  EXPECT_EQ(Audio::get().activeEffects(), 3);
  EXPECT_EQ(w.findAllWithTag("").size(), 4u);  // the manager and three temporary sources
  run(w, 0.5f);
  EXPECT_EQ(Audio::get().activeEffects(), 0);
  EXPECT_EQ(w.find("Temporary AudioSource"), nullptr);
}
