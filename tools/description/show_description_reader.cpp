/*
 * Turns a JSON description into a ShowDescription and stops at the first thing that is wrong, with
 * a message that says where it stands. ReadTop goes through the top object in a fixed order: the
 * canvas size and the image table come before the steps, because a step checks its slots against
 * the table and may derive its crop from a picture's size and the canvas. Each nested object gets
 * its own JsonFields, which carries the words and the JSON pointer for messages and is closed with
 * Finish after its last field. The public functions load the text and put the description's path
 * before the reader's error messages.
 */
#include "show/payload_format.h"
#include "tools/common/ansi_utf8.h"
#include "tools/common/json_fields.h"
#include "tools/common/nearest_name.h"
#include "tools/description/cover_crop.h"
#include "tools/description/description_text.h"
#include "tools/description/show_description.h"
#include "tools/description/show_terms.h"
#include "tools/photos/photo_io.h"
#include "tools/photos/photo_shrink.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The "points" value that asks showtool build to suggest the key points.
constexpr const char* kSuggestPoints = "suggest";

// Reads one description; the folder of the JSON file locates its photos.
class DescriptionReader {
public:
    // Keeps references to loadPhoto and photoFiles, so both must outlive the reader. One reader
    // serves one description: m_cover and m_suggested start empty and are filled as it goes.
    DescriptionReader(std::filesystem::path folder, TimeBase timeBase, int32_t maxPhotoSide,
                      const PhotoLoader& loadPhoto, std::vector<std::string>& photoFiles)
        : m_folder(std::move(folder)),
          m_timeBase(timeBase),
          m_maxPhotoSide(maxPhotoSide),
          m_loadPhoto(loadPhoto),
          m_photoFiles(photoFiles)
    {
    }

    void ReadTop(const Json& top, ShowDescription& description);

private:
    // A picture at `pointer`; `cover`, when given, receives its fit, and only then is
    // "fit" a field of the picture.
    std::unique_ptr<Raster> Picture(const Json& value, const std::string& where, const std::string& pointer,
                                    bool* cover = nullptr);
    std::unique_ptr<Raster> OptionalPicture(JsonFields& fields, const std::string& key);
    void Caption(JsonFields& parent, const std::string& key, CaptionStyle& caption);
    void Font(JsonFields& parent, LOGFONTA& font);
    // Reads the crop rectangle when the step gives one; otherwise the middle
    // part of the picture in `slot` when that picture covers the canvas.
    void Crop(JsonFields& parent, const std::string& key, int32_t slot, const Show& show, CropRect& crop);
    void Adjustments(JsonFields& parent, const std::string& key, ImageAdjustments& adjust);
    // False when the step asks for suggested points instead.
    bool Points(JsonFields& step, MorphStep& morph);
    void Times(JsonFields& fields, MorphStep& step, StepSeconds& asked);
    void Step(const Json& value, int32_t index, const Show& show, MorphStep& step, StepSeconds& asked);
    void Panel(const Json& value, PanelStyle& panel);

    std::filesystem::path m_folder;
    TimeBase m_timeBase;
    int32_t m_maxPhotoSide;  // the photos of the image table are shrunk to it
    const PhotoLoader& m_loadPhoto;
    std::vector<std::string>& m_photoFiles;
    // Slot 0 is never filled from the images list, so its entry stays false.
    std::array<bool, Show::kMaxSlots> m_cover{};  // the image slots whose picture covers the canvas
    std::vector<int32_t> m_suggested;             // the steps that ask for suggested points
};

// Copies text into a fixed field of the payload, which keeps a terminating zero.
void CopyText(JsonFields& fields, const std::string& key, const std::string& fallback, char* field, size_t size)
{
    // Filled in by the conversion when it fails; a zero character gets its own message because it
    // would cut the stored text short.
    UnstorableCharacter refused;
    const std::optional<std::string> ansi = Utf8ToAnsi(fields.Text(key, fallback), &refused);
    if (!ansi) {
        fields.Refuse(key, "cannot be stored: character " + std::to_string(refused.position) + ", " +
                               DescribeCharacter(refused.codePoint) +
                               (refused.codePoint == 0 ? ", would end the text" : ", is not in Windows-1252"));
    }
    // Windows-1252 takes one byte per character, and one byte is left for the zero: a 32-byte
    // field takes 31 characters, and 32 are refused.
    if (ansi->size() >= size) {
        fields.Refuse(
            key, "is longer than " + std::to_string(size - 1) + " characters (" + std::to_string(ansi->size()) + ")");
    }
    // Clearing the whole field supplies the terminating zero and leaves no old bytes behind a
    // shorter text.
    std::memset(field, 0, size);
    std::memcpy(field, ansi->data(), ansi->size());
}

// Checks the fields, loads the photo through m_loadPhoto and names the raster. Shrinking is left
// to the caller: ReadTop does it for the image table alone, so frame pictures and the panel image
// keep their size.
std::unique_ptr<Raster> DescriptionReader::Picture(const Json& value, const std::string& where,
                                                   const std::string& pointer, bool* cover)
{
    if (value.is_string()) {
        throw FieldError(where + ": must be a picture {\"file\": " + value.dump() + "}, not a bare file name", pointer);
    }
    JsonFields fields(value, where + ": ", pointer);
    if (cover != nullptr) {
        const std::string fit = fields.Text("fit", kPictureFitNames[0]);
        if (fit != kPictureFitNames[0] && fit != kPictureFitNames[1]) {
            fields.RefuseValue(
                "fit", fit,
                "is not \"fill\" or \"cover\"" + DidYouMean(fit, {kPictureFitNames.begin(), kPictureFitNames.end()}));
        }
        *cover = fit == kPictureFitNames[1];
    }
    const std::string file = fields.Text("file", "");
    if (file.empty()) {
        fields.Refuse("file", "must name a PNG or JPEG photo");
    }
    // An absolute file name replaces the folder here, as the / operator of std::filesystem::path
    // does; a relative one is looked up beside the description.
    const std::filesystem::path photo = m_folder / file;
    m_photoFiles.push_back(photo.string());
    std::unique_ptr<Raster> raster;
    try {
        raster = m_loadPhoto(photo.string());
    } catch (const ToolError& error) {
        // The loader is given a path and nothing else, so its error is rethrown with the picture's
        // place and a pointer to the file field.
        throw FieldError(where + ": " + error.what(), fields.Pointer("file"));
    }
    // Without a name the file name is stored: photos/cat.jpg gives cat.jpg. It goes through the
    // same checks, so a file name that is too long or outside Windows-1252 is refused until the
    // picture has a fitting name.
    CopyText(fields, "name", std::filesystem::path(file).filename().string(), raster->name, sizeof raster->name);
    fields.Finish();
    return raster;
}

std::unique_ptr<Raster> DescriptionReader::OptionalPicture(JsonFields& fields, const std::string& key)
{
    const Json* value = fields.Find(key);
    // An explicit null counts as no picture, the same as an absent field.
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    return Picture(*value, fields.Where(key), fields.Pointer(key));
}

void DescriptionReader::Font(JsonFields& parent, LOGFONTA& font)
{
    const Json empty = Json::object();
    const Json* value = parent.Find("font");
    // An absent font is read as an empty object, so the defaults below and their checks go through
    // a single path.
    JsonFields fields(value != nullptr ? *value : empty, parent.Where("font") + ": ", parent.Pointer("font"));
    constexpr int32_t kLargest = 100000;
    CopyText(fields, "face", kDefaultFontFace, font.lfFaceName, sizeof font.lfFaceName);
    // A caption is never drawn taller than the canvas.
    font.lfHeight = fields.Int("height", kDefaultFontHeight, -payload_format::kLargestCanvasSide,
                               payload_format::kLargestCanvasSide);
    font.lfWidth = fields.Int("width", 0, -kLargest, kLargest);
    // LOGFONT counts escapement and orientation in tenths of a degree, so the range is a full turn
    // either way.
    font.lfEscapement = fields.Int("escapement", 0, -3600, 3600);
    font.lfOrientation = fields.Int("orientation", 0, -3600, 3600);
    font.lfWeight = fields.Int("weight", kDefaultFontWeight, 0, kLargestFontWeight);
    font.lfItalic = fields.Flag("italic", false);
    font.lfUnderline = fields.Flag("underline", false);
    font.lfStrikeOut = fields.Flag("strikeOut", false);
    // The range 0..255 is checked before the cast, so the byte fields lose nothing.
    font.lfCharSet = static_cast<uint8_t>(fields.Int("charSet", 0, 0, 255));
    font.lfOutPrecision = static_cast<uint8_t>(fields.Int("outPrecision", 0, 0, 255));
    font.lfClipPrecision = static_cast<uint8_t>(fields.Int("clipPrecision", 0, 0, 255));
    font.lfQuality = static_cast<uint8_t>(fields.Int("quality", 0, 0, 255));
    font.lfPitchAndFamily = static_cast<uint8_t>(fields.Int("pitchAndFamily", 0, 0, 255));
    fields.Finish();
}

// Reads a caption whether or not the flag that shows it is on, so a wrong field is refused even in
// a caption that is switched off. An absent caption becomes an empty text with the default colour,
// position and font.
void DescriptionReader::Caption(JsonFields& parent, const std::string& key, CaptionStyle& caption)
{
    const Json empty = Json::object();
    const Json* value = parent.Find(key);
    JsonFields fields(value != nullptr ? *value : empty, parent.Where(key) + ": ", parent.Pointer(key));
    CopyText(fields, "text", "", caption.text, sizeof caption.text);
    caption.colour = fields.Colour("colour", kDefaultCaptionColour);
    caption.transparency = fields.Int("transparency", 0, 0, kLargestPercent);
    caption.posX = fields.Int("posX", kDefaultCaptionPosX, 0, kLargestPercent);
    caption.posY = fields.Int("posY", kDefaultCaptionPosY, 0, kLargestPercent);
    caption.motion = fields.Int("motion", 0, 0, kLargestMotion);
    caption.fade = fields.Flag("fade", false);
    Font(fields, caption.font);
    fields.Finish();
}

void DescriptionReader::Crop(JsonFields& parent, const std::string& key, int32_t slot, const Show& show, CropRect& crop)
{
    const Json* value = parent.Find(key);
    if (value == nullptr) {
        // A crop in the description wins over cover; this branch runs only without one. The
        // picture has already been shrunk, so the size used is the one stored in the show. When
        // the slot is empty or its picture does not cover, crop keeps the value it came with.
        const Raster* picture = show.images[slot].get();
        if (m_cover[slot] && picture != nullptr) {
            crop = CoverCrop(picture->width, picture->height, show.canvasWidth, show.canvasHeight);
        }
        return;
    }
    JsonFields fields(*value, parent.Where(key) + ": ", parent.Pointer(key));
    crop.left = static_cast<float>(fields.Number("left", 0, 0, 1));
    crop.top = static_cast<float>(fields.Number("top", 0, 0, 1));
    crop.width = static_cast<float>(fields.Number("width", 1, 0, 1));
    crop.height = static_cast<float>(fields.Number("height", 1, 0, 1));
    fields.Finish();
    // A small tolerance lets decimal fractions such as 0.1 + 0.9 reach the edge.
    constexpr double kEdge = 1 + 1e-6;
    // The ranges above still let through a width of 0 and a left plus width past the edge, such as
    // 0.5 + 0.6 = 1.1. Adding as double keeps the sum from being rounded to float.
    if (crop.width <= 0 || crop.height <= 0 || double(crop.left) + crop.width > kEdge ||
        double(crop.top) + crop.height > kEdge) {
        // The values are quoted from the JSON rather than from the floats, with the same defaults
        // as above, so the message shows what was written.
        throw FieldError(parent.Where(key) + " must lie inside the picture with a width and height above 0, not left " +
                             value->value("left", Json(0)).dump() + ", top " + value->value("top", Json(0)).dump() +
                             ", width " + value->value("width", Json(1)).dump() + ", height " +
                             value->value("height", Json(1)).dump(),
                         parent.Pointer(key));
    }
}

void DescriptionReader::Adjustments(JsonFields& parent, const std::string& key, ImageAdjustments& adjust)
{
    const Json empty = Json::object();
    const Json* value = parent.Find(key);
    JsonFields fields(value != nullptr ? *value : empty, parent.Where(key) + ": ", parent.Pointer(key));
    adjust.mirror = fields.Flag("mirror", false);
    adjust.rotation = fields.Int("rotation", 0, -kLargestRotation, kLargestRotation);
    adjust.sharpness = fields.Int("sharpness", kDefaultAdjustLevel, 0, kLargestAdjustLevel);
    adjust.intensity = fields.Int("intensity", kDefaultAdjustLevel, 0, kLargestAdjustLevel);
    adjust.brightness = fields.Int("brightness", kDefaultAdjustLevel, 0, kLargestAdjustLevel);
    adjust.warmth = fields.Int("warmth", kDefaultAdjustLevel, 0, kLargestAdjustLevel);
    adjust.saturation = fields.Int("saturation", kDefaultAdjustLevel, 0, kLargestAdjustLevel);
    fields.Finish();
}

// Reads one end of a pair, a or b, with its state, which may be any 32-bit integer and is 0 when
// absent. The code past the first check relies on Refuse not returning: value then holds exactly
// two numbers.
KeyPoint Point(JsonFields& pair, const std::string& key, const std::string& stateKey)
{
    const Json* value = pair.Find(key);
    if (value == nullptr || !value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
        !(*value)[1].is_number()) {
        pair.Refuse(key, "must be a position [x, y]");
    }
    KeyPoint point;
    const double x = (*value)[0].get<double>();
    const double y = (*value)[1].get<double>();
    // Both edges are allowed: 0 and 1 pass, while a pixel position such as 320 is refused.
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) {
        pair.Refuse(
            key, "must lie in the picture (fractions 0..1 of the cropped picture, not pixels), not " + value->dump());
    }
    point.x = static_cast<float>(x);
    point.y = static_cast<float>(y);
    point.state = pair.Int(stateKey, 0, INT32_MIN, INT32_MAX);
    return point;
}

// Needs morph.kind to be set already. Without a points field, and for "suggest", the step's
// pointCount is left as it was; otherwise the list sets it, and an empty list gives 0.
bool DescriptionReader::Points(JsonFields& step, MorphStep& morph)
{
    const Json* points = step.Find("points");
    if (points == nullptr) {
        return true;
    }
    if (points->is_string() && *points == kSuggestPoints) {
        if (morph.kind == step_kind::kPanZoom) {
            step.Refuse("points", "\"suggest\" is for a morph or a warp; a pan and zoom has no key points");
        }
        return false;
    }
    if (!points->is_array() || points->size() > MorphStep::kMaxPoints) {
        step.Refuse("points",
                    "must be a list of at most " + std::to_string(MorphStep::kMaxPoints) + " pairs, or \"suggest\"");
    }
    morph.pointCount = static_cast<int32_t>(points->size());
    for (int32_t i = 0; i < morph.pointCount; ++i) {
        JsonFields pair((*points)[i], step.Where("points") + " " + std::to_string(i) + ": ",
                        step.Pointer("points") + "/" + std::to_string(i));
        morph.pointsA[i] = Point(pair, "a", "stateA");
        morph.pointsB[i] = Point(pair, "b", "stateB");
        pair.Finish();
    }
    return true;
}

// imageCount counts slot 0, so with three photos it is 4 and the slots 0..3 are accepted. An empty
// slot within the table is accepted too; only the number is checked.
int32_t Slot(JsonFields& step, const std::string& key, int32_t imageCount)
{
    const int32_t slot = step.Int(key, 0, 0, Show::kMaxSlots - 1);
    if (slot >= imageCount) {
        step.Refuse(key,
                    std::to_string(slot) + " is beyond the image table (" + std::to_string(imageCount) + " slots)");
    }
    return slot;
}

// Fills asked with seconds and the step with codes. Absent fields leave both at their defaults,
// which in asked are kDefaultDurationSeconds and no pause.
void DescriptionReader::Times(JsonFields& fields, MorphStep& step, StepSeconds& asked)
{
    const bool played = m_timeBase == TimeBase::Played;
    if (const Json* duration = fields.Find("duration")) {
        // Anything but a number becomes -1, which fails the check for either time base.
        const double seconds = duration->is_number() ? duration->get<double>() : -1;
        step.durationIndex = DurationIndexOfSeconds(seconds);
        // With played time, 0.7 s is accepted though it has no duration index; the index then
        // stays negative until ChoosePlayedTimes replaces it. With nominal time only the lengths
        // named in the message pass.
        if (played ? !(seconds > 0 && seconds <= kLongestPauseSeconds) : step.durationIndex < 0) {
            fields.RefuseValue(
                "duration", *duration,
                played ? "is not a number of seconds above 0 and up to " + std::to_string(kLongestPauseSeconds)
                       : "is not one of 0.25, 0.5, 1..10, 15, 20, 25, 30, 40, 50, 60 (seconds)");
        }
        asked.duration = seconds;
    }
    // The order has to match StepSeconds::pauses, because i indexes both and ChoosePlayedTimes
    // reads them back by place.
    const std::array<std::pair<const char*, int32_t*>, 3> pauses = {std::pair{"pauseBefore", &step.pauseBefore},
                                                                    {"pauseMiddle", &step.pauseMiddle},
                                                                    {"pauseAfter", &step.pauseAfter}};
    for (size_t i = 0; i < pauses.size(); ++i) {
        const auto [key, code] = pauses[i];
        if (const Json* pause = fields.Find(key)) {
            const double seconds = pause->is_number() ? pause->get<double>() : -1;
            *code = PauseCodeOfSeconds(seconds);
            if (played ? !(seconds >= 0 && seconds <= kLongestPauseSeconds) : *code < 0) {
                fields.RefuseValue(
                    key, *pause,
                    played
                        ? "is not a number of seconds from 0 up to " + std::to_string(kLongestPauseSeconds)
                        : "is not 0, 0.5 or a whole number of seconds up to " + std::to_string(kLongestPauseSeconds));
            }
            asked.pauses[i] = seconds;
        }
    }
}

// Reads one step into a fresh MorphStep. The order matters: the kind decides which picture cropB
// belongs to and whether suggested points are allowed, and the slots are needed before the crops.
void DescriptionReader::Step(const Json& value, int32_t index, const Show& show, MorphStep& step, StepSeconds& asked)
{
    JsonFields fields(value, "step " + std::to_string(index) + ": ", "/steps/" + std::to_string(index));
    const std::string kind = fields.Text("kind", kStepKindNames[0]);
    step.kind = StepKindFromName(kind);
    if (step.kind < 0) {
        fields.RefuseValue("kind", kind,
                           "is not \"morph\", \"warp\" or \"panZoom\"" +
                               DidYouMean(kind, {kStepKindNames.begin(), kStepKindNames.end()}));
    }
    step.imageA = Slot(fields, "imageA", show.imageCount);
    step.imageB = Slot(fields, "imageB", show.imageCount);
    // A morph crops picture B with cropB; a pan and zoom moves both windows over picture A.
    Crop(fields, "cropA", step.imageA, show, step.cropA);
    // A warp passes slot 0, which the images list never fills and whose cover flag stays false, so
    // without a cropB of its own it keeps the window it was created with.
    Crop(fields, "cropB",
         step.kind == step_kind::kMorph     ? step.imageB
         : step.kind == step_kind::kPanZoom ? step.imageA
                                            : 0,
         show, step.cropB);
    Adjustments(fields, "adjustA", step.adjustA);
    Adjustments(fields, "adjustB", step.adjustB);
    if (!Points(fields, step)) {
        // Steps are read in ascending order, so the list comes out sorted without further work.
        m_suggested.push_back(index);
    }
    Times(fields, step, asked);
    step.roundTrip = fields.Flag("roundTrip", false);
    step.captionsOn = fields.Flag("captionsOn", false);
    step.secondCaptionOn = fields.Flag("secondCaptionOn", false);
    Caption(fields, "captionA", step.captionA);
    Caption(fields, "captionB", step.captionB);
    fields.Finish();
}

void DescriptionReader::Panel(const Json& value, PanelStyle& panel)
{
    JsonFields fields(value, "panel: ", "/panel");
    panel.panelImageStretch = fields.Flag("panelImageStretch", false);
    panel.panelImageStrength = fields.Int("panelImageStrength", 0, 0, 100);
    panel.buttonTransparency = fields.Int("buttonTransparency", 0, 0, 100);
    panel.panelTopColour = fields.Colour("panelTopColour", kDefaultPanelTopColour);
    panel.panelBottomColour = fields.Colour("panelBottomColour", kDefaultPanelBottomColour);
    panel.panelTextColour = fields.Colour("panelTextColour", kDefaultPanelTextColour);
    panel.panelHighlightColour = fields.Colour("panelHighlightColour", kDefaultPanelHighlightColour);
    panel.buttonColour = fields.Colour("buttonColour", kDefaultButtonColour);
    // Falls back to the default text colour, not to a panelTextColour given in the same panel.
    panel.labelColour = fields.Colour("labelColour", kDefaultPanelTextColour);
    panel.knobColour = fields.Colour("knobColour", kDefaultKnobColour);
    panel.panelImage = OptionalPicture(fields, "panelImage");
    fields.Finish();
}

void DescriptionReader::ReadTop(const Json& top, ShowDescription& description)
{
    if (!top.is_object()) {
        throw ToolError("the description must be a JSON object");
    }
    JsonFields fields(top, "", "");
    Show& show = description.show;
    description.version = fields.Int("formatVersion", payload_format::kCurrentVersion, payload_format::kOldestVersion,
                                     payload_format::kCurrentVersion);
    show.canvasWidth = fields.Int("canvasWidth", kDefaultCanvasWidth, 1, payload_format::kLargestCanvasSide);
    show.canvasHeight = fields.Int("canvasHeight", kDefaultCanvasHeight, 1, payload_format::kLargestCanvasSide);
    show.frameRateIndex = FrameRateIndexOf(kDefaultFramesPerSecond);
    if (const Json* rate = fields.Find("framesPerSecond")) {
        // The range is checked on 64 bits before narrowing: 4294967304 would otherwise be cut to 8
        // and pass. A rate written as 25.0 is not an integer to the JSON library and is refused.
        show.frameRateIndex = rate->is_number_integer() && rate->get<int64_t>() > 0 && rate->get<int64_t>() <= 1000
                                  ? FrameRateIndexOf(static_cast<int32_t>(rate->get<int64_t>()))
                                  : -1;
        if (show.frameRateIndex < 0) {
            fields.RefuseValue("framesPerSecond", *rate, "is not one of 8, 10, 12, 15, 20, 25");
        }
    }
    show.loop = fields.Flag("loop", false);
    show.pingPong = fields.Flag("pingPong", false);
    show.overlayEveryStep = fields.Flag("overlayEveryStep", false);
    show.showCaptionOn = fields.Flag("showCaptionOn", false);
    Caption(fields, "showCaption", show.showCaption);
    show.framePictureOn = fields.Flag("framePictureOn", false);
    show.framePicture = OptionalPicture(fields, "framePicture");
    show.frameMask = OptionalPicture(fields, "frameMask");

    const Json* images = fields.Find("images");
    if (images != nullptr) {
        if (!images->is_array() || images->size() > Show::kMaxSlots - 1) {
            fields.Refuse("images", "must be a list of at most " + std::to_string(Show::kMaxSlots - 1) +
                                        " photos (null for an empty slot)");
        }
        // Slot 0 is not in the list: the photo at index i goes to slot i + 1, so two photos give
        // an imageCount of 3. This is also why the limit is one below kMaxSlots.
        show.imageCount = static_cast<int32_t>(images->size()) + 1;
        for (int32_t slot = 1; slot < show.imageCount; ++slot) {
            const Json& image = (*images)[slot - 1];
            // A null leaves its slot empty but still takes up its number, so later photos keep
            // theirs.
            if (!image.is_null()) {
                show.images[slot] = Picture(image, "image " + std::to_string(slot),
                                            "/images/" + std::to_string(slot - 1), &m_cover[slot]);
                ShrinkToMaxSide(*show.images[slot], m_maxPhotoSide);
            }
        }
    }

    const Json* steps = fields.Find("steps");
    if (steps == nullptr || !steps->is_array() || steps->empty() || steps->size() > Show::kMaxSteps) {
        fields.Refuse("steps", "must be a list of 1.." + std::to_string(Show::kMaxSteps) + " steps");
    }
    description.askedSeconds.resize(steps->size());
    for (int32_t i = 0; i < static_cast<int32_t>(steps->size()); ++i) {
        show.steps[i] = std::make_unique<MorphStep>();
        show.stepCount = i + 1;
        Step((*steps)[i], i, show, *show.steps[i], description.askedSeconds[i]);
    }

    description.suggestedSteps = m_suggested;
    if (const Json* panel = fields.Find("panel"); panel != nullptr && !panel->is_null()) {
        description.panel = std::make_unique<PanelStyle>();
        Panel(*panel, *description.panel);
    }
    fields.Finish();
}

}  // namespace

std::unique_ptr<ShowDescription> ReadShowDescription(const std::string& path, TimeBase timeBase, int32_t maxPhotoSide)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError(path + ": cannot open the description");
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const PhotoLoader loadPhoto = [](const std::string& photo) { return ReadPhoto(photo); };
    return ReadShowDescription(ParseDescriptionText(text, path), path, loadPhoto, timeBase, maxPhotoSide);
}

std::unique_ptr<ShowDescription> ReadShowDescription(const Json& top, const std::string& path,
                                                     const PhotoLoader& loadPhoto, TimeBase timeBase,
                                                     int32_t maxPhotoSide)
{
    auto description = std::make_unique<ShowDescription>();
    try {
        // The parent path of a bare name such as show.json is empty, so photos are then looked up
        // from the working folder. The reader lives for this statement only, while photoFiles
        // belongs to the description on the heap.
        DescriptionReader(std::filesystem::path(path).parent_path(), timeBase, maxPhotoSide, loadPhoto,
                          description->photoFiles)
            .ReadTop(top, *description);
    } catch (const FieldError& error) {
        // The pointer is passed on with the longer message. FieldError has its own handler, placed
        // first, because the one for ToolError would drop the pointer.
        throw FieldError(path + ": " + error.what(), error.Pointer());
    } catch (const ToolError& error) {
        throw ToolError(path + ": " + error.what());
    }
    return description;
}
