#pragma once
// What the scene benchmarks share: a quiet session on shipped maps and the timed reload of one scene.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "session/LevelSession.h"
#include "settings/StaticStrings.h"

namespace hq::bench {

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A shipped file of level `n`: "Maps", ".tmx" is its map, "Replays", "" the stem of its replay.
inline std::string levelFile(int n, const char* folder = "Maps", const char* ext = ".tmx") {
  char name[96];
  std::snprintf(name, sizeof name, "/data/%s/level%02d%s", folder, n, ext);
  return std::string(HQ_SOURCE_DIR) + name;
}

/// Every shipped map, in level order.
inline std::vector<std::string> shippedMaps() {
  std::vector<std::string> maps;
  for (int k = 1; k <= StaticStrings::LevelsCount; ++k) maps.push_back(levelFile(k));
  return maps;
}

inline SessionOptions quietOptions(std::vector<std::string> maps = {levelFile(1)}) {
  SessionOptions o;
  o.log = SessionOptions::LogMode::Quiet;
  o.maps = std::move(maps);
  return o;
}

/// Times building `scene` from nothing, as the game does when it opens it; the generated art is warmed
/// once first, and unloading the previous copy is not counted.
inline void timeSceneLoads(benchmark::State& state, LevelSession& session, const char* scene) {
  World& w = session.world();
  World::registerScene("Empty", [](World&) {});
  w.loadSceneNow(scene);
  for (auto _ : state) {
    state.PauseTiming();
    w.loadSceneNow("Empty");
    w.frame(1.f / 60.f);
    session.freshRegistry();
    state.ResumeTiming();
    w.loadSceneNow(scene);
  }
}

}  // namespace hq::bench
