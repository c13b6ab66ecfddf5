#pragma once
// Turns the world's live renderers into this frame's batches: each one whose bounds meet the view
// volume becomes instances of its shape, with its blob shadow and, for figures, its label.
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

// layerMask: the object layers the camera draws (bit n for layer n).
void CollectScene(const RenderScene& scene, const Frustum& view, std::uint32_t layerMask,
                  DrawBatches& out, CollectStats& stats);

// The parts of one figure, its shadow and label, when its bounds meet the view; true if drawn.
bool CollectFigure(const FigureRenderer& figure, const Frustum& view, DrawBatches& out);

}  // namespace eng
