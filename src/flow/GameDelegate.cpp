#include "flow/GameDelegate.h"

#include <map>
#include <vector>

namespace hq {
namespace {

std::map<int, GameDelegate::CoinHandler>& handlers() {
  static std::map<int, GameDelegate::CoinHandler> h;
  return h;
}
int nextId = 1;

}  // namespace

int GameDelegate::addCoinChange(CoinHandler handler) {
  const int id = nextId++;
  handlers()[id] = std::move(handler);
  return id;
}

void GameDelegate::removeCoinChange(int id) { handlers().erase(id); }

void GameDelegate::onCoinChange(int balance) {
  // A listener may remove itself (or another) while it runs: call a copy.
  std::vector<CoinHandler> now;
  for (const auto& [id, h] : handlers()) now.push_back(h);
  for (const auto& h : now) h(balance);
}

}  // namespace hq
