#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace hq {

/// Every panel and popup that can be open, by the name the game gives it ("MenuGUI", "ConfirmPopup").
/// Panels add themselves when they are built; the headless runner and tests ask which ones are open.
class MenuPanels {
 public:
  /// Names `panel`; a panel already listed under another name is renamed. Entries go with their objects.
  static void add(const std::string& name, GameObject& panel);
  /// Names of the listed panels that are visible now, in the order they were added.
  static std::vector<std::string> open();
  /// True when the panel of that name is visible.
  static bool isOpen(const std::string& name);
  /// The live panel of that name, or null.
  static GameObject* find(const std::string& name);
};

}  // namespace hq
