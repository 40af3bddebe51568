// levelbot: searches key input that finishes a level alive on the headless game and writes it as a `sim --input`
// script plus a record of what the run scored.
//   levelbot --level N [--out DIR]            a shipped level
//   levelbot --map FILE [--level N] [--out DIR]
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Bot.h"
#include "level/MapLoader.h"
#include "platform/app/Json.h"
#include "player/PlayerController.h"
#include "session/LevelSession.h"
#include "sim/SimRunner.h"

namespace {

// Seconds of play after the flag (the pole, the walk to the castle and the fade) or after a boss's fall (the
// pause before the hall closes) until the result is stored.
constexpr double kAfterFlagSeconds = 10;
// A quick route and a greedy one: on level 01 these two gave the best of the weights tried.
constexpr double kQuickWeight = 3, kGreedyWeight = 15;
constexpr double kMillis = 1000;

bool write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string baseName(const std::string& map, int level) {
  if (!map.empty()) return std::filesystem::path(map).stem().string();
  char name[32];
  std::snprintf(name, sizeof name, "level%02d", level);
  return name;
}

/// Plays the written script through `sim` exactly as a user would and returns its final state.
std::optional<hq::Json> replay(const std::string& map, int level, const std::string& script, double seconds) {
  hq::sim::SimOptions o;
  o.mapFile = map;
  o.level = map.empty() ? level : (level > 1 ? level : 0);
  o.inputFile = script;
  o.seconds = seconds;
  const hq::sim::Outcome out = hq::sim::runSim(o);
  if (out.exitCode != 0) {
    std::fprintf(stderr, "levelbot: %s", out.err.c_str());
    return std::nullopt;
  }
  return hq::parseJson(out.out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Finds key input that finishes a level alive and writes it as a sim input script"};
  hq::levelbot::BotOptions opt;
  std::string map, outDir = ".";
  int level = 0;
  app.add_option("--level", level, "level number (a shipped level, or the number --map plays as)");
  app.add_option("--map", map, "a map file to play instead of a shipped level");
  app.add_option("--out", outDir, "folder for NAME.txt (the script) and NAME.json (the record)");
  app.add_option("--jobs", opt.jobs, "game copies run at once")->check(CLI::Range(1, 64));
  app.add_option("--depth", opt.depth, "macros looked ahead at each step")->check(CLI::Range(1, 4));
  std::vector<double> weights = {kQuickWeight, kGreedyWeight};
  app.add_option("--score-weights", weights,
                 "map units of progress 50 points are worth; one search per value, the best score is kept");
  app.add_option("--seed", opt.seed, "the game's random seed");
  app.add_flag("--verbose", opt.verbose, "print every step");
  bool skipBonus = false;
  app.add_flag("--skip-bonus-areas", skipBonus, "never reward a trip into the bonus area (a quicker search)");
  app.add_flag("--blocks", opt.blocks, "look one move further under blocks that still hold a reward (slower)");
  std::vector<std::string> moves;
  app.add_option("--moves", moves,
                 "only these moves (names as the script's comments give them), e.g. a player "
                 "who never sprints")
      ->delimiter(',');
  CLI11_PARSE(app, argc, argv);
  if (!moves.empty()) {
    const auto& all = hq::levelbot::macros();
    opt.allowed.assign(all.size(), false);
    for (const std::string& m : moves) {
      auto it = std::find_if(all.begin(), all.end(), [&](const hq::levelbot::Macro& x) { return m == x.name; });
      if (it == all.end()) {
        std::fprintf(stderr, "levelbot: no move called \"%s\"\n", m.c_str());
        return 2;
      }
      opt.allowed[static_cast<size_t>(it - all.begin())] = true;
    }
  }
  if (map.empty() && level < 1) {
    std::fprintf(stderr, "levelbot: needs --level N or --map FILE\n");
    return 2;
  }
  opt.maps = hq::LevelSession::levelFiles(map, level);
  opt.level = map.empty() ? level : std::max(level, 1);
  if (std::string e = hq::LevelSession::missingLevel(opt.maps, opt.level); !e.empty()) {
    std::fprintf(stderr, "levelbot: %s\n", e.c_str());
    return 2;
  }

  if (!map.empty()) {
    const hq::sim::Outcome check = hq::sim::checkMap(map);
    if (check.exitCode != 0) {
      std::fprintf(stderr, "levelbot: %s", check.err.c_str());
      return 2;
    }
  }
  const auto started = std::chrono::steady_clock::now();
  hq::levelbot::BotResult r;
  // With and without a trip to the bonus area: that trip can be a dead end for the search.
  for (bool bonus : {true, false}) {
    if (bonus && skipBonus) continue;
    opt.bonusAreas = bonus;
    for (double w : weights) {
      opt.scoreWeight = w;
      hq::levelbot::BotResult t = hq::levelbot::solve(opt);
      const bool better =
          t.finished && (!r.finished || t.score > r.score || (t.score == r.score && t.finishFrame < r.finishFrame));
      if (better || (!r.finished && !t.finished)) r = std::move(t);
    }
    if (r.finished && bonus) break;
  }
  const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!r.finished) {
    std::fprintf(stderr, "levelbot: no way to the flag found (%s) after %d steps, %.1f s\n", r.why.c_str(), r.steps,
                 spent);
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  const std::string name = baseName(map, opt.level);
  const auto scriptPath = std::filesystem::path(outDir) / (name + ".txt");
  if (!write(scriptPath, hq::levelbot::scriptFor(r.plan, r.boss ? r.finishFrame : -1))) {
    std::fprintf(stderr, "levelbot: cannot write %s\n", scriptPath.string().c_str());
    return 2;
  }
  const double finishTime = static_cast<double>(r.finishFrame) / hq::LevelSession::kFramesPerSecond;
  auto j = replay(map, opt.level, scriptPath.string(), finishTime + kAfterFlagSeconds);
  const std::string points = "POINTS" + std::to_string(opt.level);
  const bool stored = j && (*j)["store"].contains(points);
  if (!j || !stored || (*j)["player"]["isDead"].get<bool>() ||
      (!r.boss && !(*j)["player"]["levelFinished"].get<bool>())) {
    std::fprintf(stderr, "levelbot: the written script does not replay to the level's end\n");
    return 1;
  }
  const int score = (*j)["registry"]["score"].get<int>();
  const int maxScore = (*j)["registry"]["maxScore"].get<int>();
  hq::Json record = {{"finishTime", std::round(finishTime * kMillis) / kMillis},
                     {"score", score},
                     {"coins", (*j)["registry"]["coins"].get<int>()},
                     {"stars", hq::PlayerController::StarsFor(score, maxScore)},
                     {"maxScore", maxScore}};
  const auto recordPath = std::filesystem::path(outDir) / (name + ".json");
  if (!write(recordPath, record.dump() + "\n")) return 2;
  std::printf("%s: %s at %.2f s, score %d of %d (%d stars), %d coins; %d steps, %d backtracks, %.1f s\n", name.c_str(),
              r.boss ? "boss down" : "flag", finishTime, score, maxScore, record["stars"].get<int>(),
              record["coins"].get<int>(), r.steps, r.backtracks, spent);
  return 0;
}
