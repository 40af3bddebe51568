#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/app/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

// A store file in a fresh scratch folder, removed afterwards.
struct ScratchStore {
  ScratchStore() {
    char tmpl[] = "/tmp/hq-bench-store-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/prefs.db";
  }
  ~ScratchStore() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::string path;
};

// One setting changed and flushed at once: what a flush setter costs.
void BM_SetIntAndFlush(benchmark::State& state) {
  ScratchStore scratch;
  hq::KeyValueStore store;
  store.open(scratch.path);
  int i = 0;
  for (auto _ : state) {
    store.setInt("COINS", ++i);
    benchmark::DoNotOptimize(store.flush());
  }
}
BENCHMARK(BM_SetIntAndFlush);

// A level finish: a handful of progress keys, then one flush.
void BM_LevelFinishWrites(benchmark::State& state) {
  ScratchStore scratch;
  hq::KeyValueStore store;
  store.open(scratch.path);
  int i = 0;
  for (auto _ : state) {
    ++i;
    store.setInt("COINS", i);
    store.setInt("POINTS" + std::to_string(i % 80 + 1), i);
    store.setInt("STARS" + std::to_string(i % 80 + 1), i % 4);
    store.setInt("UNLOCKED_LEVELS" + std::to_string(i % 80 + 2), 1);
    store.setInt("MAX_UNLOCKED_LVL", i % 80 + 2);
    store.setString("PLAYER_STATE", std::to_string(i % 3) + ";" + std::to_string(i % 80 + 1));
    benchmark::DoNotOptimize(store.flush());
  }
}
BENCHMARK(BM_LevelFinishWrites);

// Writes left for the next flush: the cost inside a frame.
void BM_SetIntUnflushed(benchmark::State& state) {
  ScratchStore scratch;
  hq::KeyValueStore store;
  store.open(scratch.path);
  int i = 0;
  for (auto _ : state) store.setInt("COINS", ++i);
  store.flush();
}
BENCHMARK(BM_SetIntUnflushed);

void BM_GetInt(benchmark::State& state) {
  ScratchStore scratch;
  hq::KeyValueStore store;
  store.open(scratch.path);
  for (int level = 1; level <= 80; ++level) store.setInt("STARS" + std::to_string(level), level % 4);
  store.flush();
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("STARS42"));
}
BENCHMARK(BM_GetInt);

// A setter repeating the stored value, then a flush with nothing to do.
void BM_UnchangedSetAndFlush(benchmark::State& state) {
  ScratchStore scratch;
  hq::KeyValueStore store;
  store.open(scratch.path);
  store.setInt("ShowAd", 1);
  store.flush();
  for (auto _ : state) {
    store.setInt("ShowAd", 1);
    benchmark::DoNotOptimize(store.flush());
  }
}
BENCHMARK(BM_UnchangedSetAndFlush);

// Start-up: opening and checking a store that holds a full game's progress.
void BM_OpenFullStore(benchmark::State& state) {
  ScratchStore scratch;
  {
    hq::KeyValueStore store;
    store.open(scratch.path);
    for (int level = 1; level <= 80; ++level) {
      store.setInt("POINTS" + std::to_string(level), level * 1000);
      store.setInt("STARS" + std::to_string(level), 3);
      store.setInt("UNLOCKED_LEVELS" + std::to_string(level), 1);
    }
  }
  for (auto _ : state) {
    hq::KeyValueStore store;
    benchmark::DoNotOptimize(store.open(scratch.path));
  }
}
BENCHMARK(BM_OpenFullStore);

}  // namespace
