#pragma once
// Types registered by the data tests themselves: a plain struct with every plain field kind, a
// settings asset, and components that reference each other.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng::test {

enum class Mood { Calm, Angry, Sleepy = 7 };

struct Row {
  int cost = 0;
  float speed = 1;
  std::string label;
  template <class V>
  void Fields(V& v) {
    v("cost", cost);
    v("speed", speed);
    v("label", label);
  }
};

struct AllKinds {
  int count = 0;
  std::uint8_t small = 0;
  float ratio = 0;
  double precise = 0;
  bool flag = false;
  std::string title;
  Mood mood = Mood::Calm;
  Vec2 at;
  Vec3 pos;
  Quat turn;
  Color tint;
  std::vector<int> counts;
  std::vector<bool> flags;
  Row row;
  std::vector<Row> rows;
  std::string sdkKey;
  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("small", small);
    v("ratio", ratio);
    v("precise", precise);
    v("flag", flag);
    v("title", title);
    v("mood", mood);
    v("at", at);
    v("pos", pos);
    v("turn", turn);
    v("tint", tint);
    v("counts", counts);
    v("flags", flags);
    v("row", row);
    v("rows", rows);
    v("sdkKey", sdkKey, FieldFlag::Secret);
  }
};

class ISignal {
 public:
  SF_INTERFACE("Test.ISignal")
  virtual ~ISignal() = default;
  virtual int Strength() const = 0;
};

class ILoudSignal : public ISignal {
 public:
  SF_INTERFACE("Test.ILoudSignal", ISignal)
};

class Gadget : public Asset {
  SF_TYPE(Gadget)
  int level = 0;
  float coolDown = 5;
  Gadget* upgrade = nullptr;
  std::vector<Gadget*> parts;
  TemplateRef spawns;
  std::string sdkKey;
  int loadedCalls = 0;  // run-time state: not a field
  int upgradeLevelSeenOnLoad = -1;

  void OnLoaded(const LoadContext&) override {
    ++loadedCalls;
    if (upgrade) upgradeLevelSeenOnLoad = upgrade->level;
  }

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("coolDown", coolDown);
    v("upgrade", upgrade);
    v("parts", parts);
    v("spawns", spawns);
    v("sdkKey", sdkKey, FieldFlag::Secret);
  }
};

class Skin final : public Asset {
  SF_TYPE(Skin)
  int cards = 0;
  template <class V>
  void Fields(V& v) {
    v("cards", cards);
  }
};

// No fields, no hooks.
class Marker final : public Component {
  SF_TYPE(Marker)
};

// What a Beacon's partner field points at. (A Ref to a type cannot sit inside that same type's
// definition, which is still incomplete there.)
class Relay : public Component {
  SF_TYPE(Relay)
  float volume = 0.5f;
  Ref<GameObject> back;
  template <class V>
  void Fields(V& v) {
    v("volume", volume);
    v("back", back);
  }
};

// A subclass inheriting the base's fields.
class LoudRelay final : public Relay {
  SF_TYPE(LoudRelay)
  int boost = 0;
  template <class V>
  void Fields(V& v) {
    Relay::Fields(v);
    v("boost", boost);
  }
};

// Counts its hooks, so tests can tell which ran inside a call.
class Beacon : public Component, public ILoudSignal {
  SF_TYPE(Beacon)
  int strength = 1;
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Relay> partner;
  std::vector<Ref<GameObject>> watched;
  Gadget* gadget = nullptr;
  TemplateRef spawns;

  int awakeCalls = 0;
  int enableCalls = 0;
  int startCalls = 0;
  bool partnerSetAtAwake = false;

  int Strength() const override { return strength; }
  void Awake() override {
    ++awakeCalls;
    partnerSetAtAwake = static_cast<bool>(partner);
  }
  void OnEnable() override { ++enableCalls; }
  void Start() override { ++startCalls; }

  template <class V>
  void Fields(V& v) {
    v("strength", strength);
    v("mood", mood);
    v("target", target);
    v("anchor", anchor);
    v("partner", partner);
    v("watched", watched);
    v("gadget", gadget);
    v("spawns", spawns);
  }
};

// A subclass inheriting the base's fields and interfaces.
class LoudBeacon final : public Beacon {
  SF_TYPE(LoudBeacon)
  float volume = 0.5f;
  template <class V>
  void Fields(V& v) {
    Beacon::Fields(v);
    v("volume", volume);
  }
};

// Reaches a signal by its interface only.
class Listener final : public Component {
  SF_TYPE(Listener)
  InterfaceRef<ILoudSignal> signal;
  template <class V>
  void Fields(V& v) {
    v("signal", signal);
  }
};

// Abstract: listed, never created.
class SignalBase : public Component, public ISignal {
  SF_TYPE(SignalBase)
};

}  // namespace eng::test
