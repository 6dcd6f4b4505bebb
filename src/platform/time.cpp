#include "platform/time.h"

namespace engine {

void Time::setTimeScale(float scale) {
    if (!(scale > 0)) scale = 0; // also catches NaN
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (onTimeScaleChanged) onTimeScaleChanged(scale);
}

} // namespace engine
