/*
 * Builds the level scene object by object and decides how play begins in it. registerGameContent
 * registers the templates and the two scene builders by name, so the world can call buildGameScene
 * when that scene is asked for. The builder sets the layer rules, then makes the camera with three
 * scenery layers under it, the music, the menus, the touch controls and, last, the map loader.
 * startPlay reaches the menus and the player through the shared GameManager, and starts the clock
 * itself only when there is no menus controller.
 */
#include "scenes/GameContent.h"

#include <string>

#include "content/art/GameArt.h"
#include "content/sound/SoundBank.h"
#include "flow/GameMenusController.h"
#include "flow/GameMusicManager.h"
#include "level/GameBackground.h"
#include "level/MapLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "player/CameraFollowPlayer.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "registry/SoundId.h"
#include "registry/WorldFrame.h"
#include "templates/TemplateKit.h"
#include "templates/Templates.h"

namespace hq {
namespace {

// The loop's list includes kLayerBullet itself, so two fireballs pass through each other. A new
// layer that fireballs should ignore has to be added to that list.
void setUpCollisionMatrix() {
  using namespace kit;
  // Pickups and markers only matter to the player; enemies walk through each other's pickups.
  Physics2D::ignoreLayerCollision(kLayerEnemy, kLayerPickup);
  Physics2D::ignoreLayerCollision(kLayerEnemy, kLayerWall);
  // Fireballs meet only the ground, blocks and enemies; they leave through the screen's left edge.
  for (int other : {kLayerPlayer, kLayerPickup, kLayerWall, kLayerBullet})
    Physics2D::ignoreLayerCollision(kLayerBullet, other);
}

// A scenery layer under the camera: a sprite repeated far enough that the scroll never runs out.
GameObject& sceneryLayer(World& w, const char* name, Transform& camera, int order, float z) {
  GameObject& o = kit::object(w, name, "", kit::kLayerDefault, &camera);
  // The position is local to the camera, which stands at z -10: the sky's 30 comes out at world z
  // 20, the near hills' 10 at world z 0.
  o.transform().setLocalPosition({0, 0, z});
  auto* r = o.addComponent<SpriteRenderer>();
  r->sortingLayer = "Background";
  // All three layers share one sorting layer, so this number alone sets their order: -30 for the
  // sky, -20 for the far hills, -10 for the near ones.
  r->orderInLayer = order;
  r->drawMode = SpriteDrawMode::Tiled;
  r->scenery = true;
  return o;
}

// The mid picture comes first in the pair and the near one second; "castle" gives
// "background/castle/mid" and "background/castle/near".
GameBackground::Pair pairOf(const char* look) {
  const std::string base = std::string("background/") + look;
  return {content::background(base + "/mid"), content::background(base + "/near")};
}

void fillLooks(GameBackground& bg) {
  bg.world1 = pairOf("world1");
  bg.world2 = pairOf("world2");
  bg.world3 = pairOf("world3");
  bg.world4 = pairOf("world4");
  bg.castle = pairOf("castle");
  bg.bonus1 = pairOf("underground");
  bg.bonus2 = pairOf("clouds");
  bg.bonus3 = pairOf("water");
  const char* looks[] = {"world1", "world2", "world3", "world4", "castle"};
  // The index follows the looks array: worlds 1 to 4 sit at 0 to 3 and the castle at 4. The bound
  // repeats the array's length, so a new look means changing both, and the same holds for the
  // bonus skies below.
  for (size_t i = 0; i < 5; ++i) bg.skies[i] = content::background(std::string("background/") + looks[i] + "/far");
  const char* bonus[] = {"underground", "clouds", "water"};
  for (size_t i = 0; i < 3; ++i) bg.bonusSkies[i] = content::background(std::string("background/") + bonus[i] + "/far");
}

void buildMusic(World& w) {
  GameObject& o = kit::object(w, "GameMusicManager");
  auto* src = o.addComponent<AudioSource>();
  src->music = true;
  src->loop = true;
  src->volume = 0.8f;
  auto* m = o.addComponent<GameMusicManager>();
  // The entry is captured by copy, so the stored loader does not depend on the loop's reference.
  // The choice between music and sound is made when the clip is loaded, not here.
  for (const SoundEntry& e : soundTable())
    m->setClip(e.id, LazyClip([e] { return e.music ? content::lazyMusic(e.name) : content::lazySound(e.name); }));
}

void buildGameScene(World& w) {
  setUpCollisionMatrix();
  GameObject& camObj = kit::object(w, "Main Camera", "MainCamera");
  camObj.transform().setPosition({0, 0, -10});
  auto* cam = camObj.addComponent<Camera>();
  cam->setOrthographicSize(WorldFrame::kOrthographicSize);
  cam->backgroundColor = Color::hex(0x6ec6ff);
  cam->sceneryInMargins = true;

  GameObject& sky = sceneryLayer(w, "Sky", camObj.transform(), -30, 30);
  // Wide enough for the margins of a 21:9 screen; one more sky picture (16 units) each side keeps the
  // clouds where they were.
  sky.getComponent<SpriteRenderer>()->size = {68, 20};
  GameObject& far = sceneryLayer(w, "FarScenery", camObj.transform(), -20, 20);
  GameObject& near = sceneryLayer(w, "NearScenery", camObj.transform(), -10, 10);
  auto* follow = camObj.addComponent<CameraFollowPlayer>();
  follow->followObject = true;
  // The nearer hills scroll at nine tenths of the tiles' speed, the farther ones at half.
  follow->background1 = Ref<GameObject>(&near);
  // The nearer layer goes in background1 and the farther in background2; swapped, the far hills
  // would outrun the near ones.
  follow->background2 = Ref<GameObject>(&far);

  auto* bg = camObj.addComponent<GameBackground>();
  fillLooks(*bg);
  bg->skyRenderer = Ref<SpriteRenderer>(sky.getComponent<SpriteRenderer>());
  bg->background = Ref<SpriteRenderer>(far.getComponent<SpriteRenderer>());
  bg->foreground = Ref<SpriteRenderer>(near.getComponent<SpriteRenderer>());
  auto* parallax = camObj.addComponent<BackgroundMovingController>();
  // The sky is not handed to the follow component. It gets a mover of its own, which the
  // controller on the camera knows through its bgs list.
  auto* skyMove = sky.addComponent<BaseBackgroundMoving>();
  skyMove->speed = 0.002f;
  parallax->bgs.emplace_back(skyMove);

  buildMusic(w);
  buildGameMenus(w);
  buildTouchControls(w);

  GameObject& loaderObj = kit::object(w, "MapLoader");
  loaderObj.addComponent<MapLoader>();
}

}  // namespace

void registerGameContent() {
  // Guards against a second registration: the flag is set before the work, so later calls return
  // at once.
  static bool done = false;
  if (done) return;
  done = true;
  registerTemplates();
  registerMenuTemplates();
  World::registerScene("GameScene", buildGameScene);
  World::registerScene("MenuScene", buildMenuScene);
}

void startPlay(World&) {
  GameManager& gm = GameManager::Instance();
  // With a menus controller present, the start belongs to it, and the early return leaves the time
  // scale, gameStarted and the timer untouched here.
  if (GameMenusController* menus = gm.gameMenusController.get()) {
    menus->OnPreLevelStart();
    return;
  }
  Time::setTimeScale(1);
  gm.gameStarted = true;
  // The player may be absent; play is then marked as started but no timer runs.
  if (PlayerController* pc = gm.playerController.get()) pc->startTimer();
}

}  // namespace hq
