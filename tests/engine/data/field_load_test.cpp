/*
 * Checks how JSON values become typed C++ fields, and how bad ones are reported. Load parses a
 * text and reads it into a default AllKinds, and LoadError turns the resulting DataError into a
 * string, so most cases are table rows pairing a JSON text with a check or a message. The last
 * test covers the parser beneath, which refuses broken syntax and repeated keys before any field
 * is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/data_set.h"
#include "engine/data/data_error.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/json_file.h"
#include "tests/engine/data/test_types.h"

namespace eng::test {
namespace {

// Fields absent from the JSON keep the defaults of a fresh AllKinds. The file name and owner given
// here are the ones that appear at the start of each error message.
AllKinds Load(const std::string& json) {
  DataSet data;  // nothing is loaded: the fields name no asset
  LoadContext ctx(data, "t.json", "asset \"X\"");
  AllKinds out;
  ReadFieldsFromJson(out, ParseJson(json, "t.json"), ctx);
  return out;
}

std::string LoadError(const std::string& json) {
  try {
    Load(json);
  } catch (const DataError& e) {
    return e.what();
  }
  // Equals none of the expected messages, so bad data that loads without complaint fails its case.
  return "(no error)";
}

// The check is a function because each case looks at a different member, with its own type.
struct GoodCase {
  const char* json;
  std::function<void(const AllKinds&)> check;
};

TEST(FieldLoad, EveryKindReadsItsJsonForm) {
  const GoodCase cases[] = {
      {R"({"count": -3})", [](const AllKinds& k) { EXPECT_EQ(k.count, -3); }},
      {R"({"small": 255})", [](const AllKinds& k) { EXPECT_EQ(k.small, 255); }},
      {R"({"ratio": 2})", [](const AllKinds& k) { EXPECT_EQ(k.ratio, 2.0f); }},
      {R"({"ratio": 0.25})", [](const AllKinds& k) { EXPECT_EQ(k.ratio, 0.25f); }},
      {R"({"precise": 0.1})", [](const AllKinds& k) { EXPECT_EQ(k.precise, 0.1); }},
      {R"({"flag": true})", [](const AllKinds& k) { EXPECT_TRUE(k.flag); }},
      {R"({"title": "Tower \u00e9"})",
       [](const AllKinds& k) { EXPECT_EQ(k.title, "Tower \xc3\xa9"); }},
      {R"({"mood": "Sleepy"})", [](const AllKinds& k) { EXPECT_EQ(k.mood, Mood::Sleepy); }},
      {R"({"at": [1, -2]})",
       [](const AllKinds& k) {
         // The outer parentheses keep the comma inside the braces from splitting the macro's
         // arguments.
         EXPECT_EQ(k.at, (Vec2{1, -2}));
       }},
      {R"({"pos": [1, 2.5, 3]})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.pos, (Vec3{1, 2.5f, 3}));
       }},
      {R"({"turn": [0, 90, 0]})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.turn, Quat::Euler(0, 90, 0));
         // Fixes the meaning of the angles: 90 degrees about the y axis turns forward to right.
         EXPECT_EQ(k.turn * Vec3::forward, Vec3::right);
       }},
      {R"({"tint": [1, 0.5, 0, 1]})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.tint, (Color{1, 0.5f, 0, 1}));
       }},
      {R"({"tint": "#FF008040"})",
       [](const AllKinds& k) {
         // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128 and 40 is 64, the last
         // being alpha.
         EXPECT_EQ(k.tint, (Color{1, 0, 128 / 255.0f, 64 / 255.0f}));
       }},
      {R"({"counts": [3, 1, 2]})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.counts, (std::vector<int>{3, 1, 2}));
       }},
      {R"({"flags": [true, false, true]})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.flags, (std::vector<bool>{true, false, true}));
       }},
      {R"({"row": {"cost": 5}})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.row.cost, 5);
         EXPECT_EQ(k.row.speed, 1.0f);  // missing: keeps the C++ default
       }},
      {R"({"rows": [{"cost": 1}, {"label": "b", "speed": 3}]})",
       [](const AllKinds& k) {
         // Stops the case if the size is wrong, since the lines below index into the list.
         ASSERT_EQ(k.rows.size(), 2u);
         EXPECT_EQ(k.rows[0].cost, 1);
         EXPECT_EQ(k.rows[1].label, "b");
         EXPECT_EQ(k.rows[1].speed, 3.0f);
         // The second row leaves out cost and gets the default, not the 1 read for the row before
         // it.
         EXPECT_EQ(k.rows[1].cost, 0);
       }},
      {R"({"counts": []})", [](const AllKinds& k) { EXPECT_TRUE(k.counts.empty()); }},
      {R"({})",
       [](const AllKinds& k) {
         EXPECT_EQ(k.count, 0);
         EXPECT_EQ(k.turn, Quat::identity);
         EXPECT_EQ(k.row.speed, 1.0f);
       }},
  };
  for (const GoodCase& c : cases) {
    // Adds the JSON text to a failure, which would otherwise show only a line in one of the
    // lambdas.
    SCOPED_TRACE(c.json);
    c.check(Load(c.json));
  }
}

TEST(FieldLoad, AListInTheDataReplacesTheDefaultList) {
  DataSet data;  // nothing is loaded: the fields name no asset
  LoadContext ctx(data, "t.json", "asset \"X\"");
  AllKinds k;
  // Longer than the list in the data, so both appending to it and overwriting only its first
  // element would be noticed.
  k.counts = {9, 9, 9, 9};
  ReadFieldsFromJson(k, ParseJson(R"({"counts": [1]})", "t.json"), ctx);
  EXPECT_EQ(k.counts, (std::vector<int>{1}));
}

// The error is only the part after the shared prefix, starting with the quoted field path.
struct BadCase {
  const char* json;
  const char* error;
};

TEST(FieldLoad, BadValuesNameTheFileTheOwnerAndTheField) {
  const std::string at = "t.json: asset \"X\" field ";
  // Range faults are told apart from type faults: 3000000000 is an integer but too large for an
  // int, and 1e39 exceeds what a float can hold. Nested values are named by their path, with list
  // positions counted from zero, as in "rows[1].cots".
  const BadCase cases[] = {
      {R"({"count": "big"})", "\"count\": expected an integer, got \"big\""},
      {R"({"count": 2.5})", "\"count\": expected an integer, got 2.5"},
      {R"({"count": 3000000000})",
       "\"count\": expected an integer from -2147483648 to 2147483647, got 3000000000"},
      {R"({"small": -1})", "\"small\": expected an integer from 0 to 255, got -1"},
      {R"({"small": 256})", "\"small\": expected an integer from 0 to 255, got 256"},
      {R"({"ratio": "x"})", "\"ratio\": expected a number, got \"x\""},
      {R"({"ratio": 1e39})", "\"ratio\": number out of range: 1e+39"},
      {R"({"flag": 1})", "\"flag\": expected true or false, got 1"},
      {R"({"title": null})", "\"title\": expected a string, got null"},
      {R"({"cuont": 1})", "\"cuont\": no such field"},
      {R"({"mood": "Sad"})", "\"mood\": \"Sad\" is not a Test.Mood (Calm, Angry, Sleepy)"},
      {R"({"mood": 1})", "\"mood\": expected a name of Test.Mood, got 1"},
      {R"({"pos": [1, 2]})", "\"pos\": expected an array of 3 numbers, got [1,2]"},
      {R"({"pos": [1, "2", 3]})", "\"pos\": expected an array of 3 numbers, got [1,\"2\",3]"},
      {R"({"turn": {"y": 90}})", "\"turn\": expected an array of 3 numbers, got {\"y\":90}"},
      {R"({"tint": "#ff00"})", "\"tint\": expected [r, g, b, a] or \"#rrggbbaa\", got \"#ff00\""},
      {R"({"tint": "#gg000000"})",
       "\"tint\": expected [r, g, b, a] or \"#rrggbbaa\", got \"#gg000000\""},
      {R"({"tint": [1, 1, 1]})", "\"tint\": expected [r, g, b, a] or \"#rrggbbaa\", got [1,1,1]"},
      {R"({"counts": 5})", "\"counts\": expected an array, got 5"},
      {R"({"counts": [1, true]})", "\"counts[1]\": expected an integer, got true"},
      {R"({"row": {"speed": true}})", "\"row.speed\": expected a number, got true"},
      {R"({"row": 3})", "\"row\": expected an object of fields, got 3"},
      {R"({"rows": [{"cost": 1}, {"cots": 2}]})", "\"rows[1].cots\": no such field"},
  };
  for (const BadCase& c : cases) EXPECT_EQ(LoadError(c.json), at + c.error) << c.json;
}

TEST(FieldLoad, LongValuesAreShortenedInErrorLines) {
  const std::string error = LoadError(R"({"count": ")" + std::string(100, 'a') + R"("})");
  // The opening quote, 36 letters and three dots make 40 characters, so the shortened value also
  // loses its closing quote.
  EXPECT_EQ(error, "t.json: asset \"X\" field \"count\": expected an integer, got \"" +
                       std::string(36, 'a') + "...");
}

TEST(JsonFile, SyntaxErrorsAndRepeatedKeysNameTheFile) {
  // The inner catch checks the message and then rethrows, so that EXPECT_THROW still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          ParseJson("{\"count\": 1,}", "data/x.json");
        } catch (const DataError& e) {
          // Only the start of the message is compared, because the rest is the JSON library's own
          // wording.
          EXPECT_EQ(
              std::string(e.what()).rfind("data/x.json: invalid JSON: parse error at line 1", 0),
              0u)
              << e.what();
          throw;
        }
      },
      DataError);
  // A repeated key would silently drop the first value.
  const char* repeated[] = {R"({"count": 1, "count": 2})", R"([{"a": {"b": 1, "b": 2}}])"};
  // The second text repeats its key in a nested object inside an array, so the check must work at
  // every depth.
  for (const char* text : repeated) EXPECT_THROW(ParseJson(text, "data/x.json"), DataError) << text;
  // The same key in sibling, outer or inner objects is no repetition, so keys have to be tracked
  // for each object separately.
  EXPECT_NO_THROW(ParseJson(R"([{"b": 1}, {"b": 2}, {"a": {"b": 1}, "b": 3}])", "data/x.json"));
  // The loop above already requires this text to throw, so only the wording is left to check here.
  try {
    ParseJson(R"({"count": 1, "count": 2})", "data/x.json");
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "data/x.json: key \"count\" appears twice in one object");
  }
  // A file that cannot be read gives the same exception type as bad content, so one handler covers
  // both.
  EXPECT_THROW(ReadJsonFile("/nonexistent/sf/x.json", "x.json"), DataError);
}

}  // namespace
}  // namespace eng::test
