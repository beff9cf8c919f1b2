/*
 * Decides which captions and overlays apply to a step, using nothing but the show and the
 * arguments. StepAt turns an index into a record or null, and the step-related tests rest on it,
 * so an index outside the show simply yields "does not apply".
 */
#include "playback/overlay_rules.h"

bool CaptionExists(const CaptionStyle& caption)
{
    return caption.text[0] != '\0';
}

const MorphStep* StepAt(const Show& show, int32_t step)
{
    if (step < 0 || step >= show.stepCount || step >= Show::kMaxSteps) {
        return nullptr;
    }
    return show.steps[step].get();
}

const CaptionStyle* SlotCaption(const Show& show, int32_t step, int slot)
{
    if (slot == kShowCaptionSlot) {
        return &show.showCaption;
    }
    const MorphStep* record = StepAt(show, step);
    if (!record) {
        return nullptr;
    }
    // Any slot value other than kShowCaptionSlot and kCaptionASlot ends up at captionB.
    return slot == kCaptionASlot ? &record->captionA : &record->captionB;
}

bool StepCaptionsApply(const Show& show, int32_t step)
{
    const MorphStep* record = StepAt(show, step);
    return record && record->captionsOn && (CaptionExists(record->captionA) || CaptionExists(record->captionB));
}

bool ShowCaptionApplies(const Show& show, bool overlaysEnabled)
{
    return show.showCaptionOn && CaptionExists(show.showCaption) && overlaysEnabled;
}

bool FramePictureComplete(const Show& show)
{
    return show.framePictureOn && show.framePicture && show.frameMask;
}

bool CaptionsApply(const Show& show, int32_t step, bool overlaysEnabled)
{
    // `overlaysEnabled` gates just the show caption; step captions apply even when it is false.
    return StepCaptionsApply(show, step) || ShowCaptionApplies(show, overlaysEnabled);
}

bool OverlaysApply(const Show& show, int32_t step, bool overlaysEnabled)
{
    return CaptionsApply(show, step, overlaysEnabled) ||
           (overlaysEnabled && (show.overlayEveryStep || FramePictureComplete(show)));
}
