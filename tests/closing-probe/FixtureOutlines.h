#pragma once

#include "tools/closing-probe/Outline.h"

namespace kit::probe {

/// The saver's 7-sided outline of 40 px with its extra vertex replaced by an exact copy of
/// the first: the closing segment has no length at all, so no renderer may draw it
/// differently from the clean twin.
Outline exactDuplicateOfFirstVertex();

/// The same outline with its extra vertex `length` pixels past the first, in line with the
/// last side: no hair but a spike past the corner, which every renderer draws visibly.
Outline spikePastFirstVertex(float length);

/// The same outline with its extra vertex at the centre: the outline runs across its inside
/// and back before it closes, a streak far from the corner.
Outline streakThroughTheCentre();

}  // namespace kit::probe
