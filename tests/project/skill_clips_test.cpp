// Every skill and gadget shows its own clip: each names a clip file that ships, decodes at the
// size the menus show, is small, and is not another one's.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/video/video_clips.h"
#include "engine/video/video_decoder.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"

namespace eng::test {
namespace {

constexpr std::uintmax_t kMaxClipBytes = 300 * 1024;

struct Named {
  std::string owner;
  std::string clip;
};

TEST(SkillClips, EverySkillAndGadgetPlaysAClipOfItsOwn) {
  World world;  // the shipped data goes into its data set
  Assets::SetDataDir(world, SF_TEST_DATA_DIR);
  VideoClips::SetDataDir(world, SF_TEST_DATA_DIR);
  std::vector<Named> named;
  for (const game::Skill* s : Assets::LoadAll<game::Skill>(world))
    named.push_back({s->name(), s->desClip});
  for (const game::Gadget* g : Assets::LoadAll<game::Gadget>(world)) {
    named.push_back({g->name(), g->desClip});
  }
  ASSERT_GE(named.size(), 15u);
  std::map<std::string, std::string> owners;
  for (const Named& n : named) {
    SCOPED_TRACE(n.owner + ": " + n.clip);
    const auto [it, fresh] = owners.emplace(n.clip, n.owner);
    EXPECT_TRUE(fresh) << "also " << it->second << "'s clip";
    std::filesystem::path file;
    std::string error;
    ASSERT_TRUE(VideoClips::Resolve(world, n.clip, file, error)) << error;
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_LE(std::filesystem::file_size(file), kMaxClipBytes);
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.OpenFile(file, n.clip, error)) << error;
    EXPECT_EQ(decoder.width(), 320);
    EXPECT_EQ(decoder.height(), 180);
    int pictures = 0;
    double time = 0;
    while (decoder.Decode(time, error) == VideoDecoder::Result::Picture) ++pictures;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GE(pictures * decoder.frameDuration(), 2.0) << "a clip shows a few seconds";
  }
}

}  // namespace
}  // namespace eng::test
