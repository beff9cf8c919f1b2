/*
 * Describes a loaded show as JSON and turns that JSON into readable text. SummaryText takes
 * everything about the show from the JSON, so the two forms cannot disagree, but each key it looks
 * up must be one that SummariseShow and its helpers write. Lengths start from counts of playlist
 * entries and are given twice: at the show's own frame rate and at the pace of the programs'
 * timer. Absent pictures and an absent panel travel as JSON null, which the text code tests for.
 */
#include "tools/inspect/show_summary.h"

#include "morph/frame_counts.h"
#include "playback/model/playlist.h"
#include "playback/opengl_mother_wnd.h"
#include "tools/common/ansi_utf8.h"
#include "tools/description/played_time.h"
#include "tools/description/show_terms.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace {

std::string FieldText(const char* field, size_t size)
{
    // The bounded length keeps a field without a terminating zero from being read past its end.
    // Callers pass sizeof the field, which works only while it is an array and not a pointer.
    return AnsiToUtf8(std::string(field, strnlen(field, size)));
}

Json PictureSize(const Raster* picture)
{
    if (picture == nullptr) {
        return nullptr;
    }
    return {{"width", picture->width},
            {"height", picture->height},
            {"name", FieldText(picture->name, sizeof picture->name)}};
}

Json KindName(int32_t kind)
{
    // A kind outside the table of names stays a number instead of failing, and SummaryText then
    // prints it as a number: -1 becomes "kind -1".
    if (kind >= 0 && kind < static_cast<int32_t>(kStepKindNames.size())) {
        return kStepKindNames[kind];
    }
    return kind;
}

// Milliseconds rounded, as seconds.
double RoundedSeconds(double seconds)
{
    // For example, 5.4376 becomes 5437.6, rounds to 5438 and returns as 5.438.
    return std::round(seconds * 1000) / 1000;
}

// How long entries last: at the show's frame rate, and as the programs play them.
double NominalSeconds(const Show& show, int64_t entries)
{
    // The conversion to double keeps the fraction: 170 entries at 20 frames per second last 8.5 s.
    return RoundedSeconds(double(entries) / Show::frameRateTable[show.frameRateIndex]);
}

double PlayedSeconds(int64_t entries)
{
    return RoundedSeconds(PlayedMilliseconds(entries) / 1000.0);
}

Json StepSummary(const Show& show, int32_t index)
{
    const MorphStep& step = *show.steps[index];
    // Counted once for this step and used for both of its lengths, so the entry count and the two
    // times in a summary belong together.
    const int64_t entries = CountStepPlaylistEntries(show, index);
    return {
        {"step", index},
        {"kind", KindName(step.kind)},
        {"imageA", step.imageA},
        {"imageB", step.imageB},
        {"plays", show.StepPlays(index)},
        {"morphFrames", FramesPerStep(show, step)},
        {"pauseBeforeFrames", PauseBeforeFrames(show, step)},
        {"pauseMiddleFrames", PauseMiddleFrames(show, step)},
        {"pauseAfterFrames", PauseAfterFrames(show, step)},
        {"roundTrip", step.roundTrip != 0},
        {"keyPoints", step.pointCount},
        {"entries", entries},
        {"nominalSeconds", NominalSeconds(show, entries)},
        {"playedSeconds", PlayedSeconds(entries)},
        {"captionsOn", step.captionsOn != 0},
        {"secondCaptionOn", step.secondCaptionOn != 0},
        {"captionA", FieldText(step.captionA.text, sizeof step.captionA.text)},
        {"captionB", FieldText(step.captionB.text, sizeof step.captionB.text)},
    };
}

std::string Colour(uint32_t colour)
{
    // Room for the hash sign, six digits and the terminating zero.
    char text[8];
    // Red is in the lowest byte and blue in the third, so 0x00FF8000 prints as #0080FF. The masks
    // keep each part to two digits, and the top byte is ignored.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

Json PanelSummary(const PanelStyle* panel)
{
    // Null stands for a payload without a panel record and must be told apart before any key of
    // the panel is looked up.
    if (panel == nullptr) {
        return nullptr;
    }
    return {
        {"panelImageStretch", panel->panelImageStretch != 0},
        {"panelImageStrength", panel->panelImageStrength},
        {"buttonTransparency", panel->buttonTransparency},
        {"panelTopColour", Colour(panel->panelTopColour)},
        {"panelBottomColour", Colour(panel->panelBottomColour)},
        {"panelTextColour", Colour(panel->panelTextColour)},
        {"panelHighlightColour", Colour(panel->panelHighlightColour)},
        {"buttonColour", Colour(panel->buttonColour)},
        {"labelColour", Colour(panel->labelColour)},
        {"knobColour", Colour(panel->knobColour)},
        {"panelImage", PictureSize(panel->panelImage.get())},
    };
}

// "1 step", "2 steps"; "1 entry", "2 entries".
std::string Count(const Json& number, const std::string& one, const std::string& many = "")
{
    // Only exactly 1 takes the singular, so zero gives "0 steps". Without `many` the plural is
    // `one` with an s, which is why "entry" needs its plural passed in.
    return number.dump() + " " + (number == 1 ? one : many.empty() ? one + "s" : many);
}

// "8.5 s at 20 frames per second, played in 5.44 s".
std::string Durations(const Json& summary, const Json& framesPerSecond)
{
    std::ostringstream out;
    // The numbers are taken out as double so that the stream formats them, with its default six
    // significant digits: 12345.678 comes out as 12345.7. `summary` may be a step or the whole
    // show, since both carry these two keys.
    out << summary["nominalSeconds"].get<double>() << " s at " << framesPerSecond << " frames per second, played in "
        << summary["playedSeconds"].get<double>() << " s";
    return out.str();
}

std::string OnOff(const Json& flag)
{
    return flag.get<bool>() ? "on" : "off";
}

std::string Size(const Json& picture)
{
    if (picture.is_null()) {
        return "none";
    }
    // The name is put between plain quotes without escaping, unlike the captions, which are
    // streamed as JSON.
    return std::to_string(picture["width"].get<int>()) + " x " + std::to_string(picture["height"].get<int>()) + " \"" +
           picture["name"].get<std::string>() + "\"";
}

}  // namespace

Json SummariseShow(const LoadedShow& loaded)
{
    const Show& show = loaded.show;
    const int64_t entries = CountPlaylistEntries(show);
    Json steps = Json::array();
    for (int32_t i = 0; i < show.stepCount; ++i) {
        steps.push_back(StepSummary(show, i));
    }
    Json images = Json::array();
    // Slot 0 is left out of the list although imageSlots counts it: an imageCount of 4 lists slots
    // 1 to 3.
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        Json image = PictureSize(show.images[slot].get());
        if (!image.is_null()) {
            // Rebuilt to add the slot number to the size and name. An empty slot keeps its place
            // in the list with the key "empty", which SummaryText looks for.
            image =
                Json{{"slot", slot}, {"width", image["width"]}, {"height", image["height"]}, {"name", image["name"]}};
        } else {
            image = Json{{"slot", slot}, {"empty", true}};
        }
        images.push_back(std::move(image));
    }
    return {
        {"formatVersion", loaded.version},
        {"canvasWidth", show.canvasWidth},
        {"canvasHeight", show.canvasHeight},
        {"framesPerSecond", Show::frameRateTable[show.frameRateIndex]},
        {"loop", show.loop != 0},
        {"pingPong", show.pingPong != 0},
        {"overlayEveryStep", show.overlayEveryStep != 0},
        {"showCaptionOn", show.showCaptionOn != 0},
        {"showCaption", FieldText(show.showCaption.text, sizeof show.showCaption.text)},
        {"framePictureOn", show.framePictureOn != 0},
        {"framePicture", PictureSize(show.framePicture.get())},
        {"frameMask", PictureSize(show.frameMask.get())},
        {"steps", std::move(steps)},
        {"imageSlots", show.imageCount},
        {"images", std::move(images)},
        {"panel", PanelSummary(loaded.panel.get())},
        {"playlistEntries", entries},
        {"nominalSeconds", NominalSeconds(show, entries)},
        {"playedSeconds", PlayedSeconds(entries)},
    };
}

// Expects a complete summary from SummariseShow. The lookups go through a const Json, which cannot
// add an absent key, so a key renamed there must be renamed here too.
std::string SummaryText(const Json& s)
{
    std::ostringstream out;
    out << "format version " << s["formatVersion"] << "\n";
    out << "canvas " << s["canvasWidth"] << " x " << s["canvasHeight"] << ", " << s["framesPerSecond"]
        << " frames per second\n";
    out << "loop " << OnOff(s["loop"]) << ", ping-pong " << OnOff(s["pingPong"]) << ", overlay every step "
        << OnOff(s["overlayEveryStep"]) << "\n";
    // The caption is streamed as a Json value, so it appears in quotes with its special characters
    // escaped, and a line break in it does not split the line.
    out << "show caption " << OnOff(s["showCaptionOn"]) << ": " << s["showCaption"] << "\n";
    out << "frame picture " << OnOff(s["framePictureOn"]) << ": picture " << Size(s["framePicture"]) << ", mask "
        << Size(s["frameMask"]) << "\n";
    out << Count(s["steps"].size(), "step") << ":\n";
    for (const Json& step : s["steps"]) {
        // Only a morph names both of its images; other kinds name image A alone. A kind that is
        // still a number never equals "morph" and so falls under the second form.
        out << "  step " << step["step"] << ": "
            << (step["kind"].is_string() ? step["kind"].get<std::string>() : "kind " + step["kind"].dump())
            << (step["kind"] == "morph" ? ", images " + step["imageA"].dump() + " and " + step["imageB"].dump()
                                        : ", image " + step["imageA"].dump())
            << (step["plays"].get<bool>() ? "" : " (not played: an image is missing)") << "\n";
        out << "    morph " << step["morphFrames"] << " frames, pauses " << step["pauseBeforeFrames"] << " / "
            << step["pauseMiddleFrames"] << " / " << step["pauseAfterFrames"] << " frames, round trip "
            << OnOff(step["roundTrip"]) << ", " << Count(step["keyPoints"], "key point") << "\n";
        // A step that adds nothing to the playlist gets no line about its length.
        if (step["entries"] != 0) {
            out << "    " << Count(step["entries"], "frame") << " in all: " << Durations(step, s["framesPerSecond"])
                << "\n";
        }
        out << "    captions " << OnOff(step["captionsOn"]) << ", second caption " << OnOff(step["secondCaptionOn"])
            << ": " << step["captionA"] << " / " << step["captionB"] << "\n";
    }
    // The count includes slot 0 while the lines below start at slot 1, hence the remark in the
    // text.
    out << Count(s["imageSlots"], "image slot") << " (counting slot 0):\n";
    for (const Json& image : s["images"]) {
        out << "  slot " << image["slot"] << ": " << (image.contains("empty") ? std::string("empty") : Size(image))
            << "\n";
    }
    const Json& panel = s["panel"];
    // Tested first because the lines in the other branch look up keys that a null panel does not
    // have.
    if (panel.is_null()) {
        out << "panel style: none (the screen saver's payload)\n";
    } else {
        // The colours are taken out as strings because streaming the Json values would put quotes
        // around them.
        out << "panel style: colours top " << panel["panelTopColour"].get<std::string>() << ", bottom "
            << panel["panelBottomColour"].get<std::string>() << ", text " << panel["panelTextColour"].get<std::string>()
            << ", highlight " << panel["panelHighlightColour"].get<std::string>() << ", button "
            << panel["buttonColour"].get<std::string>() << ", label " << panel["labelColour"].get<std::string>()
            << ", knob " << panel["knobColour"].get<std::string>() << "\n";
        out << "  button transparency " << panel["buttonTransparency"] << "%, panel image " << Size(panel["panelImage"])
            << ", strength " << panel["panelImageStrength"] << "%, "
            << (panel["panelImageStretch"].get<bool>() ? "stretched" : "tiled") << "\n";
    }
    out << "playlist " << Count(s["playlistEntries"], "entry", "entries");
    // Above the limit the text says that nothing plays and gives no length; a count of exactly the
    // limit still gets one. An empty playlist shows just its count, without a length of zero.
    if (s["playlistEntries"].get<int64_t>() > kMaxPlaylistEntries) {
        out << " (more than " << kMaxPlaylistEntries << ": the show plays nothing)";
    } else if (s["playlistEntries"] != 0) {
        out << ": " << Durations(s, s["framesPerSecond"]);
    }
    out << "\n";
    // One second of the show is as many entries as its frame rate, so the time printed is the
    // played length of that many entries: for a rate of 20, that of 20 entries. It lets a reader
    // convert any nominal length.
    out << "(the programs show one frame per " << COpenGLMotherWnd::kTimerPeriod
        << " ms whatever the frame rate: a second at " << s["framesPerSecond"] << " frames per second plays in "
        << PlayedMilliseconds(s["framesPerSecond"].get<int64_t>()) / 1000.0 << " s)\n";
    return out.str();
}
