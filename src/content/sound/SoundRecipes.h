#pragma once
#include "platform/audio/AudioClip.h"

// The recipes behind the sound bank; each returns a finished clip without its name.
namespace hq::content::recipes {

AudioClip coin();
AudioClip diamond();
AudioClip jump();
AudioClip swim();
AudioClip stomp();
AudioClip enemyDie();
AudioClip shellBounce();
AudioClip bump();
AudioClip breakBlock();
AudioClip sprout();
AudioClip powerUp();
AudioClip powerDown();
AudioClip fireball();
AudioClip pipe();
AudioClip crumble();
AudioClip hurryUp();
AudioClip trampolineSquash();
AudioClip trampolineLaunch();
AudioClip balloon();
AudioClip die();
AudioClip flagpole();
AudioClip levelClear();
AudioClip highscore();
AudioClip click();
AudioClip button();
AudioClip stone();
AudioClip blockFall();
AudioClip explosion();
AudioClip fishJump();
AudioClip ghost();
AudioClip cannon();
AudioClip bossRoar();
AudioClip bossCrouch();
AudioClip bossLeap();
AudioClip bossLand();
AudioClip bossSwoop();
/// Boss `n`'s (1..8) own voice and the sound of its shot; later bosses sound bigger and meaner.
AudioClip bossVoice(int n);
AudioClip bossShot(int n);
template <int N>
AudioClip bossVoiceOf() {
  return bossVoice(N);
}
template <int N>
AudioClip bossShotOf() {
  return bossShot(N);
}

AudioClip overworldTrack();
AudioClip castleTrack();
AudioClip cloudsTrack();
AudioClip undergroundTrack();
AudioClip waterTrack();
AudioClip bossTrack();
AudioClip starTrack();
AudioClip menuTrack();

}  // namespace hq::content::recipes
