/*
 * Shapes the editor's answers as JSON from the model's results. The functions keep no state and
 * only read their arguments, so the handlers can call them in any order and send what they return.
 * Messages, warnings and the saved path go through EscapedText first.
 */
#include "tools/editor/server/answer_json.h"

#include "show/payload_format.h"
#include "tools/description/show_terms.h"
#include "tools/editor/server/escaped_text.h"
#include "tools/inspect/mesh_json.h"

#include <set>

Json ErrorJson(const std::string& message, const std::string& pointer)
{
    Json body = {{"error", EscapedText(message)}};
    if (!pointer.empty()) {
        body["path"] = pointer;
    }
    return body;
}

Json ReplacedShowJson(const Json& description, const std::vector<std::string>& warnings)
{
    // A copy, so the warnings never enter the description held by the caller.
    Json answer = description;
    // Set before the loop so that a show without warnings still answers an empty array, not a
    // missing member.
    answer["warnings"] = Json::array();
    for (const std::string& warning : warnings) {
        answer["warnings"].push_back(EscapedText(warning));
    }
    return answer;
}

Json SavedJson(const std::string& path)
{
    return {{"saved", EscapedText(path)}};
}

Json PlaylistJson(const PlaylistSpans& spans)
{
    // The order is that of the spans; the rows carry no index, so a step is known by its position.
    Json steps = Json::array();
    for (const StepSpan& step : spans.steps) {
        steps.push_back({{"first", step.first}, {"last", step.last}});
    }
    return {{"entries", spans.entries}, {"steps", std::move(steps)}};
}

Json SidesJson(const std::vector<StepSides>& sides)
{
    const auto side = [](const SideView& view) {
        // Four numbers make an array; a default Json is null, which tells that the side has no
        // photo.
        const Json crop = view.crop ? Json{view.crop->x0, view.crop->y0, view.crop->width, view.crop->height} : Json();
        return Json{{"slot", view.slot}, {"crop", crop}, {"mirror", view.mirror}};
    };
    Json steps = Json::array();
    for (const StepSides& both : sides) {
        steps.push_back({{"a", side(both.a)}, {"b", side(both.b)}});
    }
    return {{"steps", std::move(steps)}};
}

Json MeshAnswerJson(const StepMesh& mesh)
{
    const MorphStep& step = mesh.step;
    Json points = Json::array();
    // The step's count sets how many rows are read, so both point arrays must hold at least
    // pointCount entries. Each row is x and y in A, then x and y in B.
    for (int32_t i = 0; i < step.pointCount; ++i) {
        points.push_back({FloatValue(step.pointsA[i].x), FloatValue(step.pointsA[i].y), FloatValue(step.pointsB[i].x),
                          FloatValue(step.pointsB[i].y)});
    }
    Json triangles = Json::array();
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        triangles.push_back({step.triangles[i][0], step.triangles[i][1], step.triangles[i][2]});
    }
    // The set lists a triangle once even if several folds name it, and in ascending order: folds
    // with triangles 7, 4 and 4, 9 give [4, 7, 9].
    std::set<int32_t> folded;
    for (const MeshFold& fold : mesh.folds) {
        folded.insert(fold.triangles.begin(), fold.triangles.end());
    }
    // The text member is the mesh's JSON as one string inside this JSON, so a reader has to parse
    // it again to get at its members.
    return {
        {"text", MeshJson(step, mesh.pairs).dump()},
        {"points", std::move(points)},
        {"pairs", mesh.pairs},
        {"triangles", std::move(triangles)},
        {"folded", folded},
        {"folds", mesh.folds.empty() ? "" : DescribeMeshFolds(mesh.folds, mesh.pairs)},
    };
}

Json TermsJson()
{
    Json durations = Json::array();
    // The position in the array is the duration index, so the order of the table must be kept.
    for (size_t index = 0; index < Show::durationTable.size(); ++index) {
        durations.push_back(SecondsOfDurationIndex(static_cast<int32_t>(index)));
    }
    return {
        {"stepKinds", kStepKindNames},
        {"durations", std::move(durations)},
        {"framesPerSecond", Show::frameRateTable},
        {"defaults",
         {
             {"canvasWidth", kDefaultCanvasWidth},
             {"canvasHeight", kDefaultCanvasHeight},
             {"framesPerSecond", kDefaultFramesPerSecond},
             {"duration", kDefaultDurationSeconds},
             {"captionColour", ColourText(kDefaultCaptionColour)},
             {"captionPosX", kDefaultCaptionPosX},
             {"captionPosY", kDefaultCaptionPosY},
             {"fontFace", kDefaultFontFace},
             {"fontHeight", kDefaultFontHeight},
             {"fontWeight", kDefaultFontWeight},
             {"adjustLevel", kDefaultAdjustLevel},
             {"panel",
              {
                  {"panelTopColour", ColourText(kDefaultPanelTopColour)},
                  {"panelBottomColour", ColourText(kDefaultPanelBottomColour)},
                  {"panelTextColour", ColourText(kDefaultPanelTextColour)},
                  {"panelHighlightColour", ColourText(kDefaultPanelHighlightColour)},
                  {"buttonColour", ColourText(kDefaultButtonColour)},
                  {"knobColour", ColourText(kDefaultKnobColour)},
              }},
         }},
        {"largest",
         {
             {"canvasSide", payload_format::kLargestCanvasSide},
             {"percent", kLargestPercent},
             {"motion", kLargestMotion},
             {"fontWeight", kLargestFontWeight},
             {"rotation", kLargestRotation},
             {"adjustLevel", kLargestAdjustLevel},
         }},
    };
}
