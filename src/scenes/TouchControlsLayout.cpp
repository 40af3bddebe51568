// The on-screen controls: the direction pad at the bottom left, the A (fire) and B (jump) buttons at
// the bottom right, inside the HUD's control layer so the menus show and hide them with the HUD.
#include <string>

#include "content/art/GameArt.h"
#include "flow/GameMenusController.h"
#include "player/ABButtonsController.h"
#include "player/AB_ButtonClick.h"
#include "player/DPadTouchController.h"
#include "player/TouchControlsSwitch.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

// The pad picture is 240 x 224 with the left and right arrows side by side in its top 128 rows and the
// down arrow under them; drawn 1.25 times as large, with the pivot level with the middle of the side
// arrows, so a press below -80 lands on the lower part of the down arrow.
constexpr Vec2 kPadSize{300, 280};
constexpr Vec2 kPadPivot{0.5f, 1.f - 80.f / 280.f};
constexpr Vec2 kPadAt{40 + 150, 16 + 200};
constexpr float kButtonSize = 150;

GameObject& placed(World& w, Transform& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject& o = uikit::element(w, parent, std::move(name), anchor, pos, size);
  o.getComponent<UiRect>()->pivot = pivot;
  return o;
}

UiImage& flatOrSprite(GameObject& o, const char* sprite, Color fallback) {
  UiImage& img = uikit::image(o, sprite, fallback);
  img.preserveAspect = true;
  return img;
}

GameObject& actionButton(World& w, Transform& parent, const char* name, bool isA, Vec2 pos, GameObject& main) {
  GameObject& b = placed(w, parent, name, {1, 0}, {1, 0}, pos, {kButtonSize, kButtonSize});
  const std::string base = std::string("ui/pad/") + (isA ? "a" : "b");
  flatOrSprite(b, (base + "/normal").c_str(), isA ? Color::hex(0xd94a3d) : Color::hex(0x3dae58));
  b.addComponent<CanvasGroup>();
  auto* click = b.addComponent<AB_ButtonClick>();
  click->AButton = isA;
  click->AB_ButtonMain = Ref<GameObject>(&main);
  if (!content::sprite(base + "/normal").valid()) uikit::text(w, b.transform(), isA ? "A" : "B", 56);
  return b;
}

}  // namespace

void buildTouchControls(World& w) {
  // Inside the HUD when there is one, else on a canvas of their own.
  Transform* parent = nullptr;
  if (auto* menus = w.findObjectOfType<GameMenusController>())
    if (GameObject* layer = menus->ControlsGUI.get()) parent = &layer->transform();
  if (!parent) {
    GameObject& own = w.createObject("ControlsCanvas");
    own.addComponent<Canvas>()->sortOrder = 10;
    parent = &own.transform();
  }
  GameObject& root = uikit::fill(w, *parent, "TouchControls");

  GameObject& pad = placed(w, root.transform(), "DPad", {0, 0}, kPadPivot, kPadAt, kPadSize);
  flatOrSprite(pad, "ui/pad/dpad/normal", Color::hex(0x8a8aa0));
  auto* dpad = pad.addComponent<DPadTouchController>();
  dpad->normalSprite = content::sprite("ui/pad/dpad/normal");
  dpad->leftArrow = content::sprite("ui/pad/dpad/left");
  dpad->rightArrow = content::sprite("ui/pad/dpad/right");
  dpad->downArrow = content::sprite("ui/pad/dpad/down");

  GameObject& pair = uikit::fill(w, root.transform(), "ABButtons");
  auto* ab = pair.addComponent<ABButtonsController>();
  // B, the jump, under the thumb at the far right; A a little up and to its left.
  GameObject& b = actionButton(w, pair.transform(), "B_Button", false, {-40, 30}, pair);
  GameObject& a = actionButton(w, pair.transform(), "A_Button", true, {-40 - kButtonSize - 30, 95}, pair);
  ab->A_Button = Ref<GameObject>(&a);
  ab->B_Button = Ref<GameObject>(&b);
  ab->A_Sprites = {content::sprite("ui/pad/a/normal"), content::sprite("ui/pad/a/pressed")};
  ab->B_Sprites = {content::sprite("ui/pad/b/normal"), content::sprite("ui/pad/b/pressed")};

  // A see-through layer under every other UI: the first click on the game shows the controls.
  GameObject& watch = w.createObject("TouchControlsWatch");
  watch.addComponent<Canvas>()->sortOrder = -100;
  GameObject& catcher = uikit::fill(w, watch.transform(), "Catcher");
  catcher.addComponent<UiImage>()->color = Color{0, 0, 0, 0};
  auto* sw = catcher.addComponent<TouchControlsSwitch>();
  sw->controls = Ref<GameObject>(&root);
}

}  // namespace hq
