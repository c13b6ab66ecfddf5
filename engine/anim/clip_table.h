#pragma once
// A character's clips, loaded once per run from data/assets (clips/<character>.json by habit):
//   {"type": "Eng.ClipTable", "name": "HeroClips", "fields": {"clips": [
//     {"name": "Run", "length": 0.8, "loop": true, "rootMotion": [0, 0, 6],
//      "events": [{"normalizedTime": 0.25, "name": "FootL"}, {"normalizedTime": 0.75, "name":
//      "FootR"}]}
//   ]}}
// Transitions name clips; an animation player looks them up in its table when it plays them.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {

class ClipTable : public Asset {
  SF_TYPE(ClipTable)

  template <class V>
  void Fields(V& v) {
    v("clips", clips_);
  }

  ClipTable() = default;
  void OnLoaded(const LoadContext& ctx) override;

  // One table of the sources' clips in their order; of clips sharing a name the first is kept.
  static std::unique_ptr<ClipTable> Join(const std::vector<const ClipTable*>& sources);

  // The clip's index, or -1 when the table has none of that name. No allocation.
  int Find(std::string_view clipName) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }
  // Checked: out of range throws std::out_of_range.
  const AnimClip& clip(int index) const;

 private:
  void BuildIndex();

  std::vector<AnimClip> clips_;
  std::vector<int> byName_;  // clip indexes sorted by name
};

}  // namespace eng
