#pragma once

namespace hq {

class ControlsPanel;
class OptionsPanel;
class Transform;
class World;

/// The options and controls pages, hidden, under `parent` (a full-screen element of a canvas).
struct SettingsPages {
  OptionsPanel* options = nullptr;
  ControlsPanel* controls = nullptr;
};
SettingsPages buildSettingsPages(World& w, Transform& parent);

}  // namespace hq
