/*
 * Keeps one process-wide list of listeners and turns publishing calls into handler calls on the
 * live ones. Score and coin changes go through their setters, which write GameManager before
 * announcing, so a handler that reads the registry finds the new value. Dispatches may nest: a
 * depth count puts off the removal of blank or dead entries until the outermost one ends.
 */
#include "registry/GameEvents.h"

#include <algorithm>

#include "registry/GameManager.h"

namespace hq {

GameEvents& GameEvents::Instance() {
  static GameEvents events;
  return events;
}

void GameEvents::listen(GameListener& l, LivenessPtr owner) {
  // Joining again replaces the old entry, so a listener is never called twice for one event; it
  // also moves to the end of the order.
  forget(l);
  entries_.push_back({&l, std::move(owner)});
}

void GameEvents::forget(const GameListener& l) {
  // Only blanked here: a dispatch may be walking the list.
  for (Entry& e : entries_)
    if (e.listener == &l) e.listener = nullptr;
  // Erasing during a dispatch would shift the entries under its index. With three listeners, if
  // the second left in its own handler, the third would slide from index 2 to 1 and the loop would
  // step past the shortened list.
  if (depth_ == 0) compact();
}

size_t GameEvents::listenerCount() const {
  // Entries whose owner has died stay in the list until the next compaction, so the list's size
  // could be too high.
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return e.listener && e.owner && e.owner->alive; }));
}

void GameEvents::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.listener || !e.owner || !e.owner->alive; });
}

void GameEvents::sound(SoundId id) {
  each([&](GameListener& l) { l.onSound(id); });
}

void GameEvents::addScore(int points) { setScore(GameManager::Instance().score + points); }

void GameEvents::setScore(int score) {
  GameManager::Instance().score = score;
  each([&](GameListener& l) { l.onScoreChanged(score); });
}

void GameEvents::addCoins(int n) { setCoins(GameManager::CoinSum(GameManager::Instance().coins, n)); }

void GameEvents::setCoins(int coins) {
  GameManager::Instance().coins = coins;
  each([&](GameListener& l) { l.onCoinsChanged(coins); });
}

void GameEvents::timeChanged(int seconds) {
  each([&](GameListener& l) { l.onTimeChanged(seconds); });
}

void GameEvents::notEnoughCoins() {
  each([](GameListener& l) { l.onNotEnoughCoins(); });
}

void GameEvents::starPower() {
  each([](GameListener& l) { l.onStarPower(); });
}

void GameEvents::muteMusic(bool mute) {
  each([&](GameListener& l) { l.onMuteMusic(mute); });
}

void GameEvents::enterBonus(Enums::BonusLevelType type) {
  each([&](GameListener& l) { l.onEnterBonus(type); });
}

void GameEvents::leaveBonus() {
  each([](GameListener& l) { l.onLeaveBonus(); });
}

void GameEvents::checkpoint() {
  each([](GameListener& l) { l.onCheckpoint(); });
}

void GameEvents::revive() {
  each([](GameListener& l) { l.onRevive(); });
}

void GameEvents::hurryUp() {
  each([](GameListener& l) { l.onHurryUp(); });
}

void GameEvents::boostOffer() {
  each([](GameListener& l) { l.onBoostOffer(); });
}

void GameEvents::pipeHint(bool show) {
  each([&](GameListener& l) { l.onPipeHint(show); });
}

void GameEvents::death(DeathPanel panel) {
  each([&](GameListener& l) { l.onDeath(panel); });
}

void GameEvents::levelEnd() {
  each([](GameListener& l) { l.onLevelEnd(); });
}

bool GameEvents::levelBonus(bool complete) {
  bool taken = false;
  // The first taker owns the roulette; later listeners are not asked.
  each([&](GameListener& l) {
    // The walk has no early exit, so the flag is tested for each listener. If the first returns
    // false and the second true, the third is passed over and the result stays true; with no taker
    // it is false.
    if (!taken) taken = l.onLevelBonus(complete);
  });
  return taken;
}

void GameEvents::levelFinishPanel() {
  each([](GameListener& l) { l.onLevelFinishPanel(); });
}

void GameEvents::levelReward(int stars) {
  each([&](GameListener& l) { l.onLevelReward(stars); });
}

void GameEvents::finishStar(int index) {
  each([&](GameListener& l) { l.onFinishStar(index); });
}

void GameEvents::finishScore(int score) {
  each([&](GameListener& l) { l.onFinishScore(score); });
}

void GameEvents::finishHighscore(const std::string& text) {
  each([&](GameListener& l) { l.onFinishHighscore(text); });
}

void GameEvents::finishButtonsReady() {
  each([](GameListener& l) { l.onFinishButtonsReady(); });
}

void GameEvents::bossFight() {
  each([](GameListener& l) { l.onBossFight(); });
}

void GameEvents::bossDefeated() {
  each([](GameListener& l) { l.onBossDefeated(); });
}

}  // namespace hq
