/*
 * Copies a component's stored environment over the world's shared one, when enabled and on changes
 * while live; with several, the last write wins.
 */
#include "engine/render_scene/render_settings.h"

#include "engine/core/world.h"
#include "engine/render_scene/render_scene.h"

SF_REGISTER(eng::RenderSettings, "Eng.RenderSettings", SF_BASES(eng::Component));

namespace eng {

void RenderSettings::SetValues(const Environment& values) {
  values_ = values;
  if (isActiveAndEnabled()) world().Service<RenderScene>().environment() = values_;
}

void RenderSettings::OnEnable() { world().Service<RenderScene>().environment() = values_; }

}  // namespace eng
