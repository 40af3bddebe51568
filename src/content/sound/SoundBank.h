#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

// Every sound of Hopquill, synthesised on first request and kept afterwards.
//
// Effects (sound):
//   coin           coin picked up, coin popped from a block
//   diamond        diamond picked up
//   jump           jump from the ground
//   swim           swim stroke under water
//   stomp          enemy stomped, shell kicked
//   enemy_die      enemy killed by a shot, a shell or the star
//   shell_bounce   kicked shell turning at a wall
//   bump           head hits a bonus or breakable block
//   break          brick smashed
//   sprout         mushroom or flower rising out of a block
//   powerup        player grows
//   powerdown      player loses a power level
//   fireball       player shoots
//   pipe           player goes down a pipe
//   crumble        collapsing block shows its next frame
//   hurryup        countdown reached the last 25 seconds
//   trampoline1    trampoline squashed (first phase of a bounce)
//   trampoline2    trampoline launches the player (second phase)
//   balloon        balloon bonus rises / balloon ride starts
//   die            player dies
//   flagpole       finish flag reached, flag slides down
//   levelclear     level cleared (after the flag, or a boss defeated)
//   highscore      new best score on the finish panel
//   click          each step of the level-bonus roulette pointer
//   button         menu button pressed
//   stone          falling stone enemy dropped
//   block_fall     falling block lands
//   explosion      sea bomb blows up
//   fish_jump      flying fish leaps out of the water
//   ghost          ghost starts its attack
//   cannon         cannon ball fired
//   boss_roar      a boss's own voice: fight start, landing after a leap
//   boss_crouch    leaping boss crouches
//   boss_leap      leaping boss jumps
//   boss_land      leaping boss lands
//   boss_swoop     swooping boss dives
//   boss<n>_voice  boss n's (1..8) own voice: its fight begins, it lands after a leap
//   boss<n>_shot   boss n's shot leaves it
//
// Music (music), each a seamless loop:
//   main           overworld levels
//   castle         castle levels (every tenth level)
//   clouds         clouds bonus area
//   underground    underground bonus area
//   water          water bonus area
//   boss           boss fight
//   star           star power-up; its length is how long the star lasts
//   menu           main menu and level selection
namespace hq::content {

/// The named effect, generated on first request and cached; nullptr for an unknown name.
AudioClipPtr sound(std::string_view name);
/// The named music track (a seamless loop), generated on first request and cached; nullptr if unknown.
AudioClipPtr music(std::string_view name);
/// Every effect name, in table order.
std::vector<std::string> soundNames();
/// Every music track name, in table order.
std::vector<std::string> musicNames();
/// The named effect with its length known at once (recorded when the game was built) and its samples taken
/// from sound() only when a backend first needs them, so a silent run never synthesises; cached; nullptr for
/// an unknown name.
AudioClipPtr lazySound(std::string_view name);
/// The named music track as lazySound() gives effects; nullptr if unknown.
AudioClipPtr lazyMusic(std::string_view name);
/// A freshly generated effect, bypassing the cache; nullptr for an unknown name.
AudioClipPtr generateSound(std::string_view name);
/// A freshly generated music track, bypassing the cache; nullptr for an unknown name.
AudioClipPtr generateMusic(std::string_view name);

}  // namespace hq::content
