#pragma once
// The zip edges of one building: straight edges between point nodes along the roof's rim. The
// edge search of the movement states finds the first ZipEdges on the parent of the collider it
// hit, or below that parent, and zips to the point of an edge nearest the hit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace game {

struct Edge {
  eng::Ref<eng::Transform> pointA;
  eng::Ref<eng::Transform> pointB;

  Edge() = default;
  Edge(eng::Transform& a, eng::Transform& b) : pointA(a), pointB(b) {}

  template <class V>
  void Fields(V& v) {
    v("pointA", pointA);
    v("pointB", pointB);
  }
};

class ZipEdges : public eng::Component {
  SF_TYPE(ZipEdges)

  template <class V>
  void Fields(V& v) {
    v("isRound", isRound);
    v("isMaster", isMaster);
    v("edges", edges);
  }

  bool isRound = true;      // the polyline is closed: the last point joins the first
  bool isMaster = false;    // this one only gathers the edges of the ZipEdges below it
  std::vector<Edge> edges;  // in polyline order
};

}  // namespace game
