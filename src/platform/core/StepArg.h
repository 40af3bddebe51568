#pragma once
#include <string>
#include <variant>

#include "platform/core/Math.h"

namespace hq {

/// The optional single argument of a named step or message.
using StepArg = std::variant<std::monostate, int, float, bool, std::string, Vec3>;

/// Reads an argument as a number, whatever numeric alternative it holds.
inline float argFloat(const StepArg& a, float def = 0.f) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.f : 0.f;
  return def;
}
inline int argInt(const StepArg& a, int def = 0) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  return def;
}

}  // namespace hq
