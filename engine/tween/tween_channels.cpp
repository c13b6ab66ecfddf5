/*
 * Holds the tables that tell tweens how to read and write a widget's float channels and colour.
 * AddFloat and AddColor register accessors per type, and FindFloat and FindColor look up a
 * component's runtime type, taking the entry for that type or its nearest base. A subclass thus
 * works without a registration of its own and can override its base's by adding one.
 */
#include "engine/tween/tween_channels.h"

#include <memory>
#include <vector>

#include "engine/data/type_info.h"

namespace eng {
namespace {

struct FloatEntry {
  const TypeInfo* type;
  TweenChannel channel;
  TweenChannels::FloatAccess access;
};

struct ColorEntry {
  const TypeInfo* type;
  TweenChannels::ColorAccess access;
};

// Registrations run during static initialisation of other libraries, so the tables are made on
// first use. Entries are boxed so the pointers handed out stay valid as the tables grow.
std::vector<std::unique_ptr<FloatEntry>>& FloatTable() {
  static std::vector<std::unique_ptr<FloatEntry>> table;
  return table;
}
std::vector<std::unique_ptr<ColorEntry>>& ColorTable() {
  static std::vector<std::unique_ptr<ColorEntry>> table;
  return table;
}

// How many steps up the bases from type to base; -1 when base is not among them.
int Distance(const TypeInfo& type, const TypeInfo& base) {
  // Tries each route up the bases and keeps the shortest: a base reached both directly and through
  // another type counts as 1 step, not 2.
  if (&type == &base) return 0;
  int best = -1;
  for (const TypeInfo* parent : type.bases) {
    const int d = Distance(*parent, base);
    if (d >= 0 && (best < 0 || d + 1 < best)) best = d + 1;
  }
  return best;
}

template <class Entry, class Match>
Entry* Nearest(const std::vector<std::unique_ptr<Entry>>& table, const Component& component,
               Match matches) {
  const TypeInfo* type = component.Type();
  if (!type) return nullptr;
  Entry* best = nullptr;
  int bestDistance = -1;
  for (const auto& entry : table) {
    if (!matches(*entry)) continue;
    const int d = Distance(*type, *entry->type);
    // An exact match has distance 0 and wins over any base. The strict comparison leaves a tie
    // with the entry registered first.
    if (d >= 0 && (bestDistance < 0 || d < bestDistance)) {
      best = entry.get();
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

void TweenChannels::AddFloat(const TypeInfo& type, TweenChannel channel, FloatAccess access) {
  for (auto& entry : FloatTable()) {
    if (entry->type == &type && entry->channel == channel) {
      // Overwritten in place, so accessor pointers handed out earlier see the new functions.
      entry->access = access;
      return;
    }
  }
  FloatTable().push_back(std::make_unique<FloatEntry>(FloatEntry{&type, channel, access}));
}

void TweenChannels::AddColor(const TypeInfo& type, ColorAccess access) {
  for (auto& entry : ColorTable()) {
    if (entry->type == &type) {
      entry->access = access;
      return;
    }
  }
  ColorTable().push_back(std::make_unique<ColorEntry>(ColorEntry{&type, access}));
}

const TweenChannels::FloatAccess* TweenChannels::FindFloat(const Component& component,
                                                           TweenChannel channel) {
  const FloatEntry* entry = Nearest(FloatTable(), component, [channel](const FloatEntry& e) {
    // An entry lacking a getter or setter is passed over, so a complete one on a base can still be
    // found.
    return e.channel == channel && e.access.get && e.access.set;
  });
  return entry ? &entry->access : nullptr;
}

const TweenChannels::ColorAccess* TweenChannels::FindColor(const Component& component) {
  const ColorEntry* entry = Nearest(
      ColorTable(), component, [](const ColorEntry& e) { return e.access.get && e.access.set; });
  return entry ? &entry->access : nullptr;
}

}  // namespace eng
