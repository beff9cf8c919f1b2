// showtool prepare: the two frame pictures of one step, as the presenters
// receive them.
#include "morph/step_preparation.h"
#include "tools/commands.h"
#include "tools/common/output_folder.h"
#include "tools/common/step_option.h"
#include "tools/common/tool_error.h"
#include "tools/inspect/loaded_show.h"
#include "tools/photos/photo_io.h"

#include <cstdio>

// Runs the preparation that precedes showing a step and saves its results as pictures.
// PrepareStepFrames fills a pair of rasters and tells which of them it changed; each changed one
// is written as a PNG, and for the other a line says why there is none. The folder is set up after
// the step number has been read, so a bad number is refused first.
const char kPrepareUsage[] =
    "showtool prepare FILE --step N [--edge T] -o DIR\n"
    "    Prepares a step of the show in FILE as the programs do before showing\n"
    "    it (adjustments, crop, fitting into the texture) and writes the frame\n"
    "    pictures that changed as DIR/frame-a.png and DIR/frame-b.png, top row\n"
    "    first in true colours.\n"
    "\n"
    "  --step N    the step, counted from 0 (required)\n"
    "  --edge T    texture edge in pixels, 1..16384 (default 1024)\n"
    "  -o DIR      the folder to write into, made when missing (required)\n";

namespace {

// Writes a frame raster (red-green-blue) as a PNG and reports it.
void WriteFrame(const Raster& frame, const OutputFolder& folder, const std::string& name, const char* label)
{
    // The frame is read-only here and SwapRedBlue works in place, so the swap from red-green-blue
    // to the PNG writer's channel order is done on a copy.
    Raster picture(frame);
    picture.SwapRedBlue();
    WritePng(picture, folder, name);
    std::printf("%s changed: %s (%d x %d)\n", label, folder.PathOf(name).c_str(), frame.width, frame.height);
}

}  // namespace

int RunPrepare(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--step", "--edge", "-o"}, {}, 1, {"--step", "-o"});
    // The edge bounds the texture that the pictures are fitted into, so it decides the size of the
    // files written; 1024 is used when it is not given.
    const int32_t edge =
        line.Has("--edge") ? ParseIntOption("--edge", line.Value("--edge"), 1, kLargestPhotoSide) : 1024;
    const auto loaded = LoadShow(line.positional[0]);
    const int32_t step = StepOption(line, line.positional[0], loaded->show);
    const OutputFolder folder(line.Value("-o"), {{line.positional[0], "the show being prepared"}});

    StepRasters rasters;
    // The flags must be looked at before the rasters: a raster whose flag is false was not filled
    // for this step.
    const FramesChanged changed = PrepareStepFrames(loaded->show, step, edge, rasters);
    if (changed.changedA) {
        WriteFrame(rasters.frameRasterA, folder, "frame-a.png", "frameRasterA");
    } else {
        std::puts("frameRasterA unchanged: the step has no picture A");
    }
    // A missing frame B is a normal outcome, for a warp for instance, so it is reported and the
    // command still succeeds.
    if (changed.changedB) {
        WriteFrame(rasters.frameRasterB, folder, "frame-b.png", "frameRasterB");
    } else {
        std::puts("frameRasterB unchanged: only a morph with a picture B fills it");
    }
    return 0;
}
