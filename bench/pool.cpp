// Short-lived effects through the object pool against building and destroying each one.
#include <benchmark/benchmark.h>

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "scenes/GameContent.h"
#include "world/ObjectPool.h"

using namespace hq;

namespace {

constexpr const char* kEffect = "coin sparkle";

// One effect per iteration, each gone before the next: the pool hands back the same object.
void BM_SparkleFromPool(benchmark::State& state) {
  Log::setEcho(false);
  registerGameContent();
  World w;
  ObjectPool& pool = ObjectPool::of(w);
  for (auto _ : state) {
    GameObject* o = pool.Spawn(kEffect, {1, 2, 0});
    pool.Return(*o);
    w.frame(1.f / 60);
  }
  state.counters["created"] = static_cast<double>(pool.createdCount());
  state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_SparkleFromPool);

// The same effect made from its template and destroyed each time.
void BM_SparkleInstantiated(benchmark::State& state) {
  Log::setEcho(false);
  registerGameContent();
  World w;
  size_t created = 0;
  for (auto _ : state) {
    GameObject* o = w.instantiate(kEffect, {1, 2, 0});
    ++created;
    w.destroy(*o);
    w.frame(1.f / 60);
  }
  state.counters["created"] = static_cast<double>(created);
  state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_SparkleInstantiated);

}  // namespace
