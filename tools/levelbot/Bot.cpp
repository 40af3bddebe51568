#include "Bot.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

#include "enemies/EnemyControllerBase.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "player/PlayerController.h"
#include "registry/Enums.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"
#include "world/Block_Bonus.h"
#include "world/DestroyBlock.h"

namespace hq::levelbot {
namespace {

constexpr int kMaxPath = 8;
constexpr double kDead = -1e18;
// A path that reaches the flag beats every path that does not; among them the higher score wins.
constexpr double kFinishBonus = 1e9;
// Alive when the look-ahead ends but dead soon after with the keys left as they are: a last resort.
constexpr double kDoomPenalty = 1e6;
constexpr int kSettleFrames = 30;
constexpr double kPointsPerCoinWorth = 50;
constexpr double kFrameRate = LevelSession::kFramesPerSecond;
constexpr long long kMillis = 1000;
// Getting less than this much further right does not count as progress.
constexpr double kProgressStep = 0.5;
// Near the pole the search looks one macro further: the pole pays by the height it is grabbed at, and the
// best grab starts a few jumps early.
constexpr float kPoleReach = 30;
// Under a block that still holds something the search also looks one macro further: standing still to
// hit it from below never pays within two macros against running on, and one leap covers 11 units.
constexpr double kBlockBehind = 2, kBlockAhead = 12;
// A life taken from a boss is worth this much progress; keeping the power-up a little less, so a hit that
// costs it is avoided where the look-ahead sees one.
constexpr double kBossLifeWorth = 40;
// The fire power wins boss fights and doubles what an enemy pays (a shot one counts twice): worth more than
// anything short of a boss's life, and half of it already when a power-up has been knocked out of its block.
constexpr double kPowerWorth = 100;
constexpr double kPowerUpPull = 3;
// After a boss falls the hall stays live until the result is stored: the bot lets go of the keys and
// watches this long that the player lives to see it.
constexpr int kAfterBossFrames = 5 * 60;
constexpr int kBossKinds = 8;
// Going into a bonus area at all is worth this much: the look-ahead ends at the bottom of the pipe, before
// the coins down there come into view.
constexpr double kBonusVisitWorth = 40;
// A balloon out of its block is the way into the clouds, but catching it takes a wait and a climb that the
// look-ahead cannot see paying off: the search is drawn to it, and riding it is worth the whole pull.
constexpr double kBalloonWorth = 60;
constexpr double kBalloonPull = 3;
// Of two paths that end as well off, the quicker wins: without it, waiting first and then taking the way out
// of a bonus area ties with taking it now, and the bot waits there for good.
constexpr double kFrameCost = 0.001;
// Coming back out of the bonus area is worth this much progress over standing at its way out.
constexpr double kComingOutWorth = 5;

struct KeyName {
  unsigned bit;
  Key key;
  const char* name;
};
constexpr KeyName kKeys[] = {{kRight, Key::Right, "right"},
                             {kLeft, Key::Left, "left"},
                             {kJump, Key::Space, "jump"},
                             {kFire, Key::Z, "fire"},
                             {kDown, Key::Down, "down"}};

struct Probe {
  double x = 0;
  double way = 0;        ///< progress along the level: x, with the bonus area folded into the stretch it skips
  bool visited = false;  ///< has been into the bonus area
  bool dead = false;
  bool finished = false;
  int score = 0;
  int coins = 0;
  int lifes = 0;                ///< the player's: 1 small, 2 or 3 powered up
  int bossLives = 0;            ///< left on every boss of the level together
  bool bossFight = false;       ///< a boss has woken
  double powerUpDistance = -1;  ///< to a mushroom or flower out of its block and not yet taken; -1: none
  double balloonDistance = -1;  ///< to a balloon out of its block, not yet ridden; -1: none
  bool riding = false;          ///< on the way into the bonus area (the balloon ride, the pipe)
  double bossX = 0;             ///< where the first boss still standing is
};

/// What a branch of the search found; copied through a pipe as raw bytes, so plain data only.
struct Outcome {
  double value = kDead;
  bool finished = false;
  int len = 0;
  int path[kMaxPath] = {};
  long long finishFrame = 0;
  int score = 0, coins = 0, maxScore = 0;
  double startX = 0;  ///< where the player stood when the step began
  int startBossLives = 0;
  int startLifes = 0;
  bool boss = false;  ///< the level ends with a boss's death, not at a flag
};

/// The bot's hands on the keyboard of one session.
class Hands {
 public:
  explicit Hands(LevelSession& s) : s_(s) {
    for (int k = 1; k <= kBossKinds; ++k)
      for (GameObject* o : s.withTemplate("boss " + std::to_string(k)))
        if (const auto* e = o->getComponent<EnemyControllerBase>()) bosses_.push_back(e);
    for (const char* t : {"bonus block", "hidden block"})
      for (GameObject* o : s.withTemplate(t))
        if (const auto* b = o->getComponent<Block_Bonus>()) {
          bonusBlocks_.push_back(b);
          if (b->type == Enums::BonusType::Baloon) balloonBlocks_.push_back(b);
        }
    for (GameObject* o : s.withTemplate("breakable block"))
      if (const auto* b = o->getComponent<DestroyBlock>(); b && b->hasBonus) bricks_.push_back(b);
    // The middle of the way out's trigger: standing there, he is surely on it.
    for (const char* t : {"bonus exit", "clouds exit"})
      if (GameObject* o = s.firstWithTemplate(t)) {
        const auto* box = o->getComponent<BoxCollider2D>();
        doorX_ = o->transform().position().x + (box ? box->offset().x : 0);
      }
  }

  /// A block that can still be hit for its reward stands just behind or a few steps ahead of `x`.
  bool rewardNear(double x) const {
    auto near = [&](const Behaviour& b) {
      const double d = b.transform().position().x - x;
      return d > -kBlockBehind && d < kBlockAhead;
    };
    for (const Block_Bonus* b : bonusBlocks_)
      if (b->active && near(*b)) return true;
    for (const DestroyBlock* b : bricks_)
      if (b->active && b->canCoin && near(*b)) return true;
    return false;
  }

  bool bossLevel() const { return !bosses_.empty(); }

  bool balloonLevel() const { return !balloonBlocks_.empty(); }

  /// A balloon can only be out once its block has been hit; until then the walk over every object each
  /// frame is spared.
  bool balloonOut() const {
    return std::any_of(balloonBlocks_.begin(), balloonBlocks_.end(), [](const Block_Bonus* b) { return !b->active; });
  }

  double balloonWorth(const Probe& p) const {
    if (!balloonLevel()) return 0;
    if (p.riding || p.visited) return kBalloonWorth;
    if (p.balloonDistance < 0) return 0;
    return std::max(0.0, kBalloonWorth - kBalloonPull * p.balloonDistance);
  }

  double powerWorth(const Probe& p) const {
    double w = kPowerWorth * std::min(p.lifes, 2);
    // Staying by a flower while it rises out of its block, until it can be taken.
    if (p.powerUpDistance >= 0 && p.lifes < 2) w += std::max(0.0, kPowerWorth / 2 - kPowerUpPull * p.powerUpDistance);
    return w;
  }

  /// In the bonus area, the way to its way out folded onto the stretch from where he left the main level to
  /// a little short of where he comes back out: going in costs nothing, coming out gains, and running on
  /// past the way out loses.
  double progress(double x) const {
    const GameManager& gm = GameManager::Instance();
    if (gm.bonusMapPosition <= 0 || gm.mapWidth <= gm.bonusMapPosition || x < gm.bonusMapPosition) return x;
    const bool clouds = gm.BonusLevelType == Enums::BonusLevelType::Clouds;
    const double back = (clouds ? gm.bonusCloudsSpawn.x : gm.bonusSpawnPosition.x) - kComingOutWorth;
    const double door = doorX_ > gm.bonusMapPosition ? doorX_ : gm.mapWidth;
    if (x > door) return back - (x - door);
    const double f = std::clamp((x - gm.bonusMapPosition) / (door - gm.bonusMapPosition), 0.0, 1.0);
    return leftAt_ + f * (back - leftAt_);
  }

  Probe probe() const {
    Probe p;
    const GameManager& gm = GameManager::Instance();
    p.score = gm.score;
    p.coins = gm.coins;
    const PlayerController* pc = gm.playerController.get();
    if (!pc) {
      p.dead = true;
      return p;
    }
    p.x = pc->transform().position().x;
    p.way = progress(p.x);
    p.visited = p.way != p.x || pc->exitedBonus;
    p.dead = pc->isDead;
    p.lifes = pc->lifes;
    p.finished = pc->levelFinished;
    for (const EnemyControllerBase* b : bosses_) {
      p.bossLives += std::max(0, b->lifes);
      if (b->Started() && !b->isDead() && !p.bossFight) {
        p.bossFight = true;
        p.bossX = b->transform().position().x;
      }
    }
    if (bossLevel() && p.bossLives == 0 && !p.dead) p.finished = true;
    p.riding = pc->isEnteringBonus;
    if (!p.riding && !p.visited && balloonOut())
      for (GameObject* o : s_.withTemplate("bonus baloon")) {
        const Vec3 d = o->transform().position() - pc->transform().position();
        const double dist = std::hypot(d.x, d.y);
        if (p.balloonDistance < 0 || dist < p.balloonDistance) p.balloonDistance = dist;
      }
    // Only looked for while there is no power to keep: the look is a walk over every object.
    for (const char* t : {"bonus flower", "bonus mushroom"})
      if (p.lifes < 2)
        for (GameObject* o : s_.withTemplate(t)) {
          const Vec3 d = o->transform().position() - pc->transform().position();
          const double dist = std::hypot(d.x, d.y);
          if (p.powerUpDistance < 0 || dist < p.powerUpDistance) p.powerUpDistance = dist;
        }
    return p;
  }

  void set(unsigned keys) {
    for (const KeyName& k : kKeys) {
      const bool want = (keys & k.bit) != 0, have = (held_ & k.bit) != 0;
      if (want && !have) s_.hold(k.key);
      if (!want && have) s_.let(k.key);
    }
    held_ = keys;
  }

  /// Runs frames with the keys as they are; stops on death or at the flag.
  Probe run(int frames) {
    Probe p = probe();
    for (int i = 0; i < frames && !p.dead && !p.finished; ++i) {
      if (p.way == p.x) leftAt_ = p.x;
      s_.frame();
      p = probe();
      if (p.finished) {
        finishFrame_ = s_.frames();
        if (bossLevel()) p.dead = !outlivesTheBoss();
      }
    }
    return p;
  }

  Probe play(const Macro& m) {
    set(m.firstKeys);
    Probe p = run(m.firstFrames);
    if (p.dead || p.finished) return p;
    set(m.thenKeys);
    return run(m.thenFrames);
  }

  long long finishFrame() const { return finishFrame_; }
  LevelSession& session() { return s_; }

 private:
  /// Hands off the keys until the hall closes; false when something still kills the player meanwhile.
  bool outlivesTheBoss() {
    set(0);
    for (int i = 0; i < kAfterBossFrames; ++i) {
      s_.frame();
      const PlayerController* pc = GameManager::Instance().playerController.get();
      if (!pc || pc->isDead) return false;
    }
    return true;
  }

  std::vector<const EnemyControllerBase*> bosses_;
  std::vector<const Block_Bonus*> bonusBlocks_;
  std::vector<const DestroyBlock*> bricks_;
  std::vector<const Block_Bonus*> balloonBlocks_;  // the blocks that hold the balloon to the clouds
  double leftAt_ = 0;                              // the last x seen in the main level
  double doorX_ = 0;                               // the bonus area's way out
  LevelSession& s_;
  unsigned held_ = 0;
  long long finishFrame_ = 0;
};

/// Runs `work(i)` for every i below `n` in forked copies of this process, `parallel` at a time.
std::vector<Outcome> forkEach(int n, int parallel, const std::function<Outcome(int)>& work) {
  std::vector<Outcome> out(static_cast<size_t>(n));
  std::map<pid_t, std::pair<int, int>> running;  // pid: index, read end
  auto reapOne = [&] {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    auto it = running.find(pid);
    if (it == running.end()) return;
    const auto [index, fd] = it->second;
    Outcome o;
    // A copy that crashed wrote nothing: that branch counts as a death.
    if (::read(fd, &o, sizeof o) == static_cast<ssize_t>(sizeof o)) out[static_cast<size_t>(index)] = o;
    ::close(fd);
    running.erase(it);
  };
  for (int i = 0; i < n; ++i) {
    while (static_cast<int>(running.size()) >= parallel) reapOne();
    int fds[2];
    if (::pipe(fds) != 0) continue;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      const Outcome o = work(i);
      const ssize_t wrote = ::write(fds[1], &o, sizeof o);
      ::_exit(wrote == static_cast<ssize_t>(sizeof o) ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      continue;
    }
    running[pid] = {i, fds[0]};
  }
  while (!running.empty()) reapOne();
  return out;
}

struct Search {
  Hands& hands;
  const BotOptions& options;

  double worth(const Probe& p) const {
    // In the fight, getting past the boss means nothing; staying close to him finds the stomps. Up to the
    // boss this is the same as x, so waking him costs nothing.
    const double way = p.bossFight ? p.bossX - std::abs(p.x - p.bossX) : p.way;
    return way + options.scoreWeight * p.score / kPointsPerCoinWorth - kBossLifeWorth * p.bossLives +
           hands.powerWorth(p) + (options.bonusAreas ? hands.balloonWorth(p) + (p.visited ? kBonusVisitWorth : 0) : 0);
  }

  Outcome branch(int action, int depth) {
    Probe p = hands.play(macros()[static_cast<size_t>(action)]);
    Outcome o;
    if (p.dead) return o;
    if (p.finished) {
      o.finished = true;
      o.finishFrame = hands.finishFrame();
      o.value = kFinishBonus + worth(p) - static_cast<double>(o.finishFrame) / kFrameRate;
    } else if (depth > 1) {
      o = best(depth - 1, 1, {});
      if (o.value == kDead) return o;
      std::copy_backward(o.path, o.path + o.len, o.path + o.len + 1);
      o.path[0] = action;
      o.len++;
      return o;
    } else {
      o.value = worth(p) - kFrameCost * static_cast<double>(hands.session().frames());
      if (hands.run(kSettleFrames).dead) o.value -= kDoomPenalty;
    }
    o.len = 1;
    o.path[0] = action;
    o.score = p.score;
    o.coins = p.coins;
    return o;
  }

  /// The best path of `depth` macros from here, never starting with a banned macro.
  Outcome best(int depth, int parallel, const std::vector<bool>& banned) {
    std::vector<int> tried;
    for (int a = 0; a < static_cast<int>(macros().size()); ++a) {
      const auto i = static_cast<size_t>(a);
      const bool out = (i < banned.size() && banned[i]) || (i < options.allowed.size() && !options.allowed[i]);
      if (!out) tried.push_back(a);
    }
    auto all = forkEach(static_cast<int>(tried.size()), parallel,
                        [&](int i) { return branch(tried[static_cast<size_t>(i)], depth); });
    Outcome top;
    for (const Outcome& o : all)
      if (o.value > top.value) top = o;
    return top;
  }
};

/// One step of the search in a fresh copy: boots the level, replays the plan, looks ahead.
Outcome step(const BotOptions& options, const std::vector<int>& plan, const std::vector<bool>& banned) {
  auto all = forkEach(1, 1, [&](int) {
    SessionOptions so;
    so.maps = options.maps;
    so.level = options.level;
    so.engine.seed = options.seed;
    LevelSession session(so);
    Outcome o;
    if (!session.loadLevel().empty()) return o;
    session.startPlay();
    Hands hands(session);
    for (int a : plan) {
      const Probe p = hands.play(macros()[static_cast<size_t>(a)]);
      if (p.dead || p.finished) return o;
    }
    Search search{hands, options};
    const GameObject* pole = session.firstWithTemplate("level finish");
    const Probe here = hands.probe();
    // The bonus area lies past the pole's x: in there the pole is not near.
    const bool inBonus = here.way != here.x;
    const bool nearPole = pole && !inBonus && pole->transform().position().x - here.x < kPoleReach;
    const bool closer = nearPole || (options.blocks && hands.rewardNear(here.x));
    o = search.best(options.depth + (closer ? 1 : 0), options.jobs, banned);
    o.maxScore = GameManager::Instance().maxScore;
    o.startX = here.way;
    o.startBossLives = here.bossLives;
    o.startLifes = here.lifes;
    o.boss = hands.bossLevel();
    return o;
  });
  return all.front();
}

long long planFrames(const std::vector<int>& plan) {
  long long f = 0;
  for (int a : plan) f += macros()[static_cast<size_t>(a)].frames();
  return f;
}

}  // namespace

const std::vector<Macro>& macros() {
  // Frame counts: a walk covers about a sixth of a unit a frame; a held jump keeps rising for about 24 frames.
  static const std::vector<Macro> kMacros = {
      {"run", kRight, 15, kRight, 0},
      {"sprint", kRight | kFire, 15, kRight, 0},
      {"hop", kRight | kJump, 4, kRight, 14},
      {"jump", kRight | kJump, 12, kRight, 16},
      {"leap", kRight | kJump, 24, kRight, 16},
      {"sprint-leap", kRight | kFire | kJump, 24, kRight | kFire, 16},
      {"leap-short", kRight | kJump, 24, 0, 16},
      {"up", kJump, 24, 0, 16},
      // A short hop on the spot: a coin brick pays for every hit in its first seconds.
      {"bump", kJump, 4, 0, 14},
      {"wait", 0, 15, 0, 0},
      {"back", kLeft, 15, kLeft, 0},
      {"back-leap", kLeft | kJump, 24, kLeft, 16},
      // A tap of the fire key: one shot each, facing as the player does (a short step back turns him).
      {"shoot", kFire, 3, 0, 9},
      {"shoot-back", kLeft, 3, kLeft | kFire, 9},
      // Down a pipe: stand still first, then crouch through the ride down.
      {"duck", 0, 12, kDown, 100},
      // A short step either way: a block pays only to a head right under it, and the long moves rarely
      // stop there.
      {"step", kRight, 4, 0, 6},
      {"step-back", kLeft, 4, 0, 6},
  };
  return kMacros;
}

std::string frameTime(long long frame) {
  // Any time in (frame - 1, frame] / 60 lands on that frame; three decimals rounded down always do.
  const auto ms = static_cast<long long>(std::floor(static_cast<double>(frame * kMillis) / kFrameRate));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%03lld", ms / kMillis, ms % kMillis);
  return buf;
}

std::string scriptFor(const std::vector<int>& plan, long long letGoAt) {
  std::string out;
  unsigned held = 0;
  long long frame = 0;
  auto set = [&](unsigned keys) {
    for (const KeyName& k : kKeys) {
      const bool want = (keys & k.bit) != 0, have = (held & k.bit) != 0;
      if (want != have) out += frameTime(frame) + (want ? " down " : " up ") + k.name + "\n";
    }
    held = keys;
  };
  const bool cut = letGoAt >= 0;
  for (int a : plan) {
    const Macro& m = macros()[static_cast<size_t>(a)];
    out += "# " + std::string(m.name) + "\n";
    if (cut && frame >= letGoAt) break;
    set(m.firstKeys);
    frame += m.firstFrames;
    if (cut && frame >= letGoAt) break;
    set(m.thenKeys);
    frame += m.thenFrames;
  }
  if (cut) {
    out += "# let go\n";
    frame = letGoAt;
    set(0);
  }
  return out;
}

BotResult solve(const BotOptions& options) {
  BotResult r;
  const size_t n = macros().size();
  std::vector<std::vector<bool>> banned(1, std::vector<bool>(n));
  double furthest = -std::numeric_limits<double>::infinity();
  int fewestBossLives = std::numeric_limits<int>::max();
  int stalled = 0;
  for (;;) {
    const auto began = std::chrono::steady_clock::now();
    const Outcome o = step(options, r.plan, banned[r.plan.size()]);
    ++r.steps;
    r.maxScore = o.maxScore > 0 ? o.maxScore : r.maxScore;
    r.boss = o.boss;
    if (o.finished) {
      r.plan.insert(r.plan.end(), o.path, o.path + o.len);
      r.finished = true;
      r.finishFrame = o.finishFrame;
      r.score = o.score;
      r.coins = o.coins;
      return r;
    }
    if (static_cast<double>(planFrames(r.plan)) > options.maxSeconds * kFrameRate) {
      r.why = "out of time";
      return r;
    }
    // In a boss hall a life taken counts as getting further.
    if (o.startX > furthest + kProgressStep || o.startBossLives < fewestBossLives) {
      furthest = std::max(furthest, o.startX);
      fewestBossLives = std::min(fewestBossLives, o.startBossLives);
      stalled = 0;
    } else if (++stalled > options.stallSteps) {
      r.why = "no progress";
      return r;
    }
    if (o.value == kDead) {
      if (r.plan.empty() || ++r.backtracks > options.maxBacktracks) {
        r.why = "every move dies";
        return r;
      }
      const int last = r.plan.back();
      r.plan.pop_back();
      banned.resize(r.plan.size() + 1);
      banned.back()[static_cast<size_t>(last)] = true;
      continue;
    }
    r.plan.push_back(o.path[0]);
    banned.resize(r.plan.size() + 1);
    banned.back().assign(n, false);
    if (options.verbose)
      std::fprintf(stderr, "levelbot: step %d at x %.1f, lives %d, boss lives %d: %s (%.0f), %.2f s\n", r.steps,
                   o.startX, o.startLifes, o.startBossLives, macros()[static_cast<size_t>(o.path[0])].name, o.value,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
}

}  // namespace hq::levelbot
