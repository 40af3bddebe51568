#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Json.h"
#include "sim/SimRunner.h"

namespace hq::test {

/// A scratch folder removed when the test ends.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("hq-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name, const std::string& text) const {
    const auto p = path_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string path() const { return path_.string(); }
  std::string sub(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// A TMX map of `width` × 20 tiles with the given object layers (XML of <objectgroup> elements).
inline std::string tmxMap(int width, const std::string& objectGroups, const std::string& extra = "") {
  return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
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

/// Parses a command's stdout, failing the test when it is not one JSON object.
inline Json parsed(const sim::Outcome& o) {
  EXPECT_EQ(o.exitCode, 0) << o.err;
  std::string err;
  auto j = parseJson(o.out, &err);
  EXPECT_TRUE(j.has_value()) << err << "\n" << o.out;
  return j ? *j : Json::object();
}

}  // namespace hq::test
