#pragma once
// Where the world is heard from, usually on the main camera. With several enabled, the one
// enabled last listens; with none, 3D sounds are heard as 2D.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {

class AudioSystem;

class AudioListener : public Component {
  SF_TYPE(AudioListener)

  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;  // set while this is one of the system's listeners
};

}  // namespace eng
