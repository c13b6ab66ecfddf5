#pragma once
// What the mediation service tells about an ad, an error and a reward, as the package passes
// them on.
#include "platform/services/mediation_backend.h"

namespace quarlo::advertisement::max {

using AdInfo = platform::MediationAdInfo;
using ErrorInfo = platform::MediationErrorInfo;
using Reward = platform::MediationReward;

}  // namespace quarlo::advertisement::max
