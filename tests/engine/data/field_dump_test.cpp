/*
 * Checks the text form of fields: one "name: value" line for each, in field order, with nested
 * structs and lists kept on that line and secrets masked. Expected lines are compared literally,
 * so number formatting, quoting and spacing are all fixed by these tests.
 */
#include <gtest/gtest.h>

#include "engine/data/field_dumper.h"
#include "tests/engine/data/test_types.h"

namespace eng::test {
namespace {

TEST(FieldDump, OneLinePerFieldInFieldOrder) {
  AllKinds k;
  k.count = -3;
  k.small = 7;
  k.ratio = 0.1f;
  k.flag = true;
  k.title = "say \"hi\"";
  k.mood = Mood::Sleepy;
  k.at = {1, 2};
  k.pos = {1, 2.5f, -3};
  // Stored as a quaternion but dumped as Euler angles in degrees, the same form the JSON data
  // uses.
  k.turn = Quat::Euler(0, 90, 0);
  k.tint = {1, 0, 0, 0.5f};
  k.counts = {1, 2};
  k.flags = {true, false};
  k.row = {5, 2, "r"};
  k.rows = {{1, 1, "a"}, {2, 1, "b"}};
  k.sdkKey = "abcdefgh";
  const std::vector<std::string> expected = {
      "count: -3",
      "small: 7",
      "ratio: 0.1",
      "precise: 0",
      "flag: true",
      "title: \"say \\\"hi\\\"\"",
      "mood: Sleepy",
      "at: [1, 2]",
      "pos: [1, 2.5, -3]",
      "turn: [0, 90, 0]",
      "tint: [1, 0, 0, 0.5]",
      "counts: [1, 2]",
      "flags: [true, false]",
      "row: {cost: 5, speed: 2, label: \"r\"}",
      "rows: [{cost: 1, speed: 1, label: \"a\"}, {cost: 2, speed: 1, label: \"b\"}]",
      "sdkKey: \"****efgh\"",
  };
  EXPECT_EQ(DumpStructFields(k), expected);
}

TEST(FieldDump, AnEnumValueWithoutANameShowsItsNumber) {
  AllKinds k;
  k.mood = static_cast<Mood>(3);
  EXPECT_EQ(DumpStructFields(k)[6], "mood: 3");
}

TEST(FieldDump, SecretsShowOnlyTheirLastFourCharacters) {
  struct Case {
    const char* value;
    const char* shown;
  };
  // An empty secret stays empty, so a dump still shows whether one was set. A short one gives only
  // the stars, since its last four characters would be the whole value.
  const Case cases[] = {
      {"", ""},
      {"abc", "****"},
      {"abcd", "****"},  // four or fewer: nothing of it shows
      {"abcde", "****bcde"},
      {"sdk-key-0123456789", "****6789"},
      {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87-\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3",
       "****\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3"},  // characters, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(MaskSecret(c.value), c.shown) << c.value;
}

}  // namespace
}  // namespace eng::test
