// showtool render: plays a show through the software presenter, captions
// and frame picture included, into PNG pictures or a video stream.
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/loaded_show.h"
#include "tools/photo_io.h"
#include "tools/render_host.h"
#include "tools/tool_error.h"
#include "tools/y4m_stream.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

const char kRenderUsage[] =
    "showtool render FILE -o DIR|- [--size WxH] [--format png|y4m] [--from N --to M]\n"
    "    Plays the show in FILE as the programs' software path draws it and\n"
    "    writes playlist entries N to M (default all, counted from 0): as\n"
    "    DIR/entry-NNNNNN.png, or with --format y4m and -o - as a YUV4MPEG2\n"
    "    stream at the playback rate of 31.25 frames per second on standard\n"
    "    output (showtool render show.bin -o - --format y4m | ffmpeg -i - show.mp4).\n"
    "    The size defaults to the show's canvas.\n";

namespace {

constexpr int kLargestSide = 16384;
// Runs longer than this report their progress on standard error.
constexpr int32_t kProgressFrom = 100;

struct FrameSize {
    int32_t width;
    int32_t height;
};

FrameSize ParseSize(const std::string& value)
{
    const size_t x = value.find('x');
    if (x == std::string::npos) {
        throw UsageError("--size must be WIDTHxHEIGHT, not \"" + value + "\"");
    }
    return {ParseIntOption("--size", value.substr(0, x), 1, kLargestSide),
            ParseIntOption("--size", value.substr(x + 1), 1, kLargestSide)};
}

// The bitmap as a raster (same layout) for the PNG writer.
void WritePicture(const BitmapFrame& frame, const std::filesystem::path& path)
{
    Raster picture(frame.width, frame.height);
    std::memcpy(picture.pixels.get(), frame.bits, static_cast<size_t>(frame.stride) * frame.height);
    WritePng(picture, path.string());
}

}  // namespace

int RunRender(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"-o", "--size", "--format", "--from", "--to"}, {}, 1, {"-o"});
    const std::string format = line.Has("--format") ? line.Value("--format") : "png";
    if (format != "png" && format != "y4m") {
        throw UsageError("--format must be png or y4m, not \"" + format + "\"");
    }
    const bool toStandardOutput = line.Value("-o") == "-";
    if (toStandardOutput != (format == "y4m")) {
        throw UsageError(format == "y4m" ? "the y4m stream goes to standard output: -o -"
                                         : "PNG pictures go into a folder: -o DIR");
    }
    const std::string& path = line.positional[0];
    const auto loaded = LoadShow(path);
    Show& show = loaded->show;
    FrameSize size{show.canvasWidth, show.canvasHeight};
    if (line.Has("--size")) {
        size = ParseSize(line.Value("--size"));
    } else if (size.width < 1 || size.height < 1 || size.width > kLargestSide || size.height > kLargestSide) {
        throw ToolError(path + ": the canvas is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                        "; give --size");
    }

    RenderHost host(show, size.width, size.height);
    const int32_t entries = host.EntryCount();
    if (entries == 0) {
        throw ToolError(path + ": no step has its pictures; there is nothing to play");
    }
    const int32_t from = line.Has("--from") ? ParseIntOption("--from", line.Value("--from"), 0, entries - 1) : 0;
    const int32_t to = line.Has("--to") ? ParseIntOption("--to", line.Value("--to"), from, entries - 1) : entries - 1;

    std::filesystem::path folder;
    std::unique_ptr<Y4mStream> stream;
    if (toStandardOutput) {
        // A reader that goes away makes the writes fail instead of ending us.
        std::signal(SIGPIPE, SIG_IGN);
        stream = std::make_unique<Y4mStream>(stdout, host.Bitmap().Frame().width, host.Bitmap().Frame().height);
    } else {
        folder = line.Value("-o");
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw ToolError(folder.string() + ": cannot create the folder (" + error.message() + ")");
        }
    }
    const int32_t count = to - from + 1;
    for (int32_t entry = from; entry <= to; ++entry) {
        host.Render(entry);
        const BitmapFrame frame = host.Bitmap().Frame();
        if (stream) {
            stream->WriteFrame(frame.bits, frame.stride);
        } else {
            char name[32];
            std::snprintf(name, sizeof name, "entry-%06d.png", entry);
            WritePicture(frame, folder / name);
        }
        const int32_t done = entry - from + 1;
        if (count >= kProgressFrom && (done % 25 == 0 || done == count)) {
            std::fprintf(stderr, "\rrendered %d of %d entries", done, count);
            if (done == count) {
                std::fputc('\n', stderr);
            }
        }
    }
    if (stream && std::fflush(stdout) != 0) {
        throw ToolError("standard output: cannot write the video stream");
    }
    return 0;
}
