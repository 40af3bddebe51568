#pragma once

namespace hq::tmx {
struct Properties;
}

namespace hq {

/// A behaviour that takes its own settings from the level-map object it was created for. The level
/// loader calls configure() on every such behaviour of a freshly placed object, after its box is sized.
class MapConfigurable {
 public:
  virtual ~MapConfigurable() = default;
  virtual void configure(const tmx::Properties& props) = 0;
};

}  // namespace hq
