#pragma once
// How a navigation mesh is voxelised and for which agent. Every field feeds the cache hash, so
// changing one rebuilds a cached mesh instead of loading a stale one.
#include <string>

#include "engine/data/field_flags.h"

namespace eng {

struct NavBuildSettings {
  float cellSize = 0.3f;    // horizontal voxel size, metres
  float cellHeight = 0.2f;  // vertical voxel size, metres
  float tileSize = 48.0f;   // side of one tile, metres; tiles keep rebuilds and memory local
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;         // tallest step an agent walks up, metres
  float agentMaxSlope = 45.0f;        // steepest walkable slope, degrees
  float regionMinSize = 8.0f;         // smaller islands are dropped, in cells (side of a square)
  float regionMergeSize = 20.0f;      // smaller regions merge into neighbours, cells
  float edgeMaxLength = 12.0f;        // metres
  float edgeMaxError = 1.3f;          // how far a simplified border may stray, cells
  float detailSampleDistance = 6.0f;  // cells; below 0.9 no height detail is sampled
  float detailSampleMaxError = 1.0f;  // cells of height

  // Empty when the settings can build a mesh, otherwise what is wrong with them.
  std::string Validate() const;

  template <class V>
  void Fields(V& v) {
    v("cellSize", cellSize);
    v("cellHeight", cellHeight);
    v("tileSize", tileSize);
    v("agentRadius", agentRadius, FieldFlag::NonNegative);
    v("agentHeight", agentHeight, FieldFlag::NonNegative);
    v("agentMaxClimb", agentMaxClimb);
    v("agentMaxSlope", agentMaxSlope);
    v("regionMinSize", regionMinSize);
    v("regionMergeSize", regionMergeSize);
    v("edgeMaxLength", edgeMaxLength);
    v("edgeMaxError", edgeMaxError);
    v("detailSampleDistance", detailSampleDistance);
    v("detailSampleMaxError", detailSampleMaxError);
  }
};

}  // namespace eng
