#pragma once
// Small maps the game tests are built on, written once.
#include <string>

namespace hq::test {

/// A TMX map of `width` × 20 tiles with the given object layers (XML of <objectgroup> elements).
inline std::string tmxMap(int width, const std::string& objectGroups, const std::string& extra = "") {
  return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
         "width=\"" +
         std::to_string(width) + "\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n" + extra +
         objectGroups + "</map>\n";
}

/// One object in tile units, with optional properties "1" and "2".
inline std::string obj(double x, double y, double w = 1, double h = 1, const std::string& p1 = "",
                       const std::string& p2 = "") {
  std::string s = "<object x=\"" + std::to_string(x * 32) + "\" y=\"" + std::to_string(y * 32) + "\" width=\"" +
                  std::to_string(w * 32) + "\" height=\"" + std::to_string(h * 32) + "\"";
  if (p1.empty() && p2.empty()) return s + "/>";
  s += "><properties>";
  if (!p1.empty()) s += "<property name=\"1\" value=\"" + p1 + "\"/>";
  if (!p2.empty()) s += "<property name=\"2\" value=\"" + p2 + "\"/>";
  return s + "</properties></object>";
}

inline std::string layer(const std::string& name, const std::string& objects) {
  return "<objectgroup name=\"" + name + "\">" + objects + "</objectgroup>\n";
}

/// A flat floor from x0 to x1 at the usual ground row, as a "physics" object.
inline std::string floorBox(double x0, double x1, double top = 17) { return obj(x0, top, x1 - x0, 20 - top); }

/// A floor across the whole map with the player standing on it at (playerX, playerRow); `walls` are more
/// "physics" objects, `extra` more object layers.
inline std::string makeFlatMap(int width, const std::string& extra = "", const std::string& walls = "",
                               double playerX = 3, double playerRow = 15) {
  return tmxMap(width, layer("physics", floorBox(0, width) + walls) + layer("player", obj(playerX, playerRow)) + extra);
}

}  // namespace hq::test
