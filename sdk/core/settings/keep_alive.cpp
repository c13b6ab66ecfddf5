/*
 * Detaches a waking object from its parent before making it persistent, so the former parent's
 * destruction no longer takes it along.
 */
#include "sdk/core/settings/keep_alive.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/register_type.h"

SF_REGISTER(quarlo::KeepAlive, "Quarlo.KeepAlive", SF_BASES(eng::Component));

namespace quarlo {

void KeepAlive::Awake() {
  transform().SetParent(nullptr, true);
  world().DontDestroyOnLoad(gameObject());
}

}  // namespace quarlo
