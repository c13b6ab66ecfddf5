#pragma once
// A world with one animated character: "Hero" carries the player, its child "Model" the
// animator and a receiver that writes the operations called on it into a journal. Clip tables
// are read through the same field codecs as data/assets.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "tests/support/world_fixture.h"

namespace eng::test {

// Writes "name" or "name:argument" for each operation called by name.
class EventReceiver : public Component {
 public:
  explicit EventReceiver(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
  void FootL() { Note("FootL"); }
  void FootR() { Note("FootR"); }
  void CanCombo() { Note("CanCombo"); }
  void HitCheck(int kind) { Note("HitCheck:" + std::to_string(kind)); }
  void Mark(const std::string& text) { Note("Mark:" + text); }

 private:
  void Note(const std::string& line) {
    if (journal_) journal_->push_back(line);
  }
  std::vector<std::string>* journal_;
};

class AnimFixture : public WorldFixture {
 protected:
  // A frame of 1/8 s keeps every time below exact in binary.
  static constexpr float kFrame = 0.125f;

  // Clips for most tests: a held idle, an attack with events authored out of order, a run
  // with footsteps and root motion, a slower walk.
  static constexpr const char* kClips = R"([
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Attack", "length": 1, "events": [
      {"normalizedTime": 0.8, "name": "Mark", "argument": "late"},
      {"normalizedTime": 0.2, "name": "CanCombo"},
      {"normalizedTime": 0.5, "name": "HitCheck", "argument": 2}]},
    {"name": "Run", "length": 1, "loop": true, "rootMotion": [0, 0, 6], "events": [
      {"normalizedTime": 0.1, "name": "FootL"}, {"normalizedTime": 0.6, "name": "FootR"}]},
    {"name": "Walk", "length": 2, "loop": true, "rootMotion": [0, 0, 2]}
  ])";

  AnimFixture();

  // A table named "Test" from the JSON array of its clips; throws DataError on bad data.
  ClipTable& LoadTable(const std::string& clipsJson);
  // The journal line for an end callback or a handler.
  std::function<void()> Note(std::string line);

  GameObject& hero() { return *hero_; }
  GameObject& model() { return *model_; }
  AnimationPlayer& player() { return *player_; }
  ClipTable& table() { return *table_; }  // kClips
  Animator& animator() { return *animator_; }

  std::vector<std::string> journal;

 private:
  std::vector<std::unique_ptr<ClipTable>> tables_;
  ClipTable* table_ = nullptr;
  GameObject* hero_ = nullptr;
  GameObject* model_ = nullptr;
  AnimationPlayer* player_ = nullptr;
  Animator* animator_ = nullptr;
};

// A transition that cuts at once, so times and weights are exact from the first frame.
ClipTransition Cut(const std::string& clip, float speed = 1);

}  // namespace eng::test
