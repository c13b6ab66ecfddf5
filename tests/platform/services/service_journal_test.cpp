// The services' journal: one JSON object a line, tokens masked, flushed at every save.
#include "platform/services/service_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/prefs.h"
#include "platform/services/token_mask.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace platform {
namespace {

// Binary mode keeps line ends as they were written, so newlines can be counted. A file that cannot
// be opened gives empty text, which then fails the searches made in it.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TokenMask, KeepsTheLastFourCharactersOnly) {
  struct Case {
    const char* token;
    const char* shown;
  };
  // The masked text keeps the token's length: five characters give one star and the last four,
  // twelve give eight stars and the last four. Up to four characters come back unchanged.
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"abcd", "abcd"},
      {"abcde", "*bcde"},
      {"q7k2m9xw4c1v", "********4c1v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(MaskToken(c.token), c.shown);
  }
}

class JournalTest : public eng::test::WorldFixture {};

TEST_F(JournalTest, LinesStartWithTimeServiceAndCallThenTheArgumentsInOrder) {
  // Moves the clock off zero, so the time check below cannot pass on a value that was merely left
  // at 0.
  Step(3);
  ServiceJournal journal(world());
  journal.Write("analytics", "log_event",
                {{"name", "level_status"},
                 {"params", nlohmann::ordered_json::array(
                                {nlohmann::ordered_json::array({"mode", "_main_mission"}),
                                 nlohmann::ordered_json::array({"action_name", "_start"})})}});
  ASSERT_EQ(journal.lineCount(), 1u);
  const std::string line = journal.lines()[0];
  const nlohmann::json parsed = nlohmann::json::parse(line);
  EXPECT_DOUBLE_EQ(parsed["t"].get<double>(), world().clock().time());
  // Order is checked on the raw line because nlohmann::json sorts an object's keys when it parses.
  // The arguments are passed as ordered_json so that theirs survives too.
  EXPECT_EQ(line.find("{\"t\":"), 0u);
  EXPECT_LT(line.find("\"service\":\"analytics\""), line.find("\"call\":\"log_event\""));
  EXPECT_LT(line.find("\"call\""), line.find("\"name\""));
  EXPECT_NE(line.find(R"("params":[["mode","_main_mission"],["action_name","_start"]])"),
            std::string::npos)
      << line;
  // Events are counted under the "name" argument, calls under the service and call joined by a
  // dot.
  EXPECT_EQ(journal.eventCounts().at("level_status"), 1u);
  EXPECT_EQ(journal.callCounts().at("analytics.log_event"), 1u);
}

TEST_F(JournalTest, TextThatIsNotUtf8NeverStopsALine) {
  ServiceJournal journal(world());
  // The bytes ff and fe never occur in UTF-8, and nlohmann's dump throws on such text by default.
  // The line must still be written, and as valid JSON.
  journal.Write("attribution", "get_adid", {{"note", std::string("bad \xff\xfe bytes")}});
  ASSERT_EQ(journal.lineCount(), 1u);
  EXPECT_TRUE(nlohmann::json::accept(journal.lines()[0])) << journal.lines()[0];
}

// Lines written before a save are on disk after it, whatever happens to the process next.
TEST_F(JournalTest, ASaveFlushesTheFile) {
  eng::test::TempDataDir dir;
  const std::filesystem::path file = dir.path() / ServiceJournal::kFileName;
  ServiceJournal journal(world());
  ASSERT_TRUE(journal.Open(file));
  journal.Write("messaging", "get_token");
  // The caller masks the token before handing it to Write: twelve characters become eight stars
  // and "1234".
  journal.Write("attribution", "set_push_token", {{"push_token", MaskToken("abcdefgh1234")}});
  // The journal is still open when the file is read, so the lines can only be there because the
  // save flushed them, not because closing the file did.
  eng::Prefs::Save(world());
  const std::string text = ReadAll(file);
  EXPECT_NE(text.find("\"call\":\"get_token\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"push_token\":\"********1234\""), std::string::npos) << text;
  EXPECT_EQ(text.find("abcdefgh"), std::string::npos);
  // Two writes give exactly two newlines, so the last line is ended as well and opening adds no
  // line of its own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(JournalTest, AJournalThatCannotBeOpenedKeepsLinesInMemory) {
  eng::test::TempDataDir dir;
  ServiceJournal journal(world());
  // The parent folders do not exist, so opening fails. That is reported by the return value and
  // the log, not by an exception, and Write goes on working.
  EXPECT_FALSE(journal.Open(dir.path() / "missing" / "folder" / "services.jsonl"));
  EXPECT_TRUE(log().Contains("services: cannot write the journal"));
  journal.Write("http", "get", {{"url", "https://example.org/"}});
  EXPECT_EQ(journal.lineCount(), 1u);
}

}  // namespace
}  // namespace platform
