#pragma once
#include "platform/core/Math.h"

namespace hq {

/// The player's rule numbers in one place. Lengths are world units (a tile is 1), speeds units per
/// second, times seconds of scaled game time unless a line says otherwise. The values were found by
/// playing: change one and the level routes and replays change with it.
struct PlayerTuning {
  // ---- walking and running
  float walkSpeed = 11;         // units/s, the normal pace
  float runSpeed = 18;          // units/s while fire is held
  float swimSpeedStanding = 5;  // units/s under water with the feet on something
  float swimSpeed = 8;          // units/s under water with nothing underfoot
  float frameTimeSlow = 0.15f;  // s per swim-stroke frame; also the pace recorded while walking
  float frameTimeFast = 0.05f;  // s: the pace recorded while running (the walk cycle keeps walkFrameTime)
  float walkFrameTime = 0.1f;   // s per walk frame
  float idleFrameTime = 0.2f;   // s per standing frame

  // ---- jumping
  float jumpSpeed = 22;        // units/s upward at take-off and while the jump is held
  float swimStrokeSpeed = 17;  // units/s upward per stroke under water
  float jumpHoldStep = 0.01f;  // s between the checks that keep a held jump rising
  float jumpHoldRise = 5.1f;   // units above the take-off where holding stops helping
  float jumpHoldMinSpeed = 3;  // units/s: slower than this the jump is past its top
  float fallBoost = 1.5f;      // units/s added downward every physics step of a fall
  float airDrag = 3;           // linear drag while rising or standing
  float edgeHopSpeed = 3.8f;   // units/s upward when running off an edge
  Vec2 bubbleOffset{1, 1.4f};  // units: a swim stroke's bubble, ahead of and above the feet

  // ---- size and looks
  Vec3 bigScale{1.1f, 1.1f, 1};   // the body's scale
  int growFlickers = 5;           // colour flips of the growth flicker
  float growFlickerTime = 0.06f;  // s per colour flip
  Color starTint{1, 0, 1, 1};     // the star's flashing colour, against white
  float starFlashTime = 0.15f;    // s per star flash
  float hitBlinkHalf = 0.05f;     // s hidden, then the same shown, per blink after a hit

  // ---- lives
  int startLives = 1;    // lives at the start: no power-up
  int poweredLives = 2;  // lives from which the fire power comes with them
  int maxLives = 3;

  // ---- shooting
  int shotPrice = 30;              // coins a shot costs without the fire power
  Vec2 muzzleOffset{0.71f, 1.4f};  // units from the feet to where a fireball starts
  float shotFrameTime = 0.16f;     // s the shot frame shows

  // ---- death
  float dieHoldTime = 0.8f;    // s frozen on the die frame before the knock
  Vec2 dieKnock{30, 40};       // impulse: backward from the facing, and up
  float dieKnockFallTime = 2;  // s of the knocked fall before the death ending
  float dieDropTime = 1.5f;    // s before the ending after falling out of the level
  float dieFlashHalf = 0.08f;  // s of each half of the hurt flash
  int dieFlashes = 5;          // hurt flashes at the start of a death
  Color dieTint{1, 0.35f, 0.35f, 1};
  float diePeek = 1.6f;  // units of a player who fell out of the view still shown over its bottom edge

  // ---- the level clock
  int levelTime = 400;             // clock ticks a level starts with
  float groundSettleLift = 0.05f;  // units above the feet the downward probe for the ground starts
  float groundSettleReach = 2.f;   // units below the feet the spawn may sit and still be set down
  int reviveTime = 200;            // clock ticks after a revive with the clock run out
  float clockTick = 0.5f;          // s per clock tick

  // ---- pipes and bonus areas
  float pipeDepth = 4;                   // units the player sinks into a pipe
  float pipeTime = 1.5f;                 // s to sink in, or to rise out
  float pipeRiseClearance = 0.04f;       // units above the exit point where the rise out ends
  int hiddenDrawOrder = -1000;           // draw order while inside a pipe: behind everything
  int drawOrder = 1;                     // the normal draw order
  float bonusLeftMargin = 2;             // units past the bonus area's left edge the camera may not go
  Vec2 balloonHangSmall{-0.9f, -2.48f};  // units from the balloon to the player's feet, small
  Vec2 balloonHangBig{-1.16f, -2.8f};    // and powered up
  float balloonRise = 14;                // units the balloon carries the player up
  float balloonRiseTime = 2;             // s

  // ---- the finish
  float poleGrabOffset = 1;      // units left of the pole's middle where the player hangs
  float poleGrabMaxY = 3.25f;    // the highest the player grabs the pole
  float poleSlideTime = 1.017f;  // s down the pole
  float flagDrop = 8.75f;        // units the flag comes down
  float flagDropTime = 2;        // s
  float castleWalk = 14.6f;      // units from the pole to the castle door
  float castleWalkTime = 2;      // s
  float castleFadeTime = 1;      // s to fade out at the door
  float flagHeightBase = 7;      // units below the flag's root where the grab height counts from
  float bonusTextSize = 0.9f;    // the floating bonus figure over the pole
  int bonusTextOutline = 2;
  float bonusTextStart = 3;        // units above the grab point where the figure appears
  float bonusTextRise = 7;         // units above the grab point where it stops
  float bonusTextRiseTime = 1;     // s
  float bonusTextFadeDelay = 1;    // s before it fades
  float bonusTextFadeTime = 0.3f;  // s
  float countUpDelay = 0.2f;       // real s before the finish score counts up
  float countUpStep = 0.05f;       // real s per count-up step
  int countUpSteps = 40;           // steps the score counts up in
};

/// The rules the game plays by.
inline constexpr PlayerTuning kPlayerTuning{};

}  // namespace hq
