// The music manager's channel rules: area requests, the star music's hand-back, the boss override, muting;
// and how the music and the scenery follow the player through the event hook.
#include <gtest/gtest.h>

#include <memory>

#include "LiveScene.h"
#include "flow/GameMusicManager.h"
#include "level/GameBackground.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/World.h"
#include "registry/GameManager.h"

using namespace hq;

namespace {

// Makes a clip of constant samples in memory, so no sound file is needed. What matters is its
// length, which decides when an effect ends and when the star music hands back: 0.3 s is 0.3 times
// kSampleRate samples.
LazyClip clip(const char* name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(static_cast<size_t>(seconds * AudioClip::kSampleRate), 100);
  return LazyClip(AudioClipPtr(c));
}

struct MusicFixture : ::testing::Test {
  // The registry and the audio output are shared by the whole process, so both are replaced before
  // each test; SilentAudio tracks what plays without a sound device.
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    Audio::set(std::make_unique<SilentAudio>());
  }
  void TearDown() override { Audio::set(nullptr); }

  // Builds a manager with one clip per role for the given level. The world owns it, so the
  // reference is good until its object is destroyed. The 0.8 volume is what the muting test
  // expects back, and the star clip is the longest at 2 s.
  GameMusicManager& make(World& w, int level) {
    GameManager::Instance().CurrentLevel = level;
    GameObject& o = w.createObject("GameMusicManager");
    w.beginBatch();
    auto* src = o.addComponent<AudioSource>();
    src->music = true;
    src->loop = true;
    src->volume = 0.8f;
    auto* m = o.addComponent<GameMusicManager>();
    m->setClip(SoundId::MainMusic, clip("main", 1));
    m->setClip(SoundId::CastleMusic, clip("castle", 1));
    m->setClip(SoundId::UndergroundMusic, clip("underground", 1));
    m->setClip(SoundId::WaterMusic, clip("water", 1));
    m->setClip(SoundId::CloudsMusic, clip("clouds", 1));
    m->setClip(SoundId::BossMusic, clip("boss", 1));
    m->setClip(SoundId::StarMusic, clip("star", 2));
    m->setClip(SoundId::Coin, clip("coin", 0.3f));
    w.endBatch();
    return *m;
  }
  static std::string playing() {
    auto m = Audio::get().currentMusic();
    return m ? m->name : "";
  }
  // World and audio clock advance together, a sixtieth of a second at a time, so 0.5 s is 30
  // frames. Stepping just one of them would let sounds and the objects playing them drift apart.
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
  // Level 20 has the castle music as its own and 21, one further, has the main music again, which
  // checks both sides of the boundary.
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
  // The request made during the star is already reported as the area's clip although the star
  // music is still the one heard.
  EXPECT_EQ(m.GetAudioClip().get()->name, "underground");
  // Just longer than the 2 s star clip, so the hand-back must have happened by then.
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
  m.PlaySound(SoundId::Coin);
  EXPECT_EQ(Audio::get().activeEffects(), 1);
  m.MuteMusic(false);
  EXPECT_FLOAT_EQ(Audio::get().musicVolume(), 0.8f);
}

TEST_F(MusicFixture, EffectsOverlapAndTheirObjectsGoAway) {
  World w;
  GameMusicManager& m = make(w, 1);
  m.PlaySound(SoundId::Coin);
  m.PlaySound(SoundId::Coin);
  m.PlaySound(SoundId::Coin);
  EXPECT_EQ(Audio::get().activeEffects(), 3);
  EXPECT_EQ(w.findAllWithTag("").size(), 4u);  // the manager and three temporary sources
  // Longer than the 0.3 s clip, so the effects have ended and their temporary objects are removed
  // as well.
  run(w, 0.5f);
  EXPECT_EQ(Audio::get().activeEffects(), 0);
  EXPECT_EQ(w.find("Temporary AudioSource"), nullptr);
}

TEST_F(MusicFixture, TheHookReachesTheManagerOnlyWhileItsObjectLives) {
  World w;
  GameMusicManager& m = make(w, 1);
  // Taken after the manager exists, so it is included and its removal must lower the count by
  // exactly one.
  const size_t listening = GameEvents::Instance().listenerCount();
  GameEvents::Instance().sound(SoundId::Coin);
  EXPECT_EQ(Audio::get().activeEffects(), 1);
  GameEvents::Instance().starPower();
  EXPECT_EQ(playing(), "star");
  w.destroy(m.gameObject());
  // Lets the destruction take effect and the first coin sound run out; otherwise the zero expected
  // at the end could be spoiled by that leftover effect.
  run(w, 0.5f);
  EXPECT_EQ(GameEvents::Instance().listenerCount(), listening - 1);
  GameEvents::Instance().sound(SoundId::Coin);  // nobody left to play it, and nothing dangles
  EXPECT_EQ(Audio::get().activeEffects(), 0);
}

namespace {

std::string playingNow() {
  auto m = Audio::get().currentMusic();
  return m ? m->name : "";
}

}  // namespace

// The checkpoint under the player's start is taken at once, in the level with its own music and scenery.
TEST(MusicAndScenery, FollowThePlayerThroughTheBonusAreaAndBackToTheCheckpoint) {
  using namespace hq::test;
  LiveScene s(
      tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) + layer("checkpoint", obj(3, 15))));
  GameManager& gm = GameManager::Instance();
  PlayerController& pc = s.player();
  auto* bg = s.world().findObjectOfType<GameBackground>();
  ASSERT_NE(bg, nullptr);
  s.run(0.5);
  ASSERT_TRUE(gm.checkpointReached);
  // A copy of the level's own scenery, taken before any bonus area changes it; the later
  // comparisons rely on it.
  const GameBackground::Pair level = bg->GetSprites();
  EXPECT_EQ(playingNow(), "main");
  EXPECT_EQ(gm.checkpointBackground, level);

  struct Area {
    Enums::BonusLevelType type;
    const char* music;
    // Pointer to the background's member holding this area's scenery, read below through
    // (*bg).*a.look. The parentheses are not needed for precedence but make the object plain.
    GameBackground::Pair GameBackground::*look;
  };
  for (const Area& a : {Area{Enums::BonusLevelType::Water, "water", &GameBackground::bonus3},
                        Area{Enums::BonusLevelType::Clouds, "clouds", &GameBackground::bonus2},
                        Area{Enums::BonusLevelType::Underground, "underground", &GameBackground::bonus1}}) {
    SCOPED_TRACE(a.music);
    // The type has to be set before MoveToBonus, which chooses music and scenery from it.
    gm.BonusLevelType = a.type;
    pc.MoveToBonus();
    EXPECT_EQ(playingNow(), a.music);
    EXPECT_EQ(bg->GetSprites(), (*bg).*a.look);
    pc.ExitBonusBase(3, -6);
    EXPECT_EQ(playingNow(), "main");
    EXPECT_EQ(bg->GetSprites(), level);
  }

  // Dying in the bonus area and reviving puts back what the checkpoint saw.
  gm.BonusLevelType = Enums::BonusLevelType::Clouds;
  pc.MoveToBonus();
  pc.Die(false);
  s.run(0.2);
  ASSERT_TRUE(pc.isDead);
  // The revive is counted before Revive is called. Music and scenery must then return from the
  // clouds to what the checkpoint recorded, with no ExitBonusBase in between.
  ++gm.numberRevive;
  pc.Revive();
  EXPECT_EQ(playingNow(), "main");
  EXPECT_EQ(bg->GetSprites(), level);
}
