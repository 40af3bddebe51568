/*
 * Turns text into a JSON tree and reports failures as a message instead of an exception.
 * parseJson() first measures bracket depth in one pass, and only text within the limit reaches the
 * library's parser.
 */
#include "platform/app/Json.h"

#include <exception>

namespace hq {
namespace {

// Bracket depth outside strings; a quick pass that keeps hostile input from building huge trees.
int maxNesting(std::string_view text) {
  // Brackets inside strings do not count: {"a":"[["} has depth 1.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      // Stray closing brackets can take this below zero; such text is left for the parser to
      // refuse.
      --depth;
    }
  }
  return deepest;
}

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  try {
    if (maxNesting(text) > kJsonMaxDepth) {
      setError(error, "JSON nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
      return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end());
    // Success wipes any message left from an earlier call.
    if (error) error->clear();
    return value;
  } catch (const std::exception& e) {
    setError(error, e.what());
  } catch (...) {
    setError(error, "JSON could not be parsed");
  }
  return std::nullopt;
}

}  // namespace hq
