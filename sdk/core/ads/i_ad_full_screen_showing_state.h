#pragma once
// Whether a full-screen ad is on screen now; the ad package registers the one it keeps.
#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IAdFullScreenShowingState : public IGlobalService<IAdFullScreenShowingState> {
 public:
  SF_INTERFACE("Quarlo.IAdFullScreenShowingState")
  virtual ~IAdFullScreenShowingState() = default;

  virtual bool IsShowing() const = 0;
};

}  // namespace quarlo
