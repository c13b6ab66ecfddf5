/*
 * Checks how JSON text becomes either a value or a one-line DataError, and how DescribeJson
 * shortens a value for such messages. Small builders make the texts that are too long to write
 * out, ParseFault turns a refused text into its message, and tables of cases compare the messages
 * by start, content and length. The tests share no state, so their order does not matter.
 */
#include "engine/data/json_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_error.h"

namespace eng {
namespace {

// Only DataError is caught, so any other exception from the parser escapes and fails the test.
std::string ParseFault(const std::string& text) {
  try {
    ParseJson(text, "data/x.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner +
         std::string(static_cast<std::size_t>(depth), ']');
}

std::string Repeat(const std::string& part, int times, std::string head) {
  for (int i = 0; i < times; ++i) head += part;
  return head;
}

TEST(JsonFileTest, UnreadableTextIsOneLineNamingTheFileAndField) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"number beyond a double", "[1e400]", "number overflow parsing '1e400' (field [0])"},
      {"number beyond a double in a key", R"({"gravity": [0, -1e999, 0]})",
       "number overflow parsing '-1e999' (field gravity[1])"},
      {"deep inside objects", R"({"a": [{"b": 1}, {"c": [2, 1e309]}]})", "(field a[1].c[1])"},
      {"bad syntax", R"({"a": [1, 2,]})", "invalid JSON"},
      {"nesting without end", std::string(100000, '['), "nested more than 256 levels deep"},
      {"nesting that closes", Nested(100000), "nested more than 256 levels deep"},
      {"deep nesting under a key", R"({"objects": )" + Nested(300) + "}", "(field objects[0][0]"},
      {"key twice", R"({"a": {"b": 1, "b": 2}})", "key \"b\" appears twice in one object"},
  };
  for (const Case& c : cases) {
    const std::string fault = ParseFault(c.text);
    // With position 0, rfind can match only at the start, so this checks the prefix.
    EXPECT_EQ(fault.rfind("data/x.json: ", 0), 0u) << c.name << ": " << fault;
    EXPECT_NE(fault.find(c.says), std::string::npos) << c.name << ": " << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos) << c.name;
    // A deep path written out in full would break this bound: 256 steps of "[0]" are already 768
    // characters.
    EXPECT_LT(fault.size(), 200u) << c.name;
  }
}

TEST(JsonFileTest, NestingUpToTheBoundReads) {
  const nlohmann::json deepest = ParseJson(Nested(kMaxJsonDepth, "7"), "data/x.json");
  const nlohmann::json* inner = &deepest;
  // Each at(0) takes off one pair of brackets, so after kMaxJsonDepth steps only the 7 is left.
  for (int i = 0; i < kMaxJsonDepth; ++i) inner = &inner->at(0);
  EXPECT_EQ(*inner, 7);
  EXPECT_NE(ParseFault(Nested(kMaxJsonDepth + 1, "7")), "");
}

TEST(JsonFileTest, DescribingAValueRendersOnlyItsHead) {
  // A value made in code can nest deeper than any file may; describing it stays bounded.
  nlohmann::json deep = 1;
  for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
  const std::string deepText = DescribeJson(deep);
  EXPECT_EQ(deepText, std::string(37, '[') + "...");

  struct Case {
    const char* name;
    nlohmann::json value;
    std::string text;
  };
  // Each shortened text here keeps at most 37 bytes before the three dots: "[" and 18 times "5,"
  // make 37. A character is not split, so the quote and 35 letters stop at 36 when the 37th byte
  // would be the first half of a two-byte character.
  const Case cases[] = {
      {"short array", nlohmann::json::array({1, 2, 3}), "[1,2,3]"},
      {"short object", nlohmann::json{{"y", 90}}, R"({"y":90})"},
      {"string", "big", "\"big\""},
      {"null", nullptr, "null"},
      {"long string", std::string(1 << 20, 'x'), "\"" + std::string(36, 'x') + "..."},
      {"long array", nlohmann::json(std::vector<int>(100000, 5)), Repeat("5,", 18, "[") + "..."},
      {"cut inside a character", std::string(35, 'a') + "\xc3\xa9" + "bbbb",
       "\"" + std::string(35, 'a') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeJson(c.value), c.text) << c.name;
}

}  // namespace
}  // namespace eng
