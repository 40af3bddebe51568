/*
 * Checks that parseJson returns a value for valid text and, for bad text, an empty optional with a
 * reason instead of an exception. Nesting is limited to kJsonMaxDepth, counted outside strings
 * only.
 */
#include "platform/app/Json.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(JsonTest, ParsesValidDocuments) {
  // Starts non-empty to show that a successful parse clears an old message.
  std::string error = "stale";
  auto v = parseJson(R"([{"name":"Hop","icon":"a.png","n":3,"f":0.75,"ok":true}])", &error);
  ASSERT_TRUE(v.has_value());
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(v->is_array());
  EXPECT_EQ((*v)[0]["name"], "Hop");
  EXPECT_EQ((*v)[0]["n"], 3);
  EXPECT_FLOAT_EQ((*v)[0]["f"].get<float>(), 0.75f);
  EXPECT_EQ(parseJson("  42 ")->get<int>(), 42);
  EXPECT_EQ(*parseJson(R"("[[[[")"), Json("[[[["));
}

TEST(JsonTest, RejectsMalformedTextWithAReasonAndNeverThrows) {
  // The last case passes its length of 7 so the embedded NUL stays in the text.
  const std::string bad[] = {
      "",
      "   ",
      "{",
      "[1,]",
      "{\"a\":}",
      "nul",
      "[1] trailing",
      "{'a':1}",
      "\"\xff\"",
      "\"unterminated",
      std::string("[1,\0 2]", 7),
  };
  for (const std::string& text : bad) {
    std::string error;
    EXPECT_EQ(parseJson(text, &error), std::nullopt) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_NO_THROW(parseJson(text));
  }
}

TEST(JsonTest, NestingLimit) {
  auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
  };
  // The limit is inclusive: exactly kJsonMaxDepth levels parse, one more fails.
  EXPECT_TRUE(parseJson(nested(kJsonMaxDepth)).has_value());
  std::string error;
  EXPECT_FALSE(parseJson(nested(kJsonMaxDepth + 1), &error).has_value());
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
  EXPECT_FALSE(parseJson(std::string(1000000, '{')).has_value());
  // Brackets and escaped quotes inside strings are not nesting.
  const std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  auto v = parseJson(inString);
  ASSERT_TRUE(v.has_value());
  // The escaped quote decodes to one character: 1000 + 1 + 1000 = 2001.
  EXPECT_EQ((*v)[0].get<std::string>().size(), 2001u);
}

}  // namespace
}  // namespace hq
