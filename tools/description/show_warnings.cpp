/*
 * Looks through a show for things that will not appear as described and reports each as a line of
 * text. ShowWarnings runs the checks one after another, and they append to one shared vector, so
 * the lines are grouped by check and not by step. The show is const throughout: where a check
 * needs derived data, it makes its own, such as a scratch caption layer, a playlist or a copy of a
 * step to build the mesh in. Several checks pass over steps that do not play, since the first
 * check already reports those.
 */
#include "tools/description/show_warnings.h"

#include "framework/font.h"
#include "morph/mesh_builder.h"
#include "morph/mesh_folds.h"
#include "playback/caption_composer.h"
#include "playback/caption_progress.h"
#include "playback/layer_geometry.h"
#include "playback/model/playlist.h"
#include "playback/overlay_rules.h"
#include "tools/common/ansi_utf8.h"
#include "tools/description/oversize_photos.h"
#include "tools/description/show_terms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

std::string StepName(int32_t index)
{
    return "step " + std::to_string(index);
}

// An unknown kind gets a text such as "kind 7" instead of an exception, so a warning can still be
// written for it.
std::string KindName(int32_t kind)
{
    return kind >= 0 && kind < static_cast<int32_t>(kStepKindNames.size()) ? kStepKindNames[kind]
                                                                           : "kind " + std::to_string(kind);
}

// Why a slot holds no picture, or empty when it holds one.
std::string MissingPicture(const Show& show, const char* key, int32_t slot)
{
    if (slot == 0) {
        return key + std::string(" is 0 (no image)");
    }
    // The bound is tested before the slot is read. imageCount includes slot 0, so a count of 4
    // allows slots 1 to 3.
    if (slot >= show.imageCount || show.images[slot] == nullptr) {
        return key + std::string(" names slot ") + std::to_string(slot) + ", which is empty";
    }
    return "";
}

void WarnUnplayedSteps(const Show& show, std::vector<std::string>& warnings)
{
    for (int32_t i = 0; i < show.stepCount; ++i) {
        if (show.StepPlays(i)) {
            continue;
        }
        const MorphStep& step = *show.steps[i];
        std::string missing = MissingPicture(show, "imageA", step.imageA);
        // imageB is looked at only when imageA has its picture, so with both missing the line
        // names imageA alone.
        if (missing.empty()) {
            missing = MissingPicture(show, "imageB", step.imageB);
        }
        warnings.push_back(StepName(i) + ": the " + KindName(step.kind) + " will not play: " + missing +
                           (step.kind == step_kind::kMorph ? "; a morph needs imageA and imageB" : "") +
                           "; it is left out of the show");
    }
}

void WarnSwitchedOffCaptions(const Show& show, std::vector<std::string>& warnings)
{
    if (CaptionExists(show.showCaption) && !show.showCaptionOn) {
        warnings.push_back("showCaption has a text but showCaptionOn is false: it is not drawn");
    }
    for (int32_t i = 0; i < show.stepCount; ++i) {
        const MorphStep& step = *show.steps[i];
        if (!show.StepPlays(i)) {
            continue;
        }
        // captionsOn governs both captions and secondCaptionOn only captionB. The wider switch is
        // tested first, so a step gets at most one of these two lines: with both switches off and
        // both texts set, only the captionsOn line appears.
        if (!step.captionsOn && (CaptionExists(step.captionA) || CaptionExists(step.captionB))) {
            warnings.push_back(StepName(i) + ": captions have text but captionsOn is false: they are not drawn");
        } else if (step.captionsOn && !step.secondCaptionOn && CaptionExists(step.captionB)) {
            warnings.push_back(StepName(i) + ": captionB has a text but secondCaptionOn is false: it is not drawn");
        }
    }
}

void WarnIncompleteFramePicture(const Show& show, std::vector<std::string>& warnings)
{
    const bool picture = show.framePicture != nullptr;
    const bool mask = show.frameMask != nullptr;
    // Quiet in two cases: the frame picture is complete, or nothing was given and nothing switched
    // on. After that a missing half outranks the switch, so a picture without a mask gets the mask
    // warning even when framePictureOn is false.
    if (FramePictureComplete(show) || (!picture && !mask && !show.framePictureOn)) {
        return;
    }
    if (picture && !mask) {
        warnings.push_back(
            "framePicture has no frameMask: the frame picture is not drawn (give a grey mask: black shows the "
            "picture, white the animation)");
    } else if (!picture && mask) {
        warnings.push_back("frameMask has no framePicture: no frame picture is drawn");
    } else if (!picture) {
        warnings.push_back("framePictureOn is true but there is no framePicture and no frameMask: nothing is drawn");
    } else {
        warnings.push_back("framePicture and frameMask are given but framePictureOn is false: they are not drawn");
    }
}

bool SameName(const std::string& a, const std::string& b)
{
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has. The casts are needed since std::tolower is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One warning per face name that fontconfig replaces, at its first use.
void WarnReplacedFont(const CaptionStyle& caption, const std::string& where, std::set<std::string>& checked,
                      std::vector<std::string>& warnings)
{
    const LOGFONTA& font = caption.font;
    // strnlen stops at the end of the field, as a face name that fills it may have no closing
    // zero.
    const std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    // insert reports false for a name seen before. The name is recorded before the font is tried,
    // so a face that cannot be created is not tried again. The set tells case apart: "Arial" and
    // "arial" are two entries.
    if (face.empty() || !checked.insert(face).second) {
        return;
    }
    CFont made;
    if (!made.CreateFontIndirect(&font)) {
        return;
    }
    const std::vector<std::string>& families = text::GetFamilyNames(made);
    // A font can carry several family names, and one match is enough. With no names at all there
    // is nothing to compare, so no warning is given.
    if (families.empty() || std::any_of(families.begin(), families.end(),
                                        [&face](const std::string& family) { return SameName(family, face); })) {
        return;
    }
    warnings.push_back(where + ": font face \"" + AnsiToUtf8(face) +
                       "\" is not installed: fontconfig draws it with \"" + families.front() + "\"");
}

void WarnReplacedFonts(const Show& show, std::vector<std::string>& warnings)
{
    // Shared by all the calls below, so their order decides which place is named: showCaption,
    // then the steps by number, captionA before captionB. Captions that are switched off are
    // passed over and do not use up a face name.
    std::set<std::string> checked;
    if (show.showCaptionOn && CaptionExists(show.showCaption)) {
        WarnReplacedFont(show.showCaption, "showCaption", checked, warnings);
    }
    for (int32_t i = 0; i < show.stepCount; ++i) {
        const MorphStep& step = *show.steps[i];
        if (!show.StepPlays(i) || !step.captionsOn) {
            continue;
        }
        if (CaptionExists(step.captionA)) {
            WarnReplacedFont(step.captionA, StepName(i) + ": captionA", checked, warnings);
        }
        if (step.secondCaptionOn && CaptionExists(step.captionB)) {
            WarnReplacedFont(step.captionB, StepName(i) + ": captionB", checked, warnings);
        }
    }
}

// The playlist as the step's captions see it: `before` of the step's
// `count` entries come before the current one.
class StepEntries : public PlaylistPosition {
public:
    // The step arguments of the overrides are ignored, so one object answers for a single step.
    StepEntries(int32_t count, int32_t total) : m_count(count), m_total(total) {}
    int32_t CountStepEntries(int32_t) const override { return m_count; }
    int32_t CountStepEntriesBefore(int32_t) const override { return before; }
    int32_t EntryCount() const override { return m_total; }
    // Counts from the step's first entry, not from the start of the playlist: for a step that
    // begins at entry 100, before = 5 gives 5 and not 105.
    int32_t CurrentEntry() const override { return before; }

    // Public because the overlap check moves it through 0 to count - 1.
    int32_t before = 0;

private:
    int32_t m_count;
    int32_t m_total;
};

// Where a step caption's text lies on the layer at the current entry, cut to
// the layer; empty when it is off the layer or fully transparent there.
RECT CaptionPlace(const OverlaySurface& layer, int slotIndex, const PlaylistPosition& position, int32_t step)
{
    // The slot must have a textBitmap, since its size is read below; the caller checks this first.
    const CaptionSlot& slot = layer.slots[slotIndex];
    const CaptionProgress progress = CaptionProgressAt(slotIndex, true, position, step);
    // The fade is cut to a whole number before it is taken off: a fade of 3 with a fadeStep of 8.5
    // gives 25, so an opacity of 100 falls to 75.
    const double opacity = slot.opacity - std::trunc(progress.fade * slot.fadeStep);
    if (opacity <= 0) {
        return {};
    }
    // As the layer stamps it: captionB travels back from where it arrives.
    const double direction = slotIndex == kCaptionBSlot ? -1 : 1;
    // With x = 100, textLeft = 4, dx = 1.5 and 3 entries, the travel is 4.5 cut to 4: captionA
    // lies at 108 and captionB at 100. The sum is made in double, and LayerCoordinate turns it
    // into the integer.
    const int32_t x =
        LayerCoordinate(double(slot.x) + slot.textLeft + direction * std::trunc(progress.entries * slot.dx));
    const int32_t y =
        LayerCoordinate(double(slot.y) + slot.textTop + direction * std::trunc(progress.entries * slot.dy));
    return CRect(RECT{x, y, x + slot.textBitmap->width, y + slot.textBitmap->height})
        .Intersection(RECT{0, 0, layer.width, layer.height});
}

void WarnOverlappingCaptions(const Show& show, std::vector<std::string>& warnings)
{
    // The layer of a view of the canvas's shape, no larger than a common texture edge.
    constexpr int32_t kLargestLayerSide = 1024;
    // Shrinks but does not enlarge: 2048 x 1536 gives 0.5 and a layer of 1024 x 768, while 640 x
    // 480 stays as it is. The lower limit of 1 below matters for very flat canvases: 8000 x 4 has
    // a scale of 0.128, and its height would be cut to 0.
    const double scale = std::min(1.0, double(kLargestLayerSide) / std::max(show.canvasWidth, show.canvasHeight));
    OverlaySurface surface(std::max(1, int32_t(show.canvasWidth * scale)),
                           std::max(1, int32_t(show.canvasHeight * scale)));
    OffscreenSurface measure(16, 16);
    OverlayLayer layer;
    // The layer only points at the surface and the measuring DC, so both must live as long as it
    // is used.
    layer.overlaySurface = &surface;
    layer.measureDC = measure.dc.get();

    const std::vector<PlaylistEntry> playlist = BuildPlaylistEntries(show);
    for (int32_t i = 0; i < show.stepCount; ++i) {
        const MorphStep& step = *show.steps[i];
        if (!step.captionsOn || !step.secondCaptionOn || !CaptionExists(step.captionA) ||
            !CaptionExists(step.captionB)) {
            continue;
        }
        // Counts how many playlist entries belong to this step. A step that does not play has none
        // and is skipped by the next test.
        const auto count = static_cast<int32_t>(
            std::count_if(playlist.begin(), playlist.end(), [i](const PlaylistEntry& e) { return e.step == i; }));
        if (count == 0) {
            continue;
        }
        StepEntries position(count, static_cast<int32_t>(playlist.size()));
        // Composes the two captions once per step; the loop below only works out where they lie at
        // each entry. The surface is used again for the next step.
        ComposeCaptions(layer, show, position, i);
        // CaptionPlace reads both bitmaps, so a step where either is missing has to stop here.
        if (!surface.slots[kCaptionASlot].textBitmap || !surface.slots[kCaptionBSlot].textBitmap) {
            continue;
        }
        int32_t overlapping = 0;
        // The loop counts in position.before itself, so both CaptionPlace calls see the same
        // entry. A caption that has faded out gives an empty rectangle and therefore no overlap.
        for (position.before = 0; position.before < count; ++position.before) {
            const CRect placeA = CaptionPlace(surface, kCaptionASlot, position, i);
            if (!placeA.Intersection(CaptionPlace(surface, kCaptionBSlot, position, i)).IsRectEmpty()) {
                ++overlapping;
            }
        }
        // Warns above half, not at half: of 40 entries, 20 overlapping give 40 > 40 and stay
        // quiet, while 21 give a warning.
        if (overlapping * 2 > count) {
            warnings.push_back(StepName(i) + ": captionB overlaps captionA in " + std::to_string(overlapping) +
                               " of the step's " + std::to_string(count) +
                               " frames (both are drawn through the whole step: give them other places or motions)");
        }
    }
}

}  // namespace

// A mesh that folds shows as a dark blotch or a tear in the morph.
void WarnFoldingMeshes(const Show& show, std::vector<std::string>& warnings)
{
    for (int32_t i = 0; i < show.stepCount; ++i) {
        const MorphStep& step = *show.steps[i];
        if (!show.StepPlays(i) || step.kind == step_kind::kPanZoom) {
            continue;
        }
        // BuildMesh writes into the step it is given, so it works on a copy and the const show
        // keeps its own step.
        auto built = std::make_unique<MorphStep>(step);
        // Clears the mark copied from the show's step, so it cannot stand for a mesh this copy has
        // not built yet.
        built->meshBuilt = false;
        BuildMesh(*built);
        const std::vector<MeshFold> folds = FindMeshFolds(*built);
        if (!folds.empty()) {
            // The pair numbers come from the untouched step and not from the copy, so they fit the
            // pairs the reader finds in the show.
            warnings.push_back(StepName(i) + ": the mesh folds (" + DescribeMeshFolds(folds, KeptPairNumbers(step)) +
                               "): the morph shows a dark blotch or a tear there; move or delete those pairs "
                               "(showtool mesh --png marks the folded triangles)");
        }
    }
}

// An empty result means that no check had anything to say. Lines are neither sorted nor merged, so
// one step can turn up in several of them.
std::vector<std::string> ShowWarnings(const Show& show)
{
    std::vector<std::string> warnings;
    WarnUnplayedSteps(show, warnings);
    WarnSwitchedOffCaptions(show, warnings);
    WarnIncompleteFramePicture(show, warnings);
    WarnReplacedFonts(show, warnings);
    WarnOverlappingCaptions(show, warnings);
    for (std::string& warning : OversizePhotoWarnings(show)) {
        warnings.push_back(std::move(warning));
    }
    WarnFoldingMeshes(show, warnings);
    return warnings;
}
