// The engine test scene: sprites from the atlas, an animation, world text and a UI button that reacts
// to the mouse and to touch. `hopquill --test-scene` opens it.
#include <string>

#include "app/GameApp.h"
#include "content/art/GameArt.h"
#include "platform/app/App.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "templates/TemplateKit.h"

namespace hq {
namespace {

// Builds a whole scene in code, without a map file. registerTestScene only files buildTestScene
// under a name; the objects come into being when the World loads that scene. World objects are
// created directly and get their pictures through kit, while the UI goes through two helpers:
// uiBox makes a coloured rectangle and uiLabel lays text over its parent, so a button is a box
// with a UiButton and a label as its child.
GameObject& uiBox(World& w, const char* name, Transform& parent, Vec2 pos, Vec2 size, Color c) {
  GameObject& o = w.createObject(name, &parent);
  auto* r = o.addComponent<UiRect>();
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  o.addComponent<UiImage>()->color = c;
  return o;
}

UiText& uiLabel(World& w, Transform& parent, const std::string& text, float size) {
  GameObject& o = w.createObject("Label", &parent);
  // The label takes its extent from the parent instead of a size of its own, so it needs no change
  // when the box is resized.
  o.addComponent<UiRect>()->stretch();
  auto* t = o.addComponent<UiText>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  return *t;
}

void buildTestScene(World& w) {
  GameObject& camObj = w.createObject("Main Camera");
  camObj.tag = "MainCamera";
  auto* cam = camObj.addComponent<Camera>();
  cam->backgroundColor = Color::hex(0x6ec6ff);

  // A row of ground tiles, a walking player and spinning coins.
  for (int i = -17; i <= 17; ++i) {
    // 35 tiles, one unit apart, from x = -17 to 17.
    GameObject& t = w.createObject("Ground");
    t.transform().setPosition({static_cast<float>(i), -6.5f, 0});
    kit::sprite(t, "tiles/world1/ground_top", 0);
  }
  GameObject& hero = w.createObject("Hero");
  hero.transform().setPosition({-6, -6, 0});
  kit::animate(hero, kit::sprite(hero, "player/normal/walk/0", 10), "player/normal/walk", 0.1f);
  TweenParams walk;
  walk.ease = Ease::EaseInOutSine;
  walk.loop = LoopMode::PingPong;
  // The target x of 6 mirrors the start at -6, so the walk is centred on the scene, and the
  // ping-pong loop keeps the hero going back and forth.
  w.tweens().moveX(hero, 6, 3.f, walk);
  for (int i = 0; i < 5; ++i) {
    GameObject& c = w.createObject("Coin");
    c.transform().setPosition({-4.f + 2.f * static_cast<float>(i), -2, 0});
    // The last argument grows from 0.08 for the first coin to 0.12 for the fifth, so the coins do
    // not spin in step.
    kit::animate(c, kit::sprite(c, "reward/coin/0", 5), "reward/coin", 0.08f + 0.01f * static_cast<float>(i));
  }
  GameObject& title = w.createObject("Title");
  title.transform().setPosition({0, 6, 0});
  auto* text = title.addComponent<TextRenderer>();
  text->text = "Hopquill engine test";
  text->size = 1.6f;
  text->bold = true;
  text->outline = 2;

  // The UI: a button that counts clicks and one that quits.
  GameObject& canvasObj = w.createObject("Canvas");
  canvasObj.addComponent<Canvas>();
  GameObject& counter = uiBox(w, "Counter", canvasObj.transform(), {0, 120}, {420, 96}, Color::hex(0xf4b942));
  auto* counterButton = counter.addComponent<UiButton>();
  UiText& label = uiLabel(w, counter.transform(), "Click me", 36);
  auto clicks = std::make_shared<int>(0);
  // The callback outlives this function. It therefore shares ownership of the count, but holds the
  // label only by reference: the label sits on a child of the button's object and must exist for
  // as long as clicks can arrive.
  counterButton->onClick([clicks, &label] {
    ++*clicks;
    label.text = "Clicked " + std::to_string(*clicks) + (*clicks == 1 ? " time" : " times");
  });
  GameObject& quit = uiBox(w, "Quit", canvasObj.transform(), {0, 0}, {240, 80}, Color::hex(0xd9534f));
  quit.addComponent<UiButton>()->onClick([] { App::requestQuit(); });
  uiLabel(w, quit.transform(), "Quit", 32);
}

}  // namespace

// Must run before the scene is loaded, and the name must equal the one passed to loadSceneNow in
// runGame.
void registerTestScene() { World::registerScene("TestScene", buildTestScene); }

}  // namespace hq
