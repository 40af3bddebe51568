#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"

namespace hq {

class RenderSystem;

/// Direction for keyboard and gamepad navigation between buttons.
enum class NavDirection { Up, Down, Left, Right };

/// Lays out, draws and feeds input to every canvas of a world. Pointer calls come from the engine on the main
/// thread (between frames or from World::beforeFrame) and are delivered to handlers at once.
class UiSystem : public WorldSystem {
 public:
  static constexpr int kMouse = -1;  ///< pointer id of the mouse

  /// A UI system for this world (use install).
  explicit UiSystem(World& world);
  /// Stops its overlay from drawing.
  ~UiSystem() override;
  /// Adds a UI system drawn by this render system over the world (overlay `order`).
  static UiSystem& install(World& world, RenderSystem& render, int order = 100);
  /// Adds a UI system with no window (tests, headless runs); see setScreenSize.
  static UiSystem& install(World& world);

  /// Output size used when there is no render system.
  void setScreenSize(int w, int h);
  /// Updates every canvas's screen area from the output size.
  void layout();
  /// Draws every active canvas, lowest sort order first.
  void draw(RenderContext& ctx);

  // ---- pointers (output pixels) ------------------------------------------------------------
  /// A pointer went down at an output pixel.
  void pointerDown(int id, Vec2 px);
  /// A pointer moved (down or, for the mouse, hovering).
  void pointerMove(int id, Vec2 px);
  /// A pointer was released.
  void pointerUp(int id, Vec2 px);
  /// Ends a pointer without a click (lost focus, touch cancelled).
  void pointerCancel(int id);
  /// The top-most raycast target under a point, or null.
  GameObject* hitTest(Vec2 px);
  /// The pointer is over a UI element that blocks it.
  bool isPointerOverUi(int id);

  // ---- focus ---------------------------------------------------------------------------------
  /// The focused button, or null.
  UiButton* focused() const { return focus_.get(); }
  /// Focuses a button (null clears the focus).
  void setFocus(UiButton* b);
  /// Focuses the first interactable, active button under `root`, depth first in child order; false when
  /// there is none.
  bool focusFirstIn(Transform& root);
  /// Moves focus to the nearest usable button that way (the first one when nothing is focused).
  bool moveFocus(NavDirection d);
  /// Clicks the focused button; false when there is none or it does not accept input.
  bool activateFocused();

  /// Drops the focus when its button goes.
  void componentDestroyed(Component& c) override;

 private:
  struct Node;
  struct PointerState {
    bool down = false;
    Vec2 last;
    Ref<GameObject> pressTarget;
    std::vector<Ref<GameObject>> hovered;
  };
  Vec2 outputSize() const;
  void collect(std::vector<Node>& out);
  const Node* hit(const std::vector<Node>& nodes, Vec2 px) const;
  std::vector<Ref<GameObject>> handlerChain(const std::vector<Node>& nodes, const Node* hit) const;
  void updateHover(int id, PointerState& st, const std::vector<Ref<GameObject>>& now, const PointerEvent& base);
  PointerEvent eventFor(int id, Vec2 px, const PointerState& st, GameObject* target) const;
  std::vector<UiButton*> usableButtons();

  World& world_;
  RenderSystem* render_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int screenW_ = 1280, screenH_ = 720;
  std::map<int, PointerState> pointers_;
  Ref<UiButton> focus_;
};

}  // namespace hq
