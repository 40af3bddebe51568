// The menu scene: title menu, level selection, store, the persistent dialog layer, and the popup templates.
#include <string>

#include "content/art/GameArt.h"
#include "content/sound/SoundBank.h"
#include "flow/BasePopup.h"
#include "flow/Dialogs.h"
#include "flow/FocusOutline.h"
#include "flow/LevelSelect.h"
#include "flow/MenuPanels.h"
#include "flow/OptionsPanel.h"
#include "flow/StartGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "scenes/GameContent.h"
#include "scenes/GetReadyLayout.h"
#include "scenes/OptionsLayout.h"
#include "scenes/PromotionLayout.h"
#include "scenes/UiKit.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

// Higher canvases lie over lower ones: a popup covers the dialog layer, a toast covers a popup,
// and the focus outline stays over them all. The gaps leave room for a layer in between.
constexpr int kMenuOrder = 0, kDialogOrder = 50, kPopupOrder = 60, kToastOrder = 70, kFocusOrder = 100;

Canvas& canvasOn(GameObject& o, int order) {
  auto* c = o.addComponent<Canvas>();
  c->sortOrder = order;
  c->area = CanvasArea::Window;
  return *c;
}

// A button whose caption is a label the code can change.
UiButton& captioned(World& w, Transform& parent, std::string name, std::string_view icon, Vec2 anchor, Vec2 pos,
                    Vec2 size, const std::string& caption, Ref<UiText>* label, std::function<void()> onClick) {
  // The button's own text stays empty because the caption is a separate child, whose reference can
  // be handed out through label. A null label means the caption is fixed.
  UiButton& b = button(w, parent, std::move(name), icon, anchor, pos, size, "", std::move(onClick));
  // The caption is 80 units wider than the face. A 96-unit button gets 176, which still fits the
  // 200-unit spacing of the title's bottom row.
  GameObject& cap = element(w, b.transform(), "Caption", kBottom, {0, -34}, {size.x + 80, 34});
  UiText& t = text(w, cap.transform(), caption, 26);
  if (label) *label = Ref<UiText>(&t);
  return b;
}

// ---- templates ------------------------------------------------------------------------------

GameObject* confirmPopup(World& w, Vec3, Quat) {
  GameObject& root = w.createObject("ConfirmPopup");
  canvasOn(root, kPopupOrder);
  GameObject* veil = nullptr;
  // The dialog gives back two objects: the box, which holds the content, and the veil through the
  // pointer. The popup takes the veil as its main panel, not the box.
  GameObject& box = uikit::dialog(w, root.transform(), "Body", {660, 440}, &veil);
  auto* p = root.addComponent<ConfirmPopup>();
  p->mainPanel = Ref<GameObject>(veil);
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -30}, {600, 70});
  p->textTitle = Ref<UiText>(&text(w, title.transform(), "", 48, kGold));
  GameObject& msg = element(w, box.transform(), "Message", kCentre, {0, 40}, {580, 100});
  p->textMessage = Ref<UiText>(&text(w, msg.transform(), "", 28, kInk));
  p->textMessage->outlineWidth = 0;
  Ref<UiText> yes, no;
  // The three buttons are made with empty handlers; the popup component receives references to
  // them instead, so the same template can serve any question.
  p->buttonYes =
      Ref<UiButton>(&captioned(w, box.transform(), "Yes", "yes", kBottom, {-110, 110}, {112, 112}, "Yes", &yes, {}));
  p->buttonNo =
      Ref<UiButton>(&captioned(w, box.transform(), "No", "no", kBottom, {110, 110}, {112, 112}, "No", &no, {}));
  p->textYes = yes;
  p->textNo = no;
  p->buttonClose = Ref<UiButton>(&button(w, box.transform(), "Close", "close", {1, 1}, {20, 20}, {72, 72}, "X", {}));
  // The root goes in here, canvas included, while the other panels of this scene register their
  // veil or their filled panel.
  MenuPanels::add("ConfirmPopup", root);
  return &root;
}

GameObject* toast(World& w, Vec3, Quat) {
  GameObject& root = w.createObject("Toast");
  canvasOn(root, kToastOrder);
  GameObject& bar = element(w, root.transform(), "Bar", kBottom, {0, 90}, {900, 64});
  // The bar takes no raycasts, so a toast does not block presses on what lies under it, although
  // its canvas is above the menus.
  image(bar, "", Color::hex(0x1b1b2f, 0.85f)).raycastTarget = false;
  auto* t = root.addComponent<ToastController>();
  t->text = Ref<UiText>(&text(w, bar.transform(), "", 28));
  return &root;
}

GameObject* levelButton(World& w, Vec3, Quat) {
  // The position and rotation given to the template are not used; the size is set here, and the
  // placing is left to whoever creates the button.
  GameObject& o = w.createObject("LevelButton");
  auto* r = o.addComponent<UiRect>();
  r->sizeDelta = {120, 120};
  UiImage& face = image(o, "ui/levelbutton/normal", Color::hex(0x3d8bd9));
  auto* lb = o.addComponent<LevelButton>();
  auto* b = o.addComponent<UiButton>();
  // The handler keeps a plain pointer to the LevelButton. Both components sit on the same object,
  // so the pointer is good for as long as the button can be pressed.
  b->onClick([lb] { lb->LoadLevel(); });
  lb->face = Ref<UiImage>(&face);
  lb->lockedSprite = content::sprite("ui/levelbutton/locked");
  UiText& num = text(w, o.transform(), "", 44);
  lb->text = Ref<UiText>(&num);
  lb->textObject = Ref<GameObject>(&num.gameObject());
  GameObject& castle = element(w, o.transform(), "Castle", kCentre, {0, 4}, {84, 84});
  // The castle and the stars take no raycasts, so a press on them still reaches the button's face.
  image(castle, "ui/levelbutton/castle", Color::hex(0xe08a2e)).raycastTarget = false;
  castle.setActive(false);
  lb->castleImage = Ref<GameObject>(&castle);
  GameObject& stars = element(w, o.transform(), "Stars", kBottom, {0, -26}, {110, 40});
  lb->starsImage = Ref<UiImage>(&image(stars, "ui/star/lit", kGold));
  lb->starsImage->raycastTarget = false;
  lb->stars = Ref<GameObject>(&stars);
  // The array counts from zero and the pictures from one: index 0 holds "ui/stars/1" and index 2
  // holds "ui/stars/3".
  for (int i = 0; i < 3; ++i)
    lb->starsSprites[static_cast<size_t>(i)] = content::sprite("ui/stars/" + std::to_string(i + 1));
  return &o;
}

GameObject* worldPage(World& w, Vec3, Quat) {
  GameObject& page = w.createObject("World");
  // The page stretches over its parent, so the anchors of the arrows below refer to the edges of
  // the area the page is placed in.
  page.addComponent<UiRect>()->stretch();
  auto* v = page.addComponent<LevelSelectWorldView>();
  GameObject& bg = element(w, page.transform(), "Background", kCentre, {0, -16}, {760, 648});
  // This blue tint is only a first value; the dimming colour set a few lines below replaces it.
  UiImage& pic = image(bg, "ui/panel/inset", Color::hex(0x27496d, 0.85f));
  pic.raycastTarget = false;
  v->BackgroundObject = Ref<UiImage>(&pic);
  // Index 0 holds the picture of world 1, so a world number has to be lowered by one before it is
  // used here.
  for (int i = 1; i <= 4; ++i) v->backgroundSprites.push_back(content::sprite("ui/loading/world" + std::to_string(i)));
  // The world pictures show through the panel, dimmed so the buttons read.
  pic.color = Color{0.55f, 0.55f, 0.65f, 1};
  GameObject& label = element(w, page.transform(), "Name", kTop, {0, -40}, {600, 60});
  v->title = Ref<UiText>(&text(w, label.transform(), "", 44, kGold));
  v->prevButton = Ref<GameObject>(&button(w, page.transform(), "Prev", "prev", {0, 0.5f}, {150, 40}, {96, 96}, "<", [] {
                                     // A template is built without a StartGame at hand, so the
                                     // arrow looks it up in the current world at each press. With
                                     // no world or no StartGame the press does nothing.
                                     if (World* cw = World::current())
                                       if (auto* m = cw->findObjectOfType<StartGame>()) m->PrevWorld();
                                   }).gameObject());
  v->nextButton =
      Ref<GameObject>(&button(w, page.transform(), "Next", "next", {1, 0.5f}, {-150, 40}, {96, 96}, ">", [] {
                         if (World* cw = World::current())
                           if (auto* m = cw->findObjectOfType<StartGame>()) m->NextWorld();
                       }).gameObject());
  return &page;
}

// ---- the scene ------------------------------------------------------------------------------

void buildTitle(World& w, Transform& root, StartGame& sg) {
  // The handlers below capture sg by reference. This works because the StartGame component sits on
  // the root that these buttons hang under.
  GameObject& menu = uikit::fill(w, root, "MenuGUI");
  sg.MenuGUI = Ref<GameObject>(&menu);
  MenuPanels::add("MenuGUI", menu);
  GameObject& title = element(w, menu.transform(), "Title", kCentre, {0, 170}, {900, 140});
  text(w, title.transform(), "HOPQUILL", 120, kGold).shadowOffset = {6, -6};
  for (int i = 0; i < 6; ++i) {
    // The six stars spread evenly from x -420 to 420 in steps of 168. Even ones sit at height 90
    // and odd ones at 260, which makes a zigzag around the title.
    GameObject& tw = element(w, menu.transform(), "MenuEffect" + std::to_string(i), kCentre,
                             {-420.f + 168.f * static_cast<float>(i), i % 2 ? 260.f : 90.f}, {40, 40});
    image(tw, "ui/star/lit", kGold).raycastTarget = false;
    tw.addComponent<MenuEffect>();
  }
  button(w, menu.transform(), "Play", "play", kCentre, {0, -20}, {176, 136}, "PLAY",
         [&sg] { sg.ShowLevelSelectGUI(); });
  // The bottom row runs from -500 to 500 in steps of 200, though the buttons are not created in
  // that order; a new one needs a free place or a new spacing.
  UiButton& sound = captioned(w, menu.transform(), "Sound", "sound_on", kBottom, {-300, 110}, {96, 96}, "Sound",
                              nullptr, [&sg] { sg.MuteSounds(); });
  // The controller gets the button's image rather than the button, so the face can be changed
  // between the two sprites below: on at index 0, off at index 1.
  sg.SoundButton = Ref<UiImage>(sound.gameObject().getComponent<UiImage>());
  sg.soundSprites = {content::sprite("ui/button/sound_on/normal"), content::sprite("ui/button/sound_off/normal")};
  captioned(w, menu.transform(), "Rate", "rate", kBottom, {-100, 110}, {96, 96}, "Rate", nullptr,
            [&sg] { sg.RateButton(); });
  captioned(w, menu.transform(), "Shop", "shop", kBottom, {100, 110}, {96, 96}, "Shop", nullptr,
            [&sg] { sg.ShowShop(); });
  captioned(w, menu.transform(), "Quit", "quit", kBottom, {300, 110}, {96, 96}, "Quit", nullptr, [&sg] { sg.Quit(); });
  // The settings pages take the title's place while they are open.
  captioned(w, menu.transform(), "Options", "options", kBottom, {-500, 110}, {96, 96}, "Options", nullptr,
            [&sg] { SettingsPage::OpenPage("OptionsGUI", sg.MenuGUI.get()); });
  // The page name must be the string that controlsPage registers with MenuPanels. sg.MenuGUI is
  // read at the press, not while the scene is being built.
  captioned(w, menu.transform(), "Controls", "controls", kBottom, {500, 110}, {96, 96}, "Controls", nullptr,
            [&sg] { SettingsPage::OpenPage("ControlsGUI", sg.MenuGUI.get()); });
}

void buildLevelSelect(World& w, Transform& root, StartGame& sg) {
  GameObject& sel = uikit::fill(w, root, "LevelSelectGUI");
  image(sel, "", Color::hex(0x16324f));
  sg.LevelSelectGUI = Ref<GameObject>(&sel);
  MenuPanels::add("LevelSelectGUI", sel);
  GameObject& swipe = uikit::fill(w, sel.transform(), "SwipeArea");
  // Fully transparent, but still an image that takes raycasts: this is what lets a swipe on an
  // empty spot reach WorldSwipe.
  image(swipe, "", Color{0, 0, 0, 0});
  swipe.addComponent<WorldSwipe>();
  // The strip and the Back button are made after the swipe area so that they lie over it and get
  // their presses first. The strip itself is left empty here.
  GameObject& strip = uikit::fill(w, sel.transform(), "ButtonsGUI");
  sg.ButtonsGUI = Ref<GameObject>(&strip);
  sg.buttonBack = Ref<GameObject>(&button(w, sel.transform(), "Back", "back", {0, 1}, {20, -20}, {96, 96}, "<<", [&sg] {
                                     sg.ShowMainMenuGUI();
                                   }).gameObject());
}

void buildShop(World& w, Transform& root, StartGame& sg) {
  // The panel comes back already hidden, so the reference is all the controller needs to show it
  // later.
  sg.panelShop = Ref<GameObject>(&buildStorePanel(w, root, "PanelShop"));
}

void buildDialogLayer(World& w, StartGame& sg) {
  // The layer is an object of its own with its own canvas, not a child of the StartGame root, so
  // it does not depend on the menu's objects being shown.
  GameObject& layer = w.createObject("DialogGUI");
  canvasOn(layer, kDialogOrder);
  layer.addComponent<DialogGUIController>();
  sg.DialogGUI = Ref<GameObject>(&layer);
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, layer.transform(), "CookiesGUI", {760, 440}, &veil);
  MenuPanels::add("CookiesGUI", *veil);
  auto* c = veil->addComponent<CookiesGUIController>();
  c->gui = Ref<GameObject>(veil);
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -30}, {700, 64});
  c->TitleText = Ref<UiText>(&text(w, title.transform(), "", 48, kGold));
  GameObject& msg = element(w, box.transform(), "Message", kCentre, {0, 30}, {680, 200});
  c->messageText = Ref<UiText>(&text(w, msg.transform(), "", 22, kInk));
  c->messageText->outlineWidth = 0;
  // The captions start empty. Despite their names, okButton and readmoreButton receive references
  // to the caption texts, not to the buttons, so the controller can write the wording.
  UiButton& ok = captioned(w, box.transform(), "OK", "yes", kBottom, {120, 70}, {112, 112}, "", &c->okButton,
                           [c] { c->CloseDialog(); });
  UiButton& more = captioned(w, box.transform(), "ReadMore", "next", kBottom, {-120, 70}, {112, 112}, "",
                             &c->readmoreButton, [c] { c->OpenBrowserAndReadMore(); });
  (void)ok;
  (void)more;
  sg.CookiesGUI = Ref<GameObject>(veil);
}

}  // namespace

void buildFocusOutline(World& w, int order) {
  GameObject& root = w.createObject("FocusOutline");
  auto* canvas = root.addComponent<Canvas>();
  // A negative order asks for the default of 100; zero and above are used as given. The canvas
  // area keeps its default here, unlike canvasOn, which sets it to the window.
  canvas->sortOrder = order < 0 ? kFocusOrder : order;
  GameObject& frame = w.createObject("Frame", &root.transform());
  frame.addComponent<UiRect>();
  auto* f = root.addComponent<FocusOutline>();
  f->frame = Ref<GameObject>(&frame);
  // One row for each side of the frame, as min and max anchor: top, bottom, left, right. The
  // outward directions, the pivots and f->bars use the same order, so a change must be made in all
  // of them.
  const Vec2 anchors[4][2] = {{{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
  const Vec2 outward[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // The yellow is about as bright as the panels' paper: a dark edge on both sides makes it read by
  // brightness too, on paper, on sky and on the blue buttons alike.
  constexpr float kShade = 3.f;
  auto edge = [&](size_t i, const char* name, float grow, Color color) {
    GameObject& bar = w.createObject(name, &frame.transform());
    auto* r = bar.addComponent<UiRect>();
    r->anchorMin = anchors[i][0];
    r->anchorMax = anchors[i][1];
    // The anchors stretch a bar along its side, so that part of the size is only what is added to
    // the frame's length. With grow 3 the top shade is 6 units longer than the frame and 6 thicker
    // than the yellow bar.
    r->sizeDelta = i < 2 ? Vec2{2 * grow, FocusOutline::kThickness + 2 * grow}
                         : Vec2{FocusOutline::kThickness + 2 * grow, 2 * grow};
    // The pivot lies on the frame's own side, so a bar with grow 0 starts at the frame's edge and
    // thickens inwards.
    r->pivot = i == 0 ? Vec2{0.5f, 1} : i == 1 ? Vec2{0.5f, 0} : i == 2 ? Vec2{0, 0.5f} : Vec2{1, 0.5f};
    // Pushing the bar outwards by grow centres the shade on the yellow: at the top it starts 3
    // units above the frame's edge and ends 3 units below the yellow bar.
    r->anchoredPosition = {outward[i].x * grow, outward[i].y * grow};
    auto* img = bar.addComponent<UiImage>();
    img->color = color;
    img->raycastTarget = false;
    return img;
  };
  // The shades are made first so that the yellow bars lie over them; the other way round they
  // would cover the yellow completely.
  for (size_t i = 0; i < 4; ++i) edge(i, "Shade", kShade, Color::hex(0x1a1a2e));
  // Only the yellow bars are handed to the component. The shades need no reference, since they
  // follow the frame as its children.
  for (size_t i = 0; i < 4; ++i) f->bars[i] = Ref<UiImage>(edge(i, "Edge", 0, Color::hex(0xffe14a)));
  // Only the frame is hidden. The component sits on the root, which stays active and can show the
  // frame again.
  frame.setActive(false);
}

// Templates are found by these strings, so a name here has to match the one used when creating an
// object. The confirm popup takes its name from a constant in its class.
void registerMenuTemplates() {
  World::registerTemplate(ConfirmPopup::CONFIRM_POPUP_PATH, confirmPopup);
  World::registerTemplate("Popup/Toast", toast);
  World::registerTemplate("LevelButton", levelButton);
  World::registerTemplate("LevelSelectWorldView", worldPage);
}

void buildMenuScene(World& w) {
  GameObject& camObj = w.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.addComponent<Camera>()->backgroundColor = Color::hex(0x3a7bd5);

  // In this scene a looping source that starts by itself carries the music, without the manager
  // the level scene uses. StartGame receives this object as its MenuController.
  GameObject& music = w.createObject("MenuController");
  auto* src = music.addComponent<AudioSource>();
  src->music = true;
  src->loop = true;
  src->playOnAwake = true;
  src->volume = 0.7f;
  src->clip = content::lazyMusic("menu");

  GameObject& root = w.createObject("StartGame");
  canvasOn(root, kMenuOrder);
  GameObject& bg = uikit::fill(w, root.transform(), "Background");
  image(bg, "ui/loading/world1", Color::hex(0x3a7bd5));
  // Wired first, woken last: the controller's start reads the whole layout.
  w.beginBatch();
  // Each builder that takes sg fills in some of its references, so they all have to run before the
  // batch ends.
  auto* sg = root.addComponent<StartGame>();
  sg->MenuController = Ref<GameObject>(&music);
  buildTitle(w, root.transform(), *sg);
  buildLevelSelect(w, root.transform(), *sg);
  buildShop(w, root.transform(), *sg);
  buildPromotion(w, root.transform(), *sg);
  buildSettingsPages(w, root.transform());
  // Made after the other panels under this root, so that the opaque loading screen covers them
  // when it is shown.
  GameObject& loading = uikit::fill(w, root.transform(), "LoadingGUI");
  image(loading, "", Color::hex(0x10101a));
  text(w, loading.transform(), StaticStrings::loadingText, 44);
  sg->LoadingGUI = Ref<GameObject>(&loading);
  buildDialogLayer(w, *sg);
  buildFocusOutline(w, -1);
  w.endBatch();
}

}  // namespace hq
