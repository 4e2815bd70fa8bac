#pragma once

#include "paint/ak_paint_step.h"

namespace tintwell::paint {

// The ordered steps one canvas replays, oldest first. The session holds its list by
// reference: setSteps adopts the caller's list object, so both see each other's changes and
// clear() empties the list for every holder.
class AKPaintSession {
  public:
    AKPaintSession();

    void clear();
    void addStep(AKPaintStepRef step);

    const PaintStepListRef& steps() const { return steps_; }
    // A null list is replaced by a new empty one: the session always has a list.
    void setSteps(PaintStepListRef steps);

  private:
    PaintStepListRef steps_;
};

}  // namespace tintwell::paint
