/*
 * Fills an undo step by calling GetTubeData on source and target.
 */
#include "gameplay/StepData.h"

#include "gameplay/Tube.h"

namespace Orlix {

StepData::StepData(const Orlix::Tube& source, const Orlix::Tube& target)
    : tubeDatas{source.GetTubeData(), target.GetTubeData()} {}

}  // namespace Orlix
