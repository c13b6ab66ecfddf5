/*
 * Finds clips by name through a list of indexes sorted beside them. Loading and Join both finish
 * with BuildIndex, which gives Find its binary search. An index from Find, unless it is -1, can be
 * handed to clip().
 */
#include "engine/anim/clip_table.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_set>

SF_REGISTER(eng::ClipTable, "Eng.ClipTable", SF_BASES(eng::Asset));

namespace eng {

void ClipTable::OnLoaded(const LoadContext&) { BuildIndex(); }

void ClipTable::BuildIndex() {
  byName_.resize(clips_.size());
  // Indexes are sorted and not the clips, so a clip keeps its authored place: Run, Idle gives
  // byName_ 1, 0, and Find of Idle returns 1.
  std::iota(byName_.begin(), byName_.end(), 0);
  std::sort(byName_.begin(), byName_.end(),
            [this](int a, int b) { return clips_[a].name < clips_[b].name; });
}

int ClipTable::Find(std::string_view clipName) const {
  if (byName_.size() != clips_.size()) {  // filled without OnLoaded: no index to trust
    for (int i = 0; i < clipCount(); ++i) {
      if (clips_[i].name == clipName) return i;
    }
    return -1;
  }
  const auto it = std::lower_bound(
      byName_.begin(), byName_.end(), clipName,
      [this](int index, std::string_view name) { return clips_[index].name < name; });
  // The search stops at the first name not below the wanted one, which may be a different clip.
  if (it == byName_.end() || clips_[*it].name != clipName) return -1;
  return *it;
}

std::unique_ptr<ClipTable> ClipTable::Join(const std::vector<const ClipTable*>& sources) {
  auto joined = std::make_unique<ClipTable>();
  std::unordered_set<std::string_view> taken;  // views into the sources, which outlive this
  for (const ClipTable* source : sources) {
    for (const AnimClip& clip : source->clips_) {
      // The insert succeeds only for a name not met before, so earlier sources win.
      if (taken.insert(clip.name).second) joined->clips_.push_back(clip);
    }
  }
  joined->BuildIndex();
  return joined;
}

const AnimClip& ClipTable::clip(int index) const {
  if (index < 0 || index >= clipCount()) {
    throw std::out_of_range("clip table \"" + name() + "\" has no clip " + std::to_string(index));
  }
  return clips_[index];
}

}  // namespace eng
