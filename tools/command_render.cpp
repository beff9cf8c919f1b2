// showtool render: plays a show through the software presenter, captions
// and frame picture included, into PNG pictures, a video or a video stream.
#include "tools/commands.h"
#include "tools/common/atomic_output.h"
#include "tools/common/command_line.h"
#include "tools/common/output_folder.h"
#include "tools/common/output_over_input.h"
#include "tools/common/tool_error.h"
#include "tools/inspect/loaded_show.h"
#include "tools/photos/photo_io.h"
#include "tools/render/background_png_writer.h"
#include "tools/render/ffmpeg_video.h"
#include "tools/render/render_host.h"
#include "tools/render/render_target.h"
#include "tools/render/y4m_stream.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

// Plays a range of playlist entries through one RenderHost and sends each bitmap to the chosen
// kind of output. The options are checked against the target before the show is loaded; the entry
// range is picked after that, because its limits depend on how many entries the show plays.
// RenderEntries is the loop shared by the picture folder and the streams, which differ in the
// function that receives each frame. Video is the same stream as standard output, fed to ffmpeg
// and committed to its final name at the end.
const char kRenderUsage[] =
    "showtool render FILE -o TARGET [--size WxH] [--from N] [--to M] [--at S | --entry N]\n"
    "    Plays the show in FILE as the programs' software path draws it, captions\n"
    "    and frame picture included, at the programs' rate of one playlist entry\n"
    "    per 32 ms tick (31.25 a second), and writes playlist entries N to M\n"
    "    (counted from 0) as TARGET says:\n"
    "      DIR        an existing folder, or a new name without an extension:\n"
    "                 PNG pictures DIR/entry-NNNNNN.png, NNNNNN the entry\n"
    "      OUT.mp4    or .mkv, .webm, .mov, .avi, .gif, or any existing file that is no folder:\n"
    "                 a video at 31.25 frames a second (a GIF at 33), written by\n"
    "                 ffmpeg, which must be on PATH; a file there is replaced\n"
    "      -          a YUV4MPEG2 stream at 31.25 frames a second on standard output\n"
    "      OUT.png    the one picture of --at or --entry\n"
    "    --size WxH      picture size (default: the show's canvas)\n"
    "    --from N        first entry (default 0)\n"
    "    --to M          last entry (default: the last of one pass through the show)\n"
    "    --at S          only the entry shown S seconds after the start: entry\n"
    "                    S / 0.032, rounded down\n"
    "    --entry N       only entry N\n"
    "    --format F      png or y4m (default: as TARGET says; y4m needs -o -)\n"
    "    Runs of 100 entries or more report their progress on standard error.\n";

namespace {

// Bounds each side of the picture, whether it comes from --size or from the show's own canvas.
constexpr int kLargestSide = 16384;
// Runs this long or longer report their progress on standard error.
constexpr int32_t kProgressFrom = 100;
// The playback tick: one playlist entry every 32 ms.
constexpr int64_t kTickMicroseconds = 32000;

struct FrameSize {
    int32_t width;
    int32_t height;
};

// Both ends are included: from 5 to 5 is one entry, and the count is to - from + 1.
struct EntryRange {
    int32_t from;
    int32_t to;
};

// Splits at the first "x", so "640x480" gives a width of 640 and a height of 480, each checked
// against 1..kLargestSide.
FrameSize ParseSize(const std::string& value)
{
    const size_t x = value.find('x');
    if (x == std::string::npos) {
        throw UsageError("--size must be WIDTHxHEIGHT, not \"" + value + "\"");
    }
    return {ParseIntOption("--size", value.substr(0, x), 1, kLargestSide),
            ParseIntOption("--size", value.substr(x + 1), 1, kLargestSide)};
}

// The entry shown `value` seconds after the start of a show of `entries`.
int32_t EntryAtSeconds(const std::string& value, int32_t entries)
{
    double seconds = -1;
    // from_chars does not depend on the locale and skips no leading blanks; comparing result.ptr
    // with the end below refuses trailing text such as "2s".
    const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The show ends one tick after its last entry begins: 100 entries end at 3.2 seconds, and 3.2
    // itself is already outside.
    const double end = static_cast<double>(entries) * kTickMicroseconds / 1e6;
    // The range test is written as a negated "inside" so that NaN, which from_chars accepts and
    // for which every comparison is false, is refused too.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size() || !(seconds >= 0 && seconds < end)) {
        char range[64];
        std::snprintf(range, sizeof range, "from 0 to below %g (%d entries of 32 ms)", end, entries);
        throw UsageError("--at must be seconds " + std::string(range) + ", not \"" + value + "\"");
    }
    // Rounding to whole microseconds first keeps a tick boundary from slipping into the entry
    // before it through floating-point error: 0.064 becomes 64000 and gives entry 2. The integer
    // division then rounds down, so 0.1 becomes 100000 and gives entry 3.
    const auto entry = static_cast<int32_t>(std::llround(seconds * 1e6) / kTickMicroseconds);
    // A time just below the end can round up to it: with 100 entries, 3.1999999 becomes 3200000
    // microseconds and entry 100, which is brought back to 99.
    return std::min(entry, entries - 1);
}

// The entries that the command line asks for.
EntryRange PickEntries(const CommandLine& line, int32_t entries)
{
    // --at and --entry yield a range of one entry. CheckOptionsAgree has already refused
    // combinations of these with each other or with --from and --to, so the order of the tests
    // here hides no option.
    if (line.Has("--at")) {
        const int32_t entry = EntryAtSeconds(line.Value("--at"), entries);
        return {entry, entry};
    }
    if (line.Has("--entry")) {
        const int32_t entry = ParseIntOption("--entry", line.Value("--entry"), 0, entries - 1);
        return {entry, entry};
    }
    // The lower limit of --to is the chosen `from`, so the range is never empty or reversed. The
    // upper limit entries - 1 requires at least one entry, which RunRender ensures beforehand.
    const int32_t from = line.Has("--from") ? ParseIntOption("--from", line.Value("--from"), 0, entries - 1) : 0;
    const int32_t to = line.Has("--to") ? ParseIntOption("--to", line.Value("--to"), from, entries - 1) : entries - 1;
    return {from, to};
}

// Throws a UsageError when options contradict each other or the target. The format does not choose
// the output, which the target has already settled; it can merely confirm it. So "y4m" passes with
// standard output alone, and "png" with a folder or a single PNG file.
void CheckOptionsAgree(const CommandLine& line, RenderTargetKind target)
{
    if (line.Has("--at") && line.Has("--entry")) {
        throw UsageError("give --at or --entry, not both");
    }
    if ((line.Has("--at") || line.Has("--entry")) && (line.Has("--from") || line.Has("--to"))) {
        throw UsageError("--at and --entry pick one picture; --from and --to a range; give one of the two");
    }
    if (!line.Has("--format")) {
        return;
    }
    const std::string& format = line.Value("--format");
    if (format != "png" && format != "y4m") {
        throw UsageError("--format must be png or y4m, not \"" + format + "\"");
    }
    const bool png = target == RenderTargetKind::PngFolder || target == RenderTargetKind::PngFile;
    if (format == "y4m" && target != RenderTargetKind::StandardOutput) {
        throw UsageError("the y4m stream goes to standard output: -o -");
    }
    if (format == "png" && !png) {
        throw UsageError("PNG pictures go into a folder (-o DIR) or, one picture, a .png file");
    }
}

// The bitmap as a raster (same layout) for the PNG writer.
std::unique_ptr<Raster> PictureOf(const BitmapFrame& frame)
{
    // The pixels are copied, so the picture stays valid after the host has drawn the next entry
    // into its bitmap. The copy is one block of stride times height bytes, which relies on raster
    // and bitmap having rows of the same length.
    auto picture = std::make_unique<Raster>(frame.width, frame.height);
    std::memcpy(picture->pixels.get(), frame.bits, static_cast<size_t>(frame.stride) * frame.height);
    return picture;
}

// Renders the entries in order and hands each bitmap to `write`; long runs
// report their progress on one line, which a refusal ends first.
void RenderEntries(RenderHost& host, EntryRange range,
                   const std::function<void(int32_t entry, const BitmapFrame& frame)>& write)
{
    // The count includes both ends. It also decides whether progress is shown, so short runs leave
    // standard error quiet.
    const int32_t count = range.to - range.from + 1;
    bool progressShown = false;
    try {
        for (int32_t entry = range.from; entry <= range.to; ++entry) {
            host.Render(entry);
            write(entry, host.Bitmap().Frame());
            const int32_t done = entry - range.from + 1;
            // Reports after every 25th entry and after the last: a run of 130 shows 25, 50, 75,
            // 100, 125 and 130. The carriage return makes each report overwrite the one before.
            if (count >= kProgressFrom && (done % 25 == 0 || done == count)) {
                std::fprintf(stderr, "\rrendered %d of %d entries", done, count);
                progressShown = true;
            }
        }
    } catch (...) {
        if (progressShown) {
            std::fputc('\n', stderr);
        }
        throw;
    }
    if (progressShown) {
        std::fputc('\n', stderr);
    }
}

// Each bitmap is copied into a raster of its own and handed over to the writer, so rendering can
// go on with the next entry while earlier pictures are being written.
void RenderPngFolder(RenderHost& host, EntryRange range, const OutputFolder& folder)
{
    BackgroundPngWriter writer;
    RenderEntries(host, range, [&](int32_t entry, const BitmapFrame& frame) {
        char name[32];
        // The number is that of the playlist entry, not of the picture within the run: --from 40
        // starts with entry-000040.png. The padding keeps names in playing order when sorted, up
        // to entry 999999.
        std::snprintf(name, sizeof name, "entry-%06d.png", entry);
        writer.Write(PictureOf(frame), folder, name);
    });
    // Must be called once the loop is done, before success is reported, since pictures may still
    // be waiting to be written.
    writer.Finish();
}

// Writes the range as one YUV4MPEG2 stream to an open file. `out` stays open and belongs to the
// caller; `destination` is the name used for it in error messages.
void RenderStream(RenderHost& host, EntryRange range, FILE* out, const std::string& destination)
{
    // The stream needs the picture size before the first frame. It is taken from the host's
    // bitmap, whose size is settled before anything has been rendered.
    const BitmapFrame first = host.Bitmap().Frame();
    Y4mStream stream(out, destination, first.width, first.height);
    RenderEntries(host, range, [&](int32_t, const BitmapFrame& frame) { stream.WriteFrame(frame.bits, frame.stride); });
    // The last frames may still sit in the buffer of `out`; flushing here turns a late write
    // failure into an error instead of a silently short stream.
    if (std::fflush(out) != 0) {
        throw ToolError(destination + ": cannot write the video stream");
    }
}

// ffmpeg writes the video into a temporary file that replaces the target
// only when the video is complete.
void RenderVideo(RenderHost& host, EntryRange range, const std::string& path)
{
    AtomicOutput output(path, OutputKind::Data);
    // ffmpeg writes to the temporary path, while the real path is passed along as well, since the
    // temporary name is not the one the user gave.
    FfmpegVideo video(output.TemporaryPath(), path);
    try {
        RenderStream(host, range, video.Input(), "the stream to ffmpeg");
    } catch (const ToolError&) {
        // A stream that broke off: ffmpeg's own message says why.
        video.Finish();
        // Reached when Finish did not throw: the stream error is then the best account there is.
        // Either way Commit is skipped, so the target is not replaced.
        throw;
    }
    // Finish has to come before Commit: ffmpeg must have ended its output before the file takes
    // the target's name, and a failure reported by Finish must keep it from doing so.
    video.Finish();
    output.Commit();
}

}  // namespace

int RunRender(const std::vector<std::string>& args)
{
    const CommandLine line =
        ParseCommandLine(args, {"-o", "--size", "--format", "--from", "--to", "--at", "--entry"}, {}, 1, {"-o"});
    const std::string& target = line.Value("-o");
    // Whether a single entry was asked for helps to decide the kind of target, so this is passed
    // in before the entry itself is known.
    const RenderTargetKind kind = ChooseRenderTarget(target, line.Has("--at") || line.Has("--entry"));
    CheckOptionsAgree(line, kind);
    const std::string& path = line.positional[0];
    const auto loaded = LoadShow(path);
    Show& show = loaded->show;
    // The canvas size is checked only when it is going to be used, so --size lets a show with an
    // unusable canvas be rendered all the same.
    FrameSize size{show.canvasWidth, show.canvasHeight};
    if (line.Has("--size")) {
        size = ParseSize(line.Value("--size"));
    } else if (size.width < 1 || size.height < 1 || size.width > kLargestSide || size.height > kLargestSide) {
        throw ToolError(path + ": the canvas is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                        "; give --size");
    }

    RenderHost host(show, size.width, size.height);
    const int32_t entries = host.EntryCount();
    // Stops here because PickEntries uses entries - 1 as its upper limit, which would be -1 for a
    // show that plays nothing.
    if (entries == 0) {
        throw ToolError(path + ": no step has its pictures; there is nothing to play");
    }
    const EntryRange range = PickEntries(line, entries);
    switch (kind) {
        case RenderTargetKind::PngFolder:
            RenderPngFolder(host, range, OutputFolder(target, {{path, "the show being rendered"}}));
            break;
        case RenderTargetKind::PngFile:
            // A single file could be the show itself, so the path is compared with it before
            // rendering. The folder case hands the same input to OutputFolder instead.
            RefuseOutputOverInputs(target, {{path, "the show being rendered"}});
            // Draws range.from alone; for --at and --entry both ends of the range are that entry.
            host.Render(range.from);
            WritePng(*PictureOf(host.Bitmap().Frame()), target);
            break;
        case RenderTargetKind::Video:
            RefuseOutputOverInputs(target, {{path, "the show being rendered"}});
            RenderVideo(host, range, target);
            break;
        case RenderTargetKind::StandardOutput:
            // A reader that goes away makes the writes fail instead of ending us.
            std::signal(SIGPIPE, SIG_IGN);
            RenderStream(host, range, stdout, "standard output");
            break;
    }
    return 0;
}
