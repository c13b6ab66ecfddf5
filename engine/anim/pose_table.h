#pragma once
// The poses of a character's clips, by clip name, loaded once per run from data/assets
// (poses/<character>.json, written by tools/posegen):
//   {"type": "Eng.PoseTable", "name": "HeroPoses", "fields": {"poses": [{"clip": "Run", ...}]}}
// An animation player poses the clips of its clip tables from its pose tables.
#include <string_view>
#include <vector>

#include "engine/anim/clip_pose.h"
#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {

class PoseTable : public Asset {
  SF_TYPE(PoseTable)

  template <class V>
  void Fields(V& v) {
    v("poses", poses_);
  }

  PoseTable() = default;
  explicit PoseTable(std::vector<ClipPose> poses) : poses_(std::move(poses)) {}
  // The poses of that clip, or null.
  const ClipPose* Find(std::string_view clip) const;
  const std::vector<ClipPose>& poses() const { return poses_; }

 private:
  std::vector<ClipPose> poses_;
};

}  // namespace eng
