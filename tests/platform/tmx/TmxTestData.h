#pragma once
#include <string>

namespace hq::tmx::test {

/// Folder of the map reader's fixture files.
inline std::string dataDir() { return std::string(HQ_SOURCE_DIR) + "/tests/data/tmx"; }
/// Path of one fixture file.
inline std::string fixture(const std::string& name) { return dataDir() + "/" + name; }

}  // namespace hq::tmx::test
