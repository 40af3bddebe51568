// libFuzzer target for the TMX reader: any bytes must give a map or an error, never a crash.
// Built with -DHQ_FUZZ=ON and run by scripts/fuzz-tmx.sh. Inputs are read as a map in the fixture
// folder, with the fixture search folder and the game's data folder (its Maps sub-folder holds the
// shipped tilesets) to search, so fixture maps and shipped levels both load as seeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tmx/TmxMap.h"

#ifndef HQ_FUZZ_TMX_DIR
#define HQ_FUZZ_TMX_DIR ""
#endif
#ifndef HQ_FUZZ_DATA_DIR
#define HQ_FUZZ_DATA_DIR ""
#endif

namespace {

// Walk everything a loaded map offers so the helpers are exercised on hostile values too.
std::uint64_t touch(const hq::tmx::Map& map) {
  std::uint64_t sum = static_cast<std::uint64_t>(map.pixelWidth() + map.pixelHeight());
  for (const hq::tmx::TileLayer* layer : map.tileLayers()) {
    sum += layer->gidAt(layer->width - 1, layer->height - 1);
    for (std::uint32_t gid : layer->gids) {
      if (const hq::tmx::Tileset* ts = map.findTileset(gid))
        sum += ts->firstGid + (ts->tile(hq::tmx::tileId(gid) - ts->firstGid) != nullptr);
    }
  }
  for (const hq::tmx::ObjectGroup* group : map.objectGroups()) {
    if (map.objectGroup(group->name) == nullptr) __builtin_trap();
    for (const hq::tmx::Object& o : group->objects) {
      const hq::tmx::TileRect r = map.boundsInTiles(o);
      sum += static_cast<std::uint64_t>(r.x != r.x) + o.properties.value("1").size() + o.properties.value("2").size();
      for (const hq::tmx::Property& p : o.properties.list) {
        sum += p.asInt().has_value() + p.asFloat().has_value() + p.asBool().has_value() + p.asColor().has_value();
      }
    }
  }
  for (const hq::tmx::Property& p : map.properties.list) sum += static_cast<std::uint64_t>(p.asInt().value_or(0));
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> searchDirs = {std::string(HQ_FUZZ_TMX_DIR) + "/res", HQ_FUZZ_DATA_DIR};
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const hq::tmx::Result result = hq::tmx::parseMap(xml, "fuzz.tmx", HQ_FUZZ_TMX_DIR, searchDirs);
  if (result.ok()) {
    volatile std::uint64_t sink = touch(result.map());
    (void)sink;
  } else if (result.error().rfind("fuzz.tmx: ", 0) != 0) {
    __builtin_trap();  // every error must name the file
  }
  return 0;
}
