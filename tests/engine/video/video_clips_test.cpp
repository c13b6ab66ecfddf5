// Clip names from data, and the lint's look at every clip file.
#include "engine/video/video_clips.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/video/clip_fixture.h"

namespace eng::test {
namespace {

// Resolve turns a clip name into a path under the data directory and says false, with a reason in
// the error, for a name that leaves it. Both rejected forms count: an absolute path, and ".."
// steps that climb out, as "clips/../../a.webm" does. "clips/.." stays inside but names the
// directory itself, so it fails too.
TEST(VideoClipsTest, ANameStaysInsideTheDataDirectory) {
  World world;  // the clip folder is its data set's
  VideoClips::SetDataDir(world, "/data");
  struct Row {
    const char* name;
    bool ok;
  };
  const Row rows[] = {
      {"clips/a.webm", true}, {"clips/sub/b.webm", true}, {"", false},
      {"/etc/passwd", false}, {"../a.webm", false},       {"clips/../../a.webm", false},
      {"clips/..", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::path file;
    std::string error;
    EXPECT_EQ(VideoClips::Resolve(world, row.name, file, error), row.ok) << error;
    if (row.ok) {
      // An accepted name is joined to the data directory unchanged, subfolders included.
      EXPECT_EQ(file, std::filesystem::path("/data") / row.name);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(VideoClipsTest, TheLintNamesEveryClipThatDoesNotDecode) {
  World world;
  TempDataDir data;
  const std::vector<std::uint8_t> ramp = ClipFixture::RampBytes();
  const std::string text = "not a clip";
  data.Write("clips/good.webm", std::string(ramp.begin(), ramp.end()));
  data.Write("clips/sub/bad.webm", text);
  data.Write("clips/empty.mp4", "");
  data.Write("clips/notes.txt", text);  // not a clip file: not looked at
  std::vector<std::string> errors;
  // The count is of clip files looked at, good or bad: good.webm, bad.webm and empty.mp4 make 3.
  // The errors come in path order, so "clips/empty.mp4" stands before "clips/sub/bad.webm".
  EXPECT_EQ(VideoClips::SetDataDir(world, data.path(), &errors), 3u);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "clips/empty.mp4: the file is empty");
  EXPECT_NE(errors[1].find("clips/sub/bad.webm: not a video file"), std::string::npos) << errors[1];
  EXPECT_EQ(VideoClips::dataDir(world), data.path());
}

}  // namespace
}  // namespace eng::test
