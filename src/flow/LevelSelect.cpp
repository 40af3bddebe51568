/*
 * Builds the level selection from stored progress and starts the chosen level. Each world page
 * places itself in a horizontal strip and creates its buttons, and each button reads its stars and
 * lock state once, when initialised. A tap stores the level in GameManager and loads the game
 * scene, while a swipe asks the menu's StartGame to change page. Stored numbers read through
 * readInt are forced into range, so callers can index with them.
 */
#include "flow/LevelSelect.h"

#include <algorithm>

#include "flow/StartGame.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {

namespace progress {

using S = StaticStrings;

// Returns def for a missing or non-integer entry and the nearest bound for one out of range: a
// stored 7 with limits 0 to 3 gives 3 and a warning. The stored value itself is left as it was.
int readInt(const char* key, int def, int lo, int hi) {
  KeyValueStore& store = Prefs::store();
  if (!store.hasKey(key)) return def;
  // Passed as the fallback to tell a failed read from a real number; it works because hasKey has
  // already ruled out a missing key.
  constexpr int kAbsent = INT32_MIN;
  const int v = store.getInt(key, kAbsent);
  if (v == kAbsent) {
    Log::warning(std::string("Stored ") + key + " is not a whole number; using " + std::to_string(def));
    return def;
  }
  if (v < lo || v > hi) {
    const int fixed = std::clamp(v, lo, hi);
    Log::warning(std::string("Stored ") + key + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) +
                 " to " + std::to_string(hi) + "); using " + std::to_string(fixed));
    return fixed;
  }
  return v;
}

int maxUnlockedLevel() { return readInt(S::PrefsMaxUnlockedLvl, 0, 0, S::LevelsCount); }

int shippedLevels() {
  const auto& files = GameManager::Instance().levelFiles;
  // The smaller count wins, so neither extra files nor a larger LevelsCount opens a level that
  // lacks its counterpart.
  return std::min(static_cast<int>(files.size()), S::LevelsCount);
}

bool isUnlocked(int level) {
  // Checked before UnlockAllLevels, so that switch can't open a level without a file. Level 1
  // needs no stored entry.
  if (level < 1 || level > shippedLevels()) return false;
  if (level < 2 || S::UnlockAllLevels) return true;
  return Prefs::store().getInt(S::LevelKey(S::PrefsUnlockedLevels, level), 0) != 0;
}

}  // namespace progress

namespace {

// Null when there is no current world or it holds no StartGame, so callers must check.
StartGame* menu() {
  World* w = World::current();
  return w ? w->findObjectOfType<StartGame>() : nullptr;
}

void place(GameObject& o, Vec2 p) {
  if (auto* r = o.getComponent<UiRect>()) r->anchoredPosition = p;
}

}  // namespace

void LevelButton::InitButton(int level, Vec2 position) {
  lvl = level;
  place(gameObject(), position);
  gameObject().name = "Level" + std::to_string(level);
  // The limit of 3 keeps the sprite index below within 0 to 2; 0 stars hides the row instead.
  const int s = progress::readInt(StaticStrings::LevelKey(StaticStrings::PrefsStars, level).c_str(), 0, 0, 3);
  locked = !progress::isUnlocked(level);
  if (!locked) {
    // Levels 10, 20 and so on show the castle picture in place of their number.
    const bool castle = level % 10 == 0;
    if (GameObject* t = textObject.get()) t->setActive(!castle);
    if (GameObject* c = castleImage.get()) c->setActive(castle);
    if (UiText* t = text.get()) t->text = std::to_string(level);
    if (s != 0) {
      if (UiImage* img = starsImage.get()) img->sprite = starsSprites[static_cast<size_t>(s - 1)];
    } else if (GameObject* st = stars.get()) {
      st->setActive(false);
    }
    return;
  }
  if (GameObject* t = textObject.get()) t->setActive(false);
  if (GameObject* c = castleImage.get()) c->setActive(false);
  if (GameObject* st = stars.get()) st->setActive(false);
  if (UiImage* f = face.get()) f->sprite = lockedSprite;
}

void LevelButton::LoadLevel() {
  GameManager& gm = GameManager::Instance();
  // A tap that lands while the pages slide belongs to the swipe, not to the button under it.
  if (locked || !gm.canSlideWorlds) return;
  // The menu music is stopped on the menu's controller object; each link may be missing, and the
  // level still loads.
  if (StartGame* m = menu())
    if (GameObject* music = m->MenuController.get())
      if (auto* src = music->getComponent<AudioSource>()) src->stop();
  if (GameObject* loading = gm.loadingGUIMenu.get()) loading->setActive(true);
  // Set before the scene loads, because objects there read it as they wake, such as the music
  // choosing its track.
  gm.CurrentLevel = lvl;
  // Call point: an interstitial before the level opens, once the ad rules exist.
  world().loadScene("GameScene");
}

void LevelSelectWorldView::Init(int page, float pageWidth) {
  index = page;
  width = pageWidth;
  gameObject().name = "World" + std::to_string(page + 1);
  // Pages past the last sprite reuse it: page 5 with 3 sprites takes index 2. The empty check
  // matters because size() - 1 would wrap around on an empty list.
  if (UiImage* bg = BackgroundObject.get(); bg && !backgroundSprites.empty())
    bg->sprite = backgroundSprites[std::min(static_cast<size_t>(page), backgroundSprites.size() - 1)];
  if (UiText* t = title.get()) t->text = "WORLD " + std::to_string(page + 1);
  // Pages stand side by side: at a width of 1280, page 2 sits at x = 2560.
  place(gameObject(), {static_cast<float>(page) * pageWidth, 0});
  InitButtons(page);
  if (page == 0)
    if (GameObject* p = prevButton.get()) p->setActive(false);
  // Pages count from 0, so the last one is the number of worlds less one, and it has nowhere
  // further to go.
  if (page == StaticStrings::LevelsCount / kLevelsPerWorld - 1)
    if (GameObject* n = nextButton.get()) n->setActive(false);
}

void LevelSelectWorldView::InitButtons(int page) {
  // The original grid, scaled up to the 1280×720 canvas.
  constexpr float kLeft = -272, kTop = 196, kStep = 136;
  // Fills row by row, left to right and downwards: row 1, column 1 lands at (-136, 60).
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int level = page * kLevelsPerWorld + 1 + kColumns * r + c;
      // Numbers only rise along the grid, so the first one past the end finishes the whole page.
      if (level > StaticStrings::LevelsCount) return;
      GameObject* o = world().instantiate(buttonPrefab, {});
      if (!o) return;
      o->transform().setParent(&transform(), false);
      if (auto* b = o->getComponent<LevelButton>())
        b->InitButton(level, {kLeft + kStep * static_cast<float>(c), kTop - kStep * static_cast<float>(r)});
    }
}

void WorldSwipe::onPointerDown(const PointerEvent&) { travelled_ = 0; }

// Signed movement is summed, so dragging 80 out and 80 back cancels and turns no page.
void WorldSwipe::onPointerDrag(const PointerEvent& e) { travelled_ += e.delta.x; }

void WorldSwipe::onPointerUp(const PointerEvent& e) {
  // The release carries a last movement of its own, which must count before the threshold is
  // tested.
  travelled_ += e.delta.x;
  StartGame* m = menu();
  if (!m) return;
  // Dragging the strip left brings the next world in.
  if (travelled_ <= -kMinSwipe) m->NextWorld();
  if (travelled_ >= kMinSwipe) m->PrevWorld();
  travelled_ = 0;
}

}  // namespace hq
