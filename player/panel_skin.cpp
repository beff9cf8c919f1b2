/*
 * Fills the six skin images from bitmap resources; a failed load does not stop those after it.
 */
#include "player/panel_skin.h"

void PanelSkin::Load()
{
    buttonFrame.Load(kButtonFrameSkin);
    topLeft.Load(kViewFrameTopLeftSkin);
    topRight.Load(kViewFrameTopRightSkin);
    bottomLeft.Load(kViewFrameBottomLeftSkin);
    bottomRight.Load(kViewFrameBottomRightSkin);
    knob.Load(kKnobSkin);
}
