#pragma once
#include <functional>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiGraphic.h"

namespace hq {

/// A clickable element: press and release on it (pointer), or activation while focused (keys, gamepad).
/// Tints its target graphic by state.
class UiButton : public Component, public PointerHandler {
 public:
  /// Registers the button for navigation.
  UiButton();
  /// Unregisters it.
  ~UiButton() override;
  /// Every button that exists, in creation order (any world, active or not).
  static const std::vector<UiButton*>& all();

  /// False ignores input and shows the disabled tint.
  bool interactable = true;
  UiGraphic* targetGraphic = nullptr;  ///< null: the first graphic on the same object
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  ///< hovered or focused
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Adds a click callback; callbacks run in the order they were added.
  void onClick(std::function<void()> fn) { clicks_.push_back(std::move(fn)); }
  /// Removes every click callback.
  void clearClicks() { clicks_.clear(); }
  /// Runs the click callbacks now if the button accepts input.
  bool click();
  /// Interactable itself and under no non-interactable canvas group.
  bool acceptsInput() const;
  /// Held down by at least one pointer that is still over it.
  bool pressed() const;
  /// At least one pointer is over it.
  bool hovered() const { return !hovering_.empty(); }
  /// Keyboard and gamepad focus (set by UiSystem).
  bool focused() const { return focused_; }
  /// Pushes the state tint into the target graphic.
  void applyState();

  /// Starts a press by this pointer.
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  friend class UiSystem;
  std::vector<std::function<void()>> clicks_;
  std::set<int> pressing_, hovering_, released_;  // released_: pressed here, awaiting the click
  bool focused_ = false;
};

/// True when every canvas group from the object up allows interaction.
bool uiInteractable(const GameObject& o);

}  // namespace hq
