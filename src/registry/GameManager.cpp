/*
 * Holds the registry in a function-local owning pointer that Instance fills on first use and
 * ResetInstanceForTests replaces, so a reference taken before a replacement must not be used after
 * it.
 */
#include "registry/GameManager.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace hq {
namespace {
std::unique_ptr<GameManager>& slot() {
  static std::unique_ptr<GameManager> instance;
  return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
  auto& s = slot();
  if (!s) s = std::make_unique<GameManager>();
  return *s;
}

void GameManager::ResetInstanceForTests() { slot() = std::make_unique<GameManager>(); }

int GameManager::CoinSum(int balance, int delta) {
  // Widened before adding, since the int sum could overflow ahead of the clamp: 2147483647 + 50
  // becomes 2147483697 and is held to 2147483647.
  const long long sum = static_cast<long long>(balance) + delta;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GameManager::Reset() {
  gameStarted = false;
  mapBoundsMin = 0;
  score = 0;
  checkpointReached = false;
  coinCollect = 0;
  numberSupport = 0;
  numberRevive = 0;
}

}  // namespace hq
