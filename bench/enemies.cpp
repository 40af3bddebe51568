// Every enemy kind at once: five of each and every boss, all awake around the player, simulated headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "enemies/EnemyKinds.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"

using namespace hq;

namespace {

constexpr int kWidth = 36;  // within one camera width, so every enemy wakes at once
constexpr int kEach = 5;

std::string object(double x, double row, const std::string& p1, const std::string& p2 = "") {
  std::ostringstream o;
  o << "<object x=\"" << x * 32 << "\" y=\"" << row * 32 << "\" width=\"32\" height=\"32\"><properties>"
    << "<property name=\"1\" value=\"" << p1 << "\"/>";
  if (!p2.empty()) o << "<property name=\"2\" value=\"" << p2 << "\"/>";
  o << "</properties></object>";
  return o.str();
}

// A walled floor with the player in the middle; walkers stand on the floor, fliers hang above it, cacti
// hide in it, bosses spread along it.
std::string crowdMap(int* count) {
  std::ostringstream enemies;
  int n = 0, slot = 0;
  for (const EnemyKind& k : enemyKinds()) {
    const bool boss = !k.variant.empty();
    for (int i = 0; i < (boss ? 1 : kEach); ++i, ++n, ++slot) {
      const double x = 2 + (slot * 7) % (kWidth - 4);
      const double row = k.value == "cactus" ? 17.8 : k.gravity > 0 ? 15.0 : 8.0 + (slot % 5);
      enemies << object(x, row, std::string(k.value), std::string(k.variant));
    }
  }
  *count = n;
  const auto path = std::filesystem::temp_directory_path() / "hq-bench-every-enemy.tmx";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
      << kWidth << "\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
      << "<objectgroup name=\"physics\"><object x=\"0\" y=\"544\" width=\"" << kWidth * 32
      << "\" height=\"96\"/><object x=\"0\" y=\"0\" width=\"32\" height=\"544\"/><object x=\"" << (kWidth - 1) * 32
      << "\" y=\"0\" width=\"32\" height=\"544\"/></objectgroup>\n"
      << "<objectgroup name=\"player\"><object x=\"" << kWidth / 2 * 32
      << "\" y=\"480\" width=\"32\" height=\"32\"/></objectgroup>\n"
      << "<objectgroup name=\"enemies\">" << enemies.str() << "</objectgroup>\n</map>\n";
  return path.string();
}

// The player stands still out of every enemy's reach: his shapes are off and his body holds its place, so the
// crowd keeps moving around him instead of the level ending in his death.
void untouchable(GameObject& player) {  // NOLINT(misc-no-recursion)
  if (auto* rb = player.getComponent<Rigidbody2D>()) rb->setBodyType(BodyType::Kinematic);
  for (Collider2D* c : player.getComponents<Collider2D>()) c->setEnabled(false);
  for (Transform* child : player.transform().children()) untouchable(child->gameObject());
}

// One simulated second per iteration; the fixed-length run below does the same work every time, for
// whole-process timings and instruction counts.
void BM_EveryEnemyKindAwakeSecond(benchmark::State& state) {
  int enemies = 0;
  SessionOptions o;
  o.log = SessionOptions::LogMode::Quiet;
  o.maps = {crowdMap(&enemies)};
  LevelSession session(o);
  session.loadLevel();
  session.startPlay();
  session.frame();
  if (GameObject* p = GameManager::Instance().player.get()) untouchable(*p);
  for (auto _ : state)
    for (int i = 0; i < 60; ++i) session.frame();
  const auto& gm = GameManager::Instance();
  if (!gm.playerController || gm.playerController->isDead) state.SkipWithError("the player died");
  state.counters["enemies"] = enemies;
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EveryEnemyKindAwakeSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0);
constexpr int kFixedSeconds = 20;
BENCHMARK(BM_EveryEnemyKindAwakeSecond)
    ->Name("BM_EveryEnemyKindAwakeFixed")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFixedSeconds);

}  // namespace
