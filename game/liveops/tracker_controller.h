#pragma once
// Turns an analytics record into one analytics event: the first kept property names it, the
// others become text parameters named after their properties, in order; absent values and the
// text "NONE" are left out. Events are dropped until the services' dependency check has come
// back available, and for good when it failed.
//
// A persistent component, once per run: a later controller destroys its own object.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/data/enum_registry.h"
#include "engine/data/register_type.h"
#include "game/liveops/analytics_records.h"

namespace game::Analytics {

class TrackerController : public eng::Component {
  SF_TYPE(TrackerController)

  static constexpr std::string_view _null = "NONE";

  // The world's live controller; when none has claimed the post, the first one in its loaded
  // scenes.
  static TrackerController* Instance(eng::World& world);

  template <class Record>
  void LogEvent(const Record& record) {
    if (!firebaseIsReady()) return;
    Collect(record);
    SendCollected();
  }

  // The first property's text names the user property, the second's is its value.
  template <class Record>
  void SetUserProperties(const Record& record) {
    if (!firebaseIsReady()) return;
    Collect(record);
    SetCollectedUserProperty();
  }

  template <class V>
  void Fields(V& v) {
    v("enableLog", enableLog);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool enableLog = true;                  // the game configuration writes it; nothing reads it
  std::vector<std::string> propertyInfo;  // names of the last record's properties
  std::vector<std::string> parameterName;
  std::vector<std::string> parameterValue;
  // Set when the dependency check comes back available.
  bool firebaseIsReady() const { return firebaseIsReady_->load(); }
  void SetFirebaseReady(bool ready) { firebaseIsReady_->store(ready); }

 private:
  template <class Record>
  void Collect(const Record& record) {
    propertyInfo.clear();
    parameterName.clear();
    parameterValue.clear();
    auto keep = [this](const char* name, const auto& value) {
      propertyInfo.emplace_back(name);
      const std::string* text = TextOf(value);
      if (!text || *text == _null) return;
      parameterName.emplace_back(name);
      parameterValue.push_back(*text);
    };
    record.Properties(keep);
  }

  template <class E>
  requires std::is_enum_v<E>
  static const std::string* TextOf(E value) {
    const eng::EnumInfo* info = eng::EnumRegistry::Of<E>();
    return info ? info->NameOf(static_cast<std::int64_t>(value)) : nullptr;
  }
  static const std::string* TextOf(const Text& value) { return value ? &*value : nullptr; }

  void SendCollected();

  // Written once by the dependency check, which may finish on a worker thread after this
  // component has gone: the flag is shared with it.
  std::shared_ptr<std::atomic<bool>> firebaseIsReady_ = std::make_shared<std::atomic<bool>>(false);
  void SetCollectedUserProperty();
};

}  // namespace game::Analytics
