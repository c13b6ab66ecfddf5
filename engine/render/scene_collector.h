#pragma once
// Turns the world's live renderers into this frame's batches: each one whose bounds meet the view
// volume becomes instances of its shape, with its blob shadow and, for figures, its label.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/frustum.h"
#include "engine/render/draw_batches.h"

namespace eng {

class FigureRenderer;
class RenderScene;

struct CollectStats {
  std::size_t tested = 0;  // live renderers looked at
  std::size_t drawn = 0;   // of those, inside the view
};

// Blob shadows lie on the ground plane (y = 0) and fade out as their caster rises: a hero on a
// roof casts none onto the street below.
inline constexpr float kShadowFadeHeight = 12;

// What a camera leaves out besides what lies outside its view volume: the layers missing from its
// mask (bit n for layer n), and renderers farther from the eye than their layer's draw distance
// (0: no limit). A mesh is measured at the nearest point of its bounds, a figure at its position.
struct LayerCull {
  std::uint32_t layerMask = 0xffffffffu;
  Vec3 eye;
  std::array<float, 32> distances{};
};

void CollectScene(const RenderScene& scene, const Frustum& view, const LayerCull& cull,
                  DrawBatches& out, CollectStats& stats);
// Every layer in the mask without a distance limit.
void CollectScene(const RenderScene& scene, const Frustum& view, std::uint32_t layerMask,
                  DrawBatches& out, CollectStats& stats);

// The parts of one figure, its shadow and label, when its bounds meet the view; true if drawn.
bool CollectFigure(const FigureRenderer& figure, const Frustum& view, DrawBatches& out);

}  // namespace eng
