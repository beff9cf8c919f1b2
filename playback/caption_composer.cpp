#include "playback/caption_composer.h"

#include "playback/caption_text.h"
#include "playback/layer_geometry.h"
#include "playback/overlay_rules.h"

#include <algorithm>
#include <limits>

namespace {

// How a caption travels over its range of entries: alone over the whole
// range, leaving during it (captionA with a second caption) or arriving
// during it (captionB).
enum class CaptionRole { Alone, Leaving, Arriving };

struct CaptionChoice {
    const CaptionStyle* caption = nullptr;  // empty when the slot shows nothing
    int32_t entries = 0;
    CaptionRole role = CaptionRole::Alone;
};

CaptionChoice ChooseCaption(int slot, const OverlayLayer& layer, const Show& show, const PlaylistPosition& position,
                            int32_t step)
{
    const MorphStep* record = StepAt(show, step);
    const CaptionStyle* caption = SlotCaption(show, step, slot);
    switch (slot) {
        case kCaptionASlot:
            if (!record || !record->captionsOn) {
                return {};
            }
            return {caption, position.CountStepEntries(step),
                    record->secondCaptionOn ? CaptionRole::Leaving : CaptionRole::Alone};
        case kCaptionBSlot:
            if (!record || !record->captionsOn || !record->secondCaptionOn) {
                return {};
            }
            return {caption, position.CountStepEntries(step), CaptionRole::Arriving};
        default:
            if (!show.showCaptionOn || !layer.overlaysEnabled) {
                return {};
            }
            return {caption, position.EntryCount(), CaptionRole::Alone};
    }
}

// The font height scaled from the canvas to the layer, always a character
// height (negative) and never taller than the layer. False when it is under
// 3 pixels, or cannot be scaled.
bool ScaleFontHeight(int32_t fontHeight, int32_t layerHeight, int32_t canvasHeight, int32_t& scaled)
{
    if (canvasHeight <= 0) {
        return false;
    }
    int64_t height = int64_t{layerHeight} * fontHeight / canvasHeight;
    if (height > 0) {
        height = -height;
    }
    if (height > -3 || height <= std::numeric_limits<int32_t>::min()) {
        return false;
    }
    scaled = int32_t(std::max<int64_t>(height, -int64_t{layerHeight}));
    return true;
}

// Opacity lost per unit of the fade index: the fade runs over half the
// range for a caption alone, over the whole step otherwise. No fade over a
// range too short to divide.
double FadeStep(const CaptionStyle& caption, int32_t opacity, CaptionRole role, int32_t entries)
{
    if (!caption.fade) {
        return 0;
    }
    const int32_t divisor = role == CaptionRole::Alone ? entries / 2 : entries;
    return divisor > 0 ? opacity / double(divisor) : 0;
}

// Start position and motion per entry. A range of a single entry leaves no
// room to travel: the caption then stays at its placed position.
void SetMotion(CaptionSlot& slot, int32_t motion, CaptionRole role, int32_t layerWidth, int32_t layerHeight,
               int32_t textWidth, int32_t textPixels, int32_t entries)
{
    slot.dx = 0;
    slot.dy = 0;
    const double m = double(entries) - 1;
    if (m <= 0) {
        return;
    }
    const double W = layerWidth;
    const double H = layerHeight;
    const double tw = textWidth;
    const double p = textPixels;
    const double x = slot.x;
    const double y = slot.y;
    switch (motion) {
        case 1:  // to the right
            if (role == CaptionRole::Alone) {
                slot.x = -textWidth;
                slot.dx = (W + tw) / m;
            } else {
                slot.dx = role == CaptionRole::Leaving ? (W - x) / m : (x + tw) / m;
            }
            break;
        case 2:  // to the left
            if (role == CaptionRole::Alone) {
                slot.x = layerWidth;
                slot.dx = -(W + tw) / m;
            } else {
                slot.dx = role == CaptionRole::Leaving ? -(x + tw) / m : -(W - x) / m;
            }
            break;
        case 3:  // downward
            if (role == CaptionRole::Alone) {
                slot.y = -textPixels;
                slot.dy = (H + p) / m;
            } else {
                slot.dy = role == CaptionRole::Leaving ? (H - y) / m : (y + 3 * p) / m;
            }
            break;
        case 4:  // upward
            if (role == CaptionRole::Alone) {
                slot.y = layerHeight;
                slot.dy = -(H + p) / m;
            } else {
                slot.dy = role == CaptionRole::Leaving ? -(y + p) / m : -(H - y) / m;
            }
            break;
        default:  // still
            break;
    }
}

}  // namespace

void ComposeCaptions(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step)
{
    OverlaySurface& surface = *layer.overlaySurface;
    for (int slotIndex = 0; slotIndex < OverlaySurface::kCaptionSlots; ++slotIndex) {
        CaptionSlot& slot = surface.slots[slotIndex];
        slot.textBitmap.reset();
        const CaptionChoice choice = ChooseCaption(slotIndex, layer, show, position, step);
        if (!choice.caption || !CaptionExists(*choice.caption) || !layer.measureDC) {
            continue;
        }
        const CaptionStyle& caption = *choice.caption;

        LOGFONTA font = caption.font;
        const int32_t canvasHeight = layer.captionCanvasHeight > 0 ? layer.captionCanvasHeight : show.canvasHeight;
        if (!ScaleFontHeight(caption.font.lfHeight, surface.height, canvasHeight, font.lfHeight)) {
            continue;
        }
        const int32_t textPixels = -font.lfHeight;

        RECT extent;
        DrawCaptionText(false, *layer.measureDC, RGB(255, 255, 255), 0, 0, caption.text, font, extent);
        const int32_t textWidth = extent.right;
        const int32_t textHeight = extent.bottom;
        slot.x = LayerCoordinate(double((int64_t{surface.width} - textWidth) * caption.posX / 100));
        slot.y = LayerCoordinate(double((int64_t{surface.height} - textHeight) * caption.posY / 100));
        slot.opacity =
            int32_t(std::clamp<int64_t>(100 - int64_t{caption.transparency}, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()));
        slot.fadeStep = FadeStep(caption, slot.opacity, choice.role, choice.entries);
        SetMotion(slot, caption.motion, choice.role, surface.width, surface.height, textWidth, textPixels,
                  choice.entries);

        // The bitmap holds no more than the layer's size of the text: the
        // part on the layer at the start position.
        const int32_t bitmapWidth = std::min(textWidth, surface.width);
        const int32_t bitmapHeight = std::min(textHeight, surface.height);
        slot.textLeft = std::clamp(-slot.x, 0, std::max(textWidth - bitmapWidth, 0));
        slot.textTop = std::clamp(-slot.y, 0, std::max(textHeight - bitmapHeight, 0));
        auto bitmap = std::make_unique<OffscreenSurface>(bitmapWidth, bitmapHeight);
        if (!bitmap->bits) {
            continue;
        }
        bitmap->Fill(0);
        DrawCaptionText(true, *bitmap->dc, RGB(255, 255, 255), -slot.textLeft, -slot.textTop, caption.text, font,
                        extent);
        slot.textBitmap = std::move(bitmap);
    }
}
