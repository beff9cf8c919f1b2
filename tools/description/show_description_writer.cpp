/*
 * Turns a show held in memory into one Json tree. DescribeShow fills the top object and calls a
 * helper for each nested struct, down through steps to captions, fonts and key points. Stored
 * indexes, codes and colours are translated on the way by the functions of show_terms, so the tree
 * holds seconds, frame rates and "#RRGGBB" texts. Pixels stay out of the tree: each picture goes
 * to the savePicture callback, and the name it returns is written instead. The show is only read,
 * so the callback is the one way this code acts on anything outside its result.
 */
#include "tools/description/show_description_writer.h"

#include "tools/common/ansi_utf8.h"
#include "tools/common/tool_error.h"
#include "tools/description/show_terms.h"

#include <cstdio>

namespace {

// Seconds as a whole number when they are one.
Json SecondsValue(double seconds)
{
    // 2.0 is written as 2, while 0.25 stays 0.25. The value must fit an int32_t, as casting a
    // larger double is undefined.
    return seconds == static_cast<int32_t>(seconds) ? Json(static_cast<int32_t>(seconds)) : Json(seconds);
}

// A fixed char array need not end in a zero when the text fills it, so the scan stops at size as
// well: four bytes "abcd" in a field of four give all four characters.
std::string FieldText(const char* field, size_t size)
{
    size_t length = 0;
    while (length < size && field[length] != '\0') {
        ++length;
    }
    // The length counts bytes of the ANSI text, so the cut has to come before the conversion,
    // which can change the number of bytes.
    return AnsiToUtf8(std::string(field, length));
}

// lfHeight keeps its sign, because in a LOGFONT a negative height means the character height and a
// positive one the cell height. The three style bytes become true or false, so any nonzero value
// reads back as true.
Json FontValue(const LOGFONTA& font)
{
    return {
        {"face", FieldText(font.lfFaceName, sizeof font.lfFaceName)},
        {"height", font.lfHeight},
        {"width", font.lfWidth},
        {"escapement", font.lfEscapement},
        {"orientation", font.lfOrientation},
        {"weight", font.lfWeight},
        {"italic", font.lfItalic != 0},
        {"underline", font.lfUnderline != 0},
        {"strikeOut", font.lfStrikeOut != 0},
        {"charSet", font.lfCharSet},
        {"outPrecision", font.lfOutPrecision},
        {"clipPrecision", font.lfClipPrecision},
        {"quality", font.lfQuality},
        {"pitchAndFamily", font.lfPitchAndFamily},
    };
}

// The text is written whether or not the caption is switched on; the switches are separate fields
// of the step or the show.
Json CaptionValue(const CaptionStyle& caption)
{
    return {
        {"text", FieldText(caption.text, sizeof caption.text)},
        {"colour", ColourText(caption.colour)},
        {"transparency", caption.transparency},
        {"posX", caption.posX},
        {"posY", caption.posY},
        {"motion", caption.motion},
        {"fade", caption.fade != 0},
        {"font", FontValue(caption.font)},
    };
}

Json CropValue(const CropRect& crop)
{
    return {{"left", FloatValue(crop.left)},
            {"top", FloatValue(crop.top)},
            {"width", FloatValue(crop.width)},
            {"height", FloatValue(crop.height)}};
}

Json AdjustValue(const ImageAdjustments& adjust)
{
    return {{"mirror", adjust.mirror != 0},   {"rotation", adjust.rotation},     {"sharpness", adjust.sharpness},
            {"intensity", adjust.intensity},  {"brightness", adjust.brightness}, {"warmth", adjust.warmth},
            {"saturation", adjust.saturation}};
}

// pointsA[i] and pointsB[i] form one pair, so both arrays must hold at least pointCount points.
// The pairs keep their order, and a count of 0 gives an empty array.
Json PointsValue(const MorphStep& step)
{
    Json points = Json::array();
    for (int32_t i = 0; i < step.pointCount; ++i) {
        const KeyPoint& a = step.pointsA[i];
        const KeyPoint& b = step.pointsB[i];
        Json pair = {{"a", {FloatValue(a.x), FloatValue(a.y)}}, {"b", {FloatValue(b.x), FloatValue(b.y)}}};
        // A missing state key stands for 0. With states 0 and 2 the pair gets "stateB": 2 and no
        // "stateA".
        if (a.state != 0) {
            pair["stateA"] = a.state;
        }
        if (b.state != 0) {
            pair["stateB"] = b.state;
        }
        points.push_back(std::move(pair));
    }
    return points;
}

Json StepValue(const MorphStep& step, int32_t index)
{
    // Has to come before the table lookup below, since kind is used there as an index. With three
    // names, 0 to 2 pass, and -1 or 3 throws with the step's zero-based number in the message.
    if (step.kind < 0 || step.kind >= static_cast<int32_t>(kStepKindNames.size())) {
        throw ToolError("step " + std::to_string(index) + ": kind " + std::to_string(step.kind) +
                        " is none of morph, warp and panZoom");
    }
    // The length and the pauses are stored as a table index and as codes, and leave here in
    // seconds. durationIndex must lie inside Show::durationTable, because it is used to index that
    // table.
    return {
        {"kind", kStepKindNames[step.kind]},
        {"imageA", step.imageA},
        {"imageB", step.imageB},
        {"cropA", CropValue(step.cropA)},
        {"cropB", CropValue(step.cropB)},
        {"adjustA", AdjustValue(step.adjustA)},
        {"adjustB", AdjustValue(step.adjustB)},
        {"points", PointsValue(step)},
        {"duration", SecondsValue(SecondsOfDurationIndex(step.durationIndex))},
        {"pauseBefore", SecondsValue(SecondsOfPauseCode(step.pauseBefore))},
        {"pauseMiddle", SecondsValue(SecondsOfPauseCode(step.pauseMiddle))},
        {"pauseAfter", SecondsValue(SecondsOfPauseCode(step.pauseAfter))},
        {"roundTrip", step.roundTrip != 0},
        {"captionsOn", step.captionsOn != 0},
        {"secondCaptionOn", step.secondCaptionOn != 0},
        {"captionA", CaptionValue(step.captionA)},
        {"captionB", CaptionValue(step.captionB)},
    };
}

// No picture gives a Json null and no call to savePicture. The stem is what tells pictures apart
// for the callback, so each caller passes a different one.
Json PictureValue(const Raster* picture, const std::string& stem, const PictureSaver& savePicture)
{
    if (picture == nullptr) {
        return nullptr;
    }
    return {{"file", savePicture(*picture, stem)}, {"name", FieldText(picture->name, sizeof picture->name)}};
}

Json PanelValue(const PanelStyle& panel, const PictureSaver& savePicture)
{
    return {
        {"panelImageStretch", panel.panelImageStretch != 0},
        {"panelImageStrength", panel.panelImageStrength},
        {"buttonTransparency", panel.buttonTransparency},
        {"panelTopColour", ColourText(panel.panelTopColour)},
        {"panelBottomColour", ColourText(panel.panelBottomColour)},
        {"panelTextColour", ColourText(panel.panelTextColour)},
        {"panelHighlightColour", ColourText(panel.panelHighlightColour)},
        {"buttonColour", ColourText(panel.buttonColour)},
        {"labelColour", ColourText(panel.labelColour)},
        {"knobColour", ColourText(panel.knobColour)},
        {"panelImage", PictureValue(panel.panelImage.get(), "panel-image", savePicture)},
    };
}

}  // namespace

// The version is written as passed in. Frame picture, mask and image slots go to savePicture
// before the steps are described, so a ToolError for a step kind arrives after those pictures were
// handed over.
Json DescribeShow(const Show& show, const PanelStyle* panel, int32_t version, const PictureSaver& savePicture)
{
    // frameRateIndex must be a valid index of Show::frameRateTable; the description carries the
    // rate itself.
    Json top = {
        {"formatVersion", version},
        {"canvasWidth", show.canvasWidth},
        {"canvasHeight", show.canvasHeight},
        {"framesPerSecond", Show::frameRateTable[show.frameRateIndex]},
        {"loop", show.loop != 0},
        {"pingPong", show.pingPong != 0},
        {"overlayEveryStep", show.overlayEveryStep != 0},
        {"showCaptionOn", show.showCaptionOn != 0},
        {"showCaption", CaptionValue(show.showCaption)},
        {"framePictureOn", show.framePictureOn != 0},
        {"framePicture", PictureValue(show.framePicture.get(), "frame-picture", savePicture)},
        {"frameMask", PictureValue(show.frameMask.get(), "frame-mask", savePicture)},
    };
    Json images = Json::array();
    // Slot 0 means "no image", so the list starts at slot 1: an imageCount of 4 gives three
    // entries, "image-1" to "image-3". An empty slot is still written, as null, or the later
    // entries would move up and the imageA and imageB numbers of the steps would point at other
    // pictures.
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        images.push_back(PictureValue(show.images[slot].get(), "image-" + std::to_string(slot), savePicture));
    }
    top["images"] = std::move(images);
    Json steps = Json::array();
    for (int32_t i = 0; i < show.stepCount; ++i) {
        steps.push_back(StepValue(*show.steps[i], i));
    }
    top["steps"] = std::move(steps);
    // A null panel leaves the key out altogether, which differs from a panel whose panelImage is
    // null.
    if (panel != nullptr) {
        top["panel"] = PanelValue(*panel, savePicture);
    }
    return top;
}
