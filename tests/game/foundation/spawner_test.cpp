// The developer spawner: it lists its characters, and creates the chosen one on the ground ahead
// of the player at the typed level, or nothing at all.
#include "game/foundation/devtools/spawner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "engine/data/assets.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "game/foundation/devtools/character_spawn_asset.h"
#include "tests/game/foundation/foundation_fixture.h"
#include "tests/support/json_tree.h"

namespace game::test {

// Spawn data that creates a bare object and remembers the level it was created at.
class CharacterAsset : public eng::Asset, public ICharacterSpawnAsset {
  SF_TYPE(CharacterAsset)
 public:
  std::string objectName;
  int level = 0;
  // Gains one entry for each spawn, so a test can check both how many characters were made and at
  // which level.
  std::vector<int> createdAtLevel;

  // Leaves out createdAtLevel, which is a record of the run and not part of the asset's data.
  template <class V>
  void Fields(V& v) {
    v("objectName", objectName);
    v("level", level);
  }

  const std::string& SpawnName() const override { return name(); }
  int SpawnLevel() const override { return level; }
  void SetSpawnLevel(int value) override { level = value; }
  eng::GameObject* SpawnCharacter(eng::World& world, const eng::Vec3& position,
                                  const eng::Quat& rotation) override {
    eng::GameObject& o = world.CreateGameObject(objectName);
    o.transform().SetPositionAndRotation(position, rotation);
    // Records the level the asset holds at this moment, so the typed level shows up here only if
    // the spawner has set it before asking for the character.
    createdAtLevel.push_back(level);
    return &o;
  }
};

namespace {

// Away from the origin on purpose of the checks: a spawn position computed without the player's
// position would not match.
const eng::Vec3 kPlayerFeet{10, 0, 20};

// Builds a scene in which a spawn succeeds: a spawned hero on flat ground, a main camera behind
// him, the level text 7 and a list of two characters. Tests then change one thing and watch the
// result. The pointers refer to objects owned by the world and to assets that outlive it.
class SpawnerTest : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    thug = &Asset<CharacterAsset>("SpawnThug");
    brute = &Asset<CharacterAsset>("SpawnBrute");
    thug->level = brute->level = 3;  // assets outlive a test within the run
    thug->createdAtLevel.clear();
    brute->createdAtLevel.clear();

    eng::GameObject& root = CreateObject("SceneReferences");
    refs = &root.AddComponent<SceneReferences>();
    hero = &CreateObject("Hero").AddComponent<TestPlayer>();
    hero->spawned = true;
    hero->transform().SetPosition(kPlayerFeet);
    // The spawner finds the player through the scene references, so this link has to be set before
    // a spawn can work.
    refs->playerSpawner = hero;

    ground = &CreateObject("Ground");
    ground->transform().SetPosition({0, -1, 0});  // top at y = 0
    // The box reaches 50 units from its centre along x and z, which puts the hero at x = 80 in the
    // no-ground case well past its edge.
    ground->AddComponent<eng::BoxCollider>().SetSize({100, 2, 100});

    eye = &CreateObject("Main Camera");
    // The tag is what marks this camera as the main one.
    eye->SetTag(std::string(eng::Camera::kMainCameraTag));
    eye->AddComponent<eng::Camera>();
    eye->transform().SetPosition(kPlayerFeet + eng::Vec3{0, 2, -4});

    dropdown = &CreateObject("Characters").AddComponent<eng::Dropdown>();
    field = &CreateObject("Level").AddComponent<eng::InputField>();
    field->SetText("7");
    spawner = &CreateObject("Spawner").AddComponent<Spawner>();
    spawner->dropdown = dropdown;
    spawner->level = field;
    // The brute comes first, so the dropdown's starting value of 0 picks it and value 1 picks the
    // thug.
    spawner->damagebleList = {brute, thug};
    // Gives the spawner a frame to fill the dropdown, which the first test reads without stepping
    // again.
    Step();
  }

  // Angles are in degrees. A positive pitch looks down, yaw 0 faces along +z and yaw 90 along +x.
  void Look(float pitchDown, float yaw) {
    eye->transform().SetRotation(eng::Quat::Euler(pitchDown, yaw, 0));
  }

  // With its centre at y = 1.5 the wall stands on the ground and is 3 high. The shared name
  // matters, because the failure test finds and removes walls by it.
  eng::GameObject& Wall(const eng::Vec3& at) {
    eng::GameObject& wall = CreateObject("Wall");
    wall.transform().SetPosition(at);
    wall.AddComponent<eng::BoxCollider>().SetSize({0.4f, 3, 0.4f});
    return wall;
  }

  CharacterAsset* thug = nullptr;
  CharacterAsset* brute = nullptr;
  SceneReferences* refs = nullptr;
  TestPlayer* hero = nullptr;
  eng::GameObject* ground = nullptr;
  eng::GameObject* eye = nullptr;
  eng::Dropdown* dropdown = nullptr;
  eng::InputField* field = nullptr;
  Spawner* spawner = nullptr;
};

void ExpectNear(const eng::Vec3& got, const eng::Vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST_F(SpawnerTest, ListsItsCharactersByAssetNameInListOrder) {
  EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"SpawnBrute", "SpawnThug"}));
  EXPECT_EQ(dropdown->value(), 0);
}

// The spot lies 5 units along the camera's heading with the vertical part dropped, so the distance
// is 5 * cos(pitch). A pitch of 60 up or down gives 2.5, and a pitch of 30 gives about 4.33.
TEST_F(SpawnerTest, CreatesTheChosenCharacterOnTheGroundAheadAtTheTypedLevel) {
  struct Case {
    float pitchDown, yaw;
    eng::Vec3 offset;  // from the player's feet
  };
  const std::vector<Case> cases = {
      {0, 0, {0, 0, 5}},
      {60, 0, {0, 0, 2.5f}},  // the heading is not lengthened again after
                              // flattening
      {-60, 0, {0, 0, 2.5f}},
      {0, 90, {5, 0, 0}},
      {30, 180, {0, 0, -5 * 0.8660254f}},
  };
  for (const Case& c : cases) {
    Look(c.pitchDown, c.yaw);
    eng::GameObject* made = spawner->Spawn();
    ASSERT_NE(made, nullptr) << c.pitchDown << " " << c.yaw;
    EXPECT_EQ(made->name(), "Brute");
    ExpectNear(made->transform().position(), kPlayerFeet + c.offset,
               "pitch " + std::to_string(c.pitchDown) + " yaw " + std::to_string(c.yaw));
    // The character does not take on the camera's yaw.
    EXPECT_EQ(made->transform().rotation(), eng::Quat::identity);
  }
  // One entry per case, each at the typed level 7.
  EXPECT_EQ(brute->createdAtLevel, (std::vector<int>(cases.size(), 7)));
  EXPECT_EQ(brute->level, 7) << "the asset keeps the level for the rest of the run";
  EXPECT_TRUE(thug->createdAtLevel.empty());

  dropdown->SetValue(1);
  // Spaces around the number are accepted, so this reads as 12.
  field->SetText(" 12 ");
  Look(0, 0);
  ASSERT_NE(spawner->Spawn(), nullptr);
  EXPECT_EQ(thug->createdAtLevel, (std::vector<int>{12}));
}

TEST_F(SpawnerTest, ALowerFloorAheadIsWhereTheCharacterLands) {
  // Only the height changes. The character must land at y = 0 below, not 30 units up beside the
  // player.
  hero->transform().SetPosition(kPlayerFeet + eng::Vec3{0, 30, 0});  // swinging high up
  Look(0, 0);
  eng::GameObject* made = spawner->Spawn();
  ASSERT_NE(made, nullptr);
  ExpectNear(made->transform().position(), kPlayerFeet + eng::Vec3{0, 0, 5}, "on the street");
}

// The spawner has to finish its checks before it writes the typed level to the asset. Otherwise a
// refused spawn would leave 7 in place of 3, and that would last, since the asset outlives the
// scene.
TEST_F(SpawnerTest, NothingIsSpawnedAndNoAssetChangesWhenTheSpawnCannotGoAhead) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* says;
  };
  // Neither wall covers the spawn point itself. The first spans 5.1 to 5.5 ahead where the spot is
  // at 5, and the second spans 0.4 to 0.8 to the side, so the check needs room around the spot.
  // The last case selects index 2 while the character list has two entries.
  const std::vector<Case> cases = {
      {"wall at the spot",
       [&] {
         Wall(kPlayerFeet + eng::Vec3{0, 1.5f, 5.3f});
       },
       "blocked"},
      {"wall beside the spot",
       [&] {
         Wall(kPlayerFeet + eng::Vec3{0.6f, 1.5f, 5});
       },
       "blocked"},
      {"no ground",
       [&] {
         hero->transform().SetPosition({80, 0, 20});
       },
       "no ground"},
      {"letters", [&] { field->SetText("abc"); }, "not a whole number"},
      {"empty", [&] { field->SetText(""); }, "not a whole number"},
      {"fraction", [&] { field->SetText("1.5"); }, "not a whole number"},
      {"trailing junk", [&] { field->SetText("12abc"); }, "not a whole number"},
      {"too large", [&] { field->SetText("99999999999"); }, "not a whole number"},
      {"no player", [&] { hero->spawned = false; }, "no player"},
      {"no camera", [&] { eye->SetActive(false); }, "no main camera"},
      {"entry past the list", [&] { dropdown->AddOption("Stray"), dropdown->SetValue(2); },
       "no character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Cleared after the scene is arranged, so the message looked for must come from Spawn.
    log().Clear();
    EXPECT_EQ(spawner->Spawn(), nullptr);
    EXPECT_TRUE(log().Contains(c.says)) << "logged why";
    EXPECT_EQ(brute->level, 3);
    EXPECT_EQ(thug->level, 3);
    EXPECT_TRUE(brute->createdAtLevel.empty());
    // Back to a scene where the spawn would go ahead.
    while (eng::GameObject* wall = world().Find("Wall")) world().DestroyImmediate(*wall);
    Step();
    hero->spawned = true;
    hero->transform().SetPosition(kPlayerFeet);
    eye->SetActive(true);
    field->SetText("7");
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{"SpawnBrute", "SpawnThug"});
  }
  EXPECT_NE(spawner->Spawn(), nullptr) << "the scene was put back each time";
}

TEST_F(SpawnerTest, LevelTextsReadAsWholeNumbers) {
  // One sign is allowed, and blanks at the ends but not in the middle. Hexadecimal and exponent
  // forms are refused. 2147483647 is the largest 32-bit int, so one more yields no value instead
  // of wrapping round.
  const std::vector<std::pair<const char*, std::optional<int>>> cases = {
      {"7", 7},
      {"0", 0},
      {"-2", -2},
      {"+4", 4},
      {" 12\t", 12},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"+-3", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(Spawner::ParseLevel(text), want) << '"' << text << '"';
  }
}

TEST_F(SpawnerTest, TheButtonCallsSpawnByName) {
  Look(0, 0);
  // Goes through the operation name and not the C++ method, so this fails if Spawn is no longer
  // exposed under that name.
  EXPECT_EQ(world().CallOperation(spawner->gameObject(), "Spawn"), 1);
  EXPECT_EQ(brute->createdAtLevel, (std::vector<int>{7}));
}

TEST_F(SpawnerTest, ItsCharactersLoadFromDataAndOtherAssetsAreRefused) {
  eng::GameObject& loaded = eng::test::BuildTree(world(), R"({"name": "Panel", "components": [
      {"type": "Game.Spawner", "fields": {"damagebleList": [
        {"asset": "SpawnThug"}, {"asset": "SpawnBrute"}]}}]})",
                                                 "panel.json");
  const Spawner& s = *loaded.GetComponent<Spawner>();
  // The data lists the thug first, the reverse of the fixture's list, so a match shows that the
  // order in the data is kept.
  EXPECT_EQ(s.damagebleList, (std::vector<ICharacterSpawnAsset*>{thug, brute}));

  const std::string error = eng::test::BuildTreeError(world(), R"({"name": "Panel",
      "components": [{"type": "Game.Spawner", "fields": {"damagebleList": [
        {"asset": "ProbeClips"}]}}]})",
                                                      "panel.json");
  // The message has to name the refused asset, the field and the file, which is what someone needs
  // to find the bad entry.
  EXPECT_NE(error.find("ProbeClips"), std::string::npos) << error;
  EXPECT_NE(error.find("damagebleList"), std::string::npos) << error;
  EXPECT_NE(error.find("panel.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace game::test

// Sits outside the namespaces, hence the full name.
SF_REGISTER(game::test::CharacterAsset, "Game.Test.CharacterAsset", SF_BASES(eng::Asset));
