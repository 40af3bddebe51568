#pragma once
#include <functional>

namespace hq {

/// Static hooks that open panels listen on: `onCoinChange(balance)` after every change of the coin balance.
class GameDelegate {
 public:
  using CoinHandler = std::function<void(int balance)>;
  /// Adds a listener; the returned id removes it again.
  static int addCoinChange(CoinHandler handler);
  static void removeCoinChange(int id);
  /// Tells every listener the new balance.
  static void onCoinChange(int balance);
};

}  // namespace hq
