#pragma once

#include "morph/step_preparation.h"
#include "playback/playlist_position.h"

#include <cstdint>

// What a presenter needs of the one host: its playlist position (for the
// captions), the presentation of a finished bitmap frame, and a step
// prepared ahead.
class PlaybackHost : public PlaylistPosition {
public:
    virtual void PresentFrame() = 0;
    // Puts the step, prepared ahead at that texture edge, into the frame
    // rasters and gives it its mesh, as PrepareStepFrames would, and answers
    // in `changed` which frame rasters were refilled. False when none was
    // prepared ahead: the presenter prepares the step itself.
    virtual bool TakePreparedStep(int32_t /*step*/, int32_t /*textureEdge*/, FramesChanged& /*changed*/)
    {
        return false;
    }
};
