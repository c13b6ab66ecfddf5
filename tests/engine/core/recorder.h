#pragma once
// A component that writes each hook it receives into a shared journal as "name:Hook".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "tests/support/world_fixture.h"

namespace eng::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
  const std::string& name() const { return name_; }

 private:
  Journal& journal_;
  std::string name_;
};

// Counts only what the lifecycle tests look at.
class Counter : public Component {
 public:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  void OnDisable() override { ++disables; }
  void OnDestroy() override { ++destroys; }

  int awakes = 0, enables = 0, starts = 0, updates = 0, disables = 0, destroys = 0;
};

// A world test whose components write into the fixture's journal (which outlives the world).
class JournalTest : public WorldFixture {
 protected:
  Journal journal;
};

}  // namespace eng::test
