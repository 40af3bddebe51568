// The in-level panels as the real game scene lays them out and opens them: every button on the frame's
// paper, every title's text inside its frame, the coin reward line in the middle, and a focus frame that
// stands out from the unfocused look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LiveScene.h"
#include "content/art/GameArt.h"
#include "flow/FocusOutline.h"
#include "flow/GameMenusController.h"
#include "flow/MenuPanels.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "registry/GameManager.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

using namespace hq;
using namespace hq::test;

namespace {

using S = StaticStrings;

/// Output pixels, y down.
struct Box {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float cx() const { return (x0 + x1) / 2; }
};

Box boxOf(const GameObject& o) {
  const Rect r = uiScreenRect(o);
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

::testing::AssertionResult inside(const Box& in, const Box& outer) {
  constexpr float kSlack = 0.01f;
  if (in.x0 >= outer.x0 - kSlack && in.y0 >= outer.y0 - kSlack && in.x1 <= outer.x1 + kSlack &&
      in.y1 <= outer.y1 + kSlack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "[" << in.x0 << ", " << in.y0 << " .. " << in.x1 << ", " << in.y1
                                       << "] leaves [" << outer.x0 << ", " << outer.y0 << " .. " << outer.x1 << ", "
                                       << outer.y1 << "]";
}

float luminance(const std::uint8_t* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.f; }

/// Where the paper of the panel frame picture begins, as fractions of the picture from each edge: read
/// from the picture itself, walking out from its middle to the wood's dark rim.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};
Insets paperInsets() {
  const Sprite s = content::sprite("ui/panel/frame");
  const Image* page = TextureStore::image(s.texture);
  EXPECT_TRUE(s.valid() && page) << "no panel frame picture";
  if (!s.valid() || !page) return {};
  const int cx = s.rect.x + s.rect.w / 2, cy = s.rect.y + s.rect.h / 2;
  const float paper = luminance(page->at(cx, cy));
  // The rim is far darker than the paper; the paper's own shading is not.
  auto rim = [&](int x, int y) { return luminance(page->at(x, y)) < paper / 2; };
  int l = cx, r = cx, t = cy, b = cy;
  while (l > s.rect.x && !rim(l - 1, cy)) --l;
  while (r < s.rect.x + s.rect.w - 1 && !rim(r + 1, cy)) ++r;
  while (t > s.rect.y && !rim(cx, t - 1)) --t;
  while (b < s.rect.y + s.rect.h - 1 && !rim(cx, b + 1)) ++b;
  const auto w = static_cast<float>(s.rect.w), h = static_cast<float>(s.rect.h);
  return {static_cast<float>(l - s.rect.x) / w, static_cast<float>(t - s.rect.y) / h,
          static_cast<float>(s.rect.x + s.rect.w - 1 - r) / w, static_cast<float>(s.rect.y + s.rect.h - 1 - b) / h};
}

/// The paper of a panel box: the frame picture is stretched over the whole box.
Box paperOf(const GameObject& box, const Insets& in) {
  const Box b = boxOf(box);
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  return {b.x0 + in.left * w, b.y0 + in.top * h, b.x1 - in.right * w, b.y1 - in.bottom * h};
}

template <class T>
void collect(GameObject& o, std::vector<T*>& out) {
  if (T* c = o.getComponent<T>()) out.push_back(c);
  for (Transform* ch : o.transform().children()) collect(ch->gameObject(), out);
}

/// Output pixels per reference unit of the panels' canvas.
float scaleOf(const GameMenusController& m) {
  const Canvas* c = m.gameObject().getComponent<Canvas>();
  return c ? c->scaleFactor() : 1.f;
}

/// Pixel width the label's text takes as drawn, outline included.
float drawnWidth(const UiText& t, float scale) {
  TextStyle ts;
  ts.pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
  ts.bold = t.bold;
  const float outline = t.outlineWidth > 0 ? std::max(1.f, std::round(t.outlineWidth * scale)) : 0.f;
  return measureText(t.text, ts).x + 2 * outline;
}

/// A level to open the panels over.
std::string flatLevel() { return makeFlatMap(60); }

GameMenusController& menus() { return *GameManager::Instance().gameMenusController; }

/// The framed box of a dialog opened by the controller.
GameObject* boxIn(const Ref<GameObject>& dialog) {
  GameObject* d = dialog.get();
  Transform* t = d ? d->transform().find("Box") : nullptr;
  return t ? &t->gameObject() : nullptr;
}

struct Panel {
  const char* what;
  std::function<void(GameMenusController&)> open;
  Ref<GameObject> GameMenusController::*dialog;
  Ref<UiText> GameMenusController::*title;
};

const std::vector<Panel>& panels() {
  static const std::vector<Panel> kPanels{
      {"pause", [](GameMenusController& m) { m.PauseGame(); }, &GameMenusController::PauseGUI,
       &GameMenusController::PauseText},
      {"time-out", [](GameMenusController& m) { m.TimeoutShow(); }, &GameMenusController::TimeoutGUI,
       &GameMenusController::TimeoutText},
      {"death", [](GameMenusController& m) { m.GameOverShow(); }, &GameMenusController::TimeoutGUI,
       &GameMenusController::TimeoutText},
      {"level complete", [](GameMenusController& m) { m.LevelFinishShow(); }, &GameMenusController::LevelFinishGUI,
       &GameMenusController::LevelCompleteText},
      {"game finished",
       [](GameMenusController& m) {
         m.gameComplete = true;
         m.LevelFinishShow();
       },
       &GameMenusController::LevelFinishGUI, &GameMenusController::LevelCompleteText},
      {"all levels done", [](GameMenusController& m) { m.ShowAllLevelsDone(); }, &GameMenusController::AllLevelsDoneGUI,
       &GameMenusController::AllLevelsDoneText},
  };
  return kPanels;
}

/// A level with one panel opened the way the game opens it, and laid out.
class Opened {
 public:
  explicit Opened(const Panel& p) : panel_(p) {
    p.open(menus());
    scene.frame();
  }
  GameObject* box() const { return boxIn(menus().*panel_.dialog); }
  const UiText* title() const { return (menus().*panel_.title).get(); }
  /// The buttons of the box that are showing.
  std::vector<UiButton*> buttons() const {
    std::vector<UiButton*> out;
    if (GameObject* b = box()) collect(*b, out);
    std::erase_if(out, [](const UiButton* x) { return !x->gameObject().activeInHierarchy(); });
    return out;
  }

  LiveScene scene{flatLevel()};

 private:
  const Panel& panel_;
};

}  // namespace

TEST(PanelLayout, TheBonusRouletteKeepsItsButtonsAndCaptionsOnThePaper) {
  LiveScene s(flatLevel());
  Prefs::store().setInt("ShowBonus", 1);
  menus().LevelBonusShow(false);
  s.run(10);  // the offer and the close button come once the pointer has stopped
  GameObject* box = boxIn(menus().BonusGUI);
  ASSERT_TRUE(box && box->activeInHierarchy());
  const Box paper = paperOf(*box, paperInsets());
  std::vector<UiButton*> buttons;
  collect(*box, buttons);
  std::erase_if(buttons, [](const UiButton* b) { return !b->gameObject().activeInHierarchy(); });
  EXPECT_EQ(buttons.size(), 2u) << "the video offer and the close button";
  for (const UiButton* b : buttons) EXPECT_TRUE(inside(boxOf(b->gameObject()), paper)) << b->gameObject().name;
  // Every text but the title, which may sit on the rim as every panel's does.
  std::vector<UiText*> texts;
  collect(*box, texts);
  for (const UiText* t : texts) {
    if (!t->gameObject().activeInHierarchy() || t->gameObject().transform().parent()->gameObject().name == "Title")
      continue;
    EXPECT_TRUE(inside(boxOf(t->gameObject()), paper)) << '"' << t->text << '"';
  }
}

TEST(PanelLayout, TheFramePictureHasPaperInsideAWoodenRim) {
  LiveScene s(flatLevel());
  const Insets in = paperInsets();
  for (const float f : {in.left, in.top, in.right, in.bottom}) {
    EXPECT_GT(f, 0.05f) << "a rim was found";
    EXPECT_LT(f, 0.3f) << "the paper is most of the frame";
  }
}

TEST(PanelLayout, EveryButtonLiesOnThePaperOfItsPanel) {
  for (const Panel& p : panels()) {
    SCOPED_TRACE(p.what);
    Opened o(p);
    GameObject* box = o.box();
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->activeInHierarchy());
    const Box paper = paperOf(*box, paperInsets());
    const auto buttons = o.buttons();
    for (const UiButton* b : buttons) EXPECT_TRUE(inside(boxOf(b->gameObject()), paper)) << b->gameObject().name;
    EXPECT_FALSE(buttons.empty()) << "the panel offers a way on";
  }
}

TEST(PanelLayout, EveryTitlesTextFitsItsFrameAndStaysOverThePaper) {
  for (const Panel& p : panels()) {
    SCOPED_TRACE(p.what);
    Opened o(p);
    GameObject* box = o.box();
    const UiText* title = o.title();
    ASSERT_TRUE(box && title);
    ASSERT_FALSE(title->text.empty());
    ASSERT_EQ(title->alignment, TextAlign::Center);
    const Box frame = boxOf(title->gameObject());
    const float width = drawnWidth(*title, scaleOf(menus()));
    EXPECT_LE(width, frame.w()) << '"' << title->text << "\" is wider than its frame";
    // The title may sit on the rim, but its letters run no further sideways than the paper.
    const Box paper = paperOf(*box, paperInsets());
    EXPECT_GE(frame.cx() - width / 2, paper.x0) << title->text;
    EXPECT_LE(frame.cx() + width / 2, paper.x1) << title->text;
  }
}

TEST(PanelLayout, TheOpenedTitlesAreTheGamesOwnTexts) {
  // The fit above is only worth something for the texts the panels really show.
  // The totals panel goes on with the counts.
  const char* expected[] = {S::pauseText,         S::timeoutText,      S::gameOverText,
                            S::levelCompleteText, S::gameFinishedText, "Every level done!\nStars: "};
  ASSERT_EQ(std::size(expected), panels().size());
  for (size_t i = 0; i < panels().size(); ++i) {
    const Panel& p = panels()[i];
    SCOPED_TRACE(p.what);
    Opened o(p);
    const UiText* title = o.title();
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->text == expected[i] || (i + 1 == panels().size() && title->text.starts_with(expected[i])))
        << title->text;
  }
}

TEST(PanelLayout, TheCoinRewardLineIsCentredWithinAPixel) {
  for (int stars = 1; stars <= 3; ++stars) {
    SCOPED_TRACE(stars);
    LiveScene s(flatLevel());
    GameMenusController& m = menus();
    m.LevelFinishShow();
    m.UpdateCoinCollect(stars);
    s.run(1.5);  // the count runs up to the reward in real time
    const UiText* count = m.textCoinCollect.get();
    GameObject* box = boxIn(m.LevelFinishGUI);
    ASSERT_TRUE(count && box);
    ASSERT_EQ(count->text, "x" + std::to_string(m.coinReward[static_cast<size_t>(stars - 1)]));
    // The line is the coin icon beside the left-aligned count.
    Transform* icon = count->gameObject().transform().parent()->find("Icon");
    ASSERT_TRUE(icon);
    const float left = std::min(boxOf(icon->gameObject()).x0, boxOf(count->gameObject()).x0);
    const float right = boxOf(count->gameObject()).x0 + drawnWidth(*count, scaleOf(m));
    EXPECT_NEAR((left + right) / 2, boxOf(*box).cx(), 1.0) << "from " << left << " to " << right;
  }
}

TEST(PanelLayout, TheFocusedButtonWearsAFrameThatStandsOut) {
  for (const Panel& p : panels()) {
    SCOPED_TRACE(p.what);
    Opened o(p);
    LiveScene& s = o.scene;
    const auto buttons = o.buttons();
    ASSERT_FALSE(buttons.empty());
    UiSystem* ui = s.world().system<UiSystem>();
    ASSERT_TRUE(ui);
    UiButton& focused = *buttons.front();
    focused.interactable = true;
    ui->setFocus(&focused);
    s.frame();
    s.frame();  // the frame follows the focus after it is laid out once

    FocusOutline* outline = nullptr;
    for (GameObject* o : s.world().objects())
      if (auto* f = o->getComponent<FocusOutline>()) outline = f;
    ASSERT_TRUE(outline && outline->frame.get());
    ASSERT_TRUE(outline->frame->activeInHierarchy()) << "the focus frame shows";
    ASSERT_EQ(ui->focused(), &focused);
    const Box button = boxOf(focused.gameObject());
    constexpr float kMinEdgePx = 2.f;
    // Each edge (top, bottom, left, right) shows this much beyond the button's own rectangle.
    const UiImage* top = outline->bars[0].get();
    const UiImage* bottom = outline->bars[1].get();
    const UiImage* left = outline->bars[2].get();
    const UiImage* right = outline->bars[3].get();
    ASSERT_TRUE(top && bottom && left && right);
    const float beyond[] = {button.y0 - boxOf(top->gameObject()).y0, boxOf(bottom->gameObject()).y1 - button.y1,
                            button.x0 - boxOf(left->gameObject()).x0, boxOf(right->gameObject()).x1 - button.x1};
    for (const float px : beyond) EXPECT_GE(px, kMinEdgePx) << "each edge is a clear line outside the button";
    // And the edges run the button's whole length.
    EXPECT_LE(boxOf(top->gameObject()).x0, button.x0);
    EXPECT_GE(boxOf(top->gameObject()).x1, button.x1);
    EXPECT_LE(boxOf(left->gameObject()).y0, button.y0);
    EXPECT_GE(boxOf(left->gameObject()).y1, button.y1);
    // The frame pulses; even at its faintest it stays well visible.
    float faintest = 1.f;
    for (int i = 0; i < 90; ++i) {
      s.frame();
      for (const Ref<UiImage>& bar : outline->bars) faintest = std::min(faintest, bar->color.a);
    }
    EXPECT_GE(faintest, 0.5f);
    // Unfocused, nothing frames the button.
    ui->setFocus(nullptr);
    s.frame();
    EXPECT_FALSE(outline->frame->activeInHierarchy());
  }
}

// The other framed panels of a level: the boosts before and during play, the revive offer and the settings
// pages. Their buttons stand on the paper too; a close cross on a corner is meant to sit
// over the frame.
TEST(PanelLayout, TheOtherFramedPanelsKeepTheirButtonsOnThePaper) {
  const char* names[] = {"BoostingGUI", "BoostingIngameGUI", "PanelRevive", "OptionsGUI", "ControlsGUI"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    LiveScene s(flatLevel());
    GameObject* veil = std::string(name) == "PanelRevive" ? menus().PanelRevive.get() : MenuPanels::find(name);
    ASSERT_TRUE(veil);
    veil->setActive(true);
    s.frame();
    Transform* t = veil->transform().find("Box");
    ASSERT_TRUE(t);
    const Box paper = paperOf(t->gameObject(), paperInsets());
    std::vector<UiButton*> buttons;
    collect(t->gameObject(), buttons);
    std::erase_if(buttons, [](const UiButton* b) {
      return !b->gameObject().activeInHierarchy() || b->gameObject().name.find("Close") != std::string::npos;
    });
    EXPECT_FALSE(buttons.empty());
    for (const UiButton* b : buttons) EXPECT_TRUE(inside(boxOf(b->gameObject()), paper)) << b->gameObject().name;
  }
}
