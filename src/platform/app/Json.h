#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace hq {

/// The game's JSON value type.
using Json = nlohmann::json;

/// Deepest nesting of arrays and objects parseJson() accepts; outside input deeper than this is refused.
inline constexpr int kJsonMaxDepth = 256;

/// Parses JSON text without ever throwing; on failure returns nothing and, when `error` is given,
/// stores a one-line reason there.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

}  // namespace hq
