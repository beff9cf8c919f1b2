#pragma once

#include "player/skin_image.h"

// Bitmap resources of the panel's look. The skins carry codes in their
// channels, not colours; the icons are drawn in their own colours with pure
// red as the transparent key.
enum PanelResource : UINT {
    kProgramIcon = 128,
    kHandCursor = 130,
    kPlayIcon = 132,
    kForwardIcon = 133,
    kBackIcon = 134,
    kViewFrameBottomLeftSkin = 135,
    kViewFrameBottomRightSkin = 136,
    kViewFrameTopLeftSkin = 137,
    kViewFrameTopRightSkin = 138,
    kLoopIcon = 140,
    kPingPongIcon = 141,
    kButtonFrameSkin = 142,
    kKnobSkin = 144,
    kPauseIcon = 145,
    kSoftwareIcon = 147,
    kHardwareIcon = 148,
};

// The skin images kept for the whole run: the button frame, the view frame's
// four corners and the slider knob.
struct PanelSkin {
    // Loads them in the order button frame, corners top-left, top-right,
    // bottom-left, bottom-right, knob; a missing one stays empty.
    void Load();

    SkinImage buttonFrame;
    SkinImage topLeft;
    SkinImage topRight;
    SkinImage bottomLeft;
    SkinImage bottomRight;
    SkinImage knob;
};
