#pragma once
// Finds key input that carries the player from the start of a level to the flag alive, on the headless game.
#include <cstdint>
#include <string>
#include <vector>

namespace hq::levelbot {

/// Keys held during a stretch of frames, as bits.
enum KeyBits : unsigned { kRight = 1, kLeft = 2, kJump = 4, kFire = 8, kDown = 16 };

/// A short piece of play: up to two stretches of held keys. Every macro ends with jump let go, so the next
/// one can press it again.
struct Macro {
  const char* name;
  unsigned firstKeys;
  int firstFrames;
  unsigned thenKeys;
  int thenFrames;
  int frames() const { return firstFrames + thenFrames; }
};

/// The moves the search tries, cheapest-looking first.
const std::vector<Macro>& macros();

struct BotOptions {
  std::vector<std::string> maps;  ///< level files in level order
  int level = 1;
  std::uint64_t seed = 0;
  int jobs = 4;              ///< game processes run at once
  int depth = 2;             ///< macros looked ahead at each step
  double scoreWeight = 3.0;  ///< map units of progress that 50 points are worth
  double maxSeconds = 190;   ///< give up past this much game time (the countdown is 200 s)
  int maxBacktracks = 400;
  /// Steps in a row without getting further right before giving up: such a route is lost and would only
  /// burn the rest of the countdown.
  int stallSteps = 60;
  bool verbose = false;
  /// Rewards going into the level's bonus area.
  bool bonusAreas = true;
  /// Looks further ahead under blocks that still hold a reward (a slower search).
  bool blocks = false;
  /// The macros the search may use, by index into macros(); empty: all of them.
  std::vector<bool> allowed;
};

struct BotResult {
  bool finished = false;
  std::string why;            ///< why it gave up
  std::vector<int> plan;      ///< indices into macros()
  long long finishFrame = 0;  ///< frame on which the flag was touched
  int score = 0, coins = 0, maxScore = 0;
  int steps = 0, backtracks = 0;  ///< search effort
  bool boss = false;              ///< the level ends with a boss's death: finishFrame is the frame it fell
};

/// Searches until the flag is reached alive or the budget is spent.
BotResult solve(const BotOptions& options);

/// The plan as a `sim --input` script: "T down|up KEY" lines, key changes at the frames the bot made them.
/// With `letGoAt` at 0 or more every key is let go on that frame and nothing later is pressed.
std::string scriptFor(const std::vector<int>& plan, long long letGoAt = -1);

/// The first script time that lands on frame `frame` of a headless run.
std::string frameTime(long long frame);

}  // namespace hq::levelbot
