// showtool mesh: the triangle mesh of one step, as JSON or drawn over the
// step's pictures.
#include "morph/mesh_builder.h"
#include "morph/mesh_folds.h"
#include "morph/step_preparation.h"
#include "tools/commands.h"
#include "tools/common/json_fields.h"
#include "tools/common/output_folder.h"
#include "tools/common/step_option.h"
#include "tools/inspect/loaded_show.h"
#include "tools/inspect/mesh_json.h"
#include "tools/inspect/mesh_picture.h"
#include "tools/photos/photo_io.h"

#include <cstdio>

// Builds the mesh of one step and reports it as JSON, as pictures with the mesh drawn over them,
// or both. The step inside the loaded show is the shared state: preparing its frames or calling
// BuildMesh fills in its mesh, and the drawing and JSON code then read it from there. The original
// pair numbers are collected before that, because building the mesh drops deleted pairs.
const char kMeshUsage[] =
    "showtool mesh FILE --step N [--png DIR [--edge T]] [--json]\n"
    "    Builds the triangle mesh of step N of the show in FILE as the programs\n"
    "    do when they first show the step: pairs marked deleted (state 2) are\n"
    "    dropped, and corner and border points are added so that the triangles\n"
    "    cover the picture. Prints it as JSON:\n"
    "      {\"pointCount\", \"pointsA\": [...], \"pointsB\": [...], \"triangles\": [[i, j, k], ...]}\n"
    "    where a key point is {\"pair\": P, \"x\", \"y\"}, P its pair's number in the\n"
    "    step (from 0, deleted pairs counted), an added point is {\"added\": true,\n"
    "    \"x\", \"y\"}, and the triangles are indices into pointsA and pointsB.\n"
    "    --step N      the step, counted from 0 (required)\n"
    "    --png DIR     instead draws the mesh over the step's pictures as showtool\n"
    "                  prepare makes them: DIR/mesh-a.png, pointsA over picture A;\n"
    "                  DIR/mesh-b.png, pointsB over picture B (for a warp, the\n"
    "                  target positions over picture A). Triangles yellow, key\n"
    "                  points red with their pair numbers, added points blue;\n"
    "                  the triangles that fold (flipped, without area or with\n"
    "                  crossing edges) in that picture magenta, and a line\n"
    "                  names the folds and their pairs, midway ones too\n"
    "    --edge T      texture edge of the pictures for --png (default 1024)\n"
    "    --json        prints the JSON (the default; with --png as well)\n";

namespace {

// The triangles that fold in the pose.
std::vector<int32_t> FoldedTriangles(const std::vector<MeshFold>& folds, MeshPose pose)
{
    // The lists of matching folds are joined as they come: a triangle that takes part in two folds
    // of the pose appears twice.
    std::vector<int32_t> triangles;
    for (const MeshFold& fold : folds) {
        if (fold.pose == pose) {
            triangles.insert(triangles.end(), fold.triangles.begin(), fold.triangles.end());
        }
    }
    return triangles;
}

// Draws the points over a frame raster (red-green-blue) and writes it.
void WriteMeshPicture(const Raster& frame, const MorphStep& step, const KeyPoint* points,
                      const std::vector<int32_t>& pairs, const std::vector<int32_t>& folded, const OutputFolder& folder,
                      const std::string& name, const char* what)
{
    // Works on a copy, because a warp draws over the same frame A twice and the second picture
    // must not show the mesh of the first.
    Raster picture(frame);
    // Frame rasters are red-green-blue; the swap gives the channel order that the PNG writer
    // takes, and it is done before drawing so that the mesh colours are not swapped.
    picture.SwapRedBlue();
    DrawMesh(picture, step, points, pairs, folded);
    WritePng(picture, folder, name);
    std::printf("%s (%d x %d): %s, %zu key points, %d triangles\n", folder.PathOf(name).c_str(), picture.width,
                picture.height, what, pairs.size(), step.triangleCount);
}

// Prepares the step as the presenters do (which builds its mesh) and draws
// the mesh over its pictures.
void DrawMeshPictures(const std::string& path, Show& show, int32_t index, int32_t edge,
                      const std::vector<int32_t>& pairs, const std::string& folderPath)
{
    // Refers to the step inside the show rather than a copy, so the mesh that PrepareStepFrames
    // builds below is visible through it. The index is used unchecked and must be one of the
    // show's steps.
    const MorphStep& step = *show.steps[index];
    // Refused before the output folder is set up, so a step without a mesh leaves no empty folder
    // behind.
    if (step.kind == step_kind::kPanZoom) {
        throw ToolError(path + ": step " + std::to_string(index) + " pans and zooms; it draws no mesh");
    }
    const OutputFolder folder(folderPath, {{path, "the show whose mesh is drawn"}});
    StepRasters rasters;
    const FramesChanged changed = PrepareStepFrames(show, index, edge, rasters);
    // Without picture A there is no frame to draw on: frameRasterA was not filled.
    if (!changed.changedA) {
        throw ToolError(path + ": step " + std::to_string(index) + " has no picture A");
    }
    // Must follow PrepareStepFrames, since the folds are looked for in the mesh it builds.
    const std::vector<MeshFold> folds = FindMeshFolds(step);
    WriteMeshPicture(rasters.frameRasterA, step, step.pointsA, pairs, FoldedTriangles(folds, MeshPose::A), folder,
                     "mesh-a.png", "pointsA on picture A");
    // A warp has one picture, so its target points are drawn over frame A again, with the folds of
    // pose B.
    if (step.kind == step_kind::kWarp) {
        WriteMeshPicture(rasters.frameRasterA, step, step.pointsB, pairs, FoldedTriangles(folds, MeshPose::B), folder,
                         "mesh-b.png", "pointsB, where the warp moves them, on picture A");
    } else if (changed.changedB) {
        WriteMeshPicture(rasters.frameRasterB, step, step.pointsB, pairs, FoldedTriangles(folds, MeshPose::B), folder,
                         "mesh-b.png", "pointsB on picture B");
    } else {
        std::printf("%s not written: the step has no picture B\n", folder.PathOf("mesh-b.png").c_str());
    }
    // The line covers every fold found, also those of poses that neither picture marks.
    if (!folds.empty()) {
        std::printf("the mesh folds: %s; folded triangles are drawn in magenta\n",
                    DescribeMeshFolds(folds, pairs).c_str());
    }
}

}  // namespace

int RunMesh(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--step", "--png", "--edge"}, {"--json"}, 1, {"--step"});
    // Checked before the show is loaded; the edge matters only to the pictures, so giving it alone
    // is refused instead of being ignored.
    if (line.Has("--edge") && !line.Has("--png")) {
        throw UsageError("--edge goes with --png");
    }
    const int32_t edge =
        line.Has("--edge") ? ParseIntOption("--edge", line.Value("--edge"), 1, kLargestPhotoSide) : 1024;
    const auto loaded = LoadShow(line.positional[0]);
    Show& show = loaded->show;
    const int32_t index = StepOption(line, line.positional[0], show);
    MorphStep& step = *show.steps[index];
    // Has to run before the mesh is built: afterwards the deleted pairs are gone and the numbering
    // cannot be recovered. If pair 1 of pairs 0, 1, 2 is deleted, the kept points 0 and 1 belong
    // to pairs 0 and 2.
    const std::vector<int32_t> pairs = KeptPairNumbers(step);
    // The mesh is built once on either path: by PrepareStepFrames inside DrawMeshPictures, or
    // directly here when no pictures are wanted.
    if (line.Has("--png")) {
        DrawMeshPictures(line.positional[0], show, index, edge, pairs, line.Value("--png"));
    } else {
        BuildMesh(step);
    }
    // With neither option or with --json alone the JSON is printed; with --png alone only the
    // pictures are made; with both, the JSON follows the lines about the pictures.
    if (line.Has("--json") || !line.Has("--png")) {
        std::fputs((MeshJson(step, pairs).dump() + "\n").c_str(), stdout);
    }
    return 0;
}
