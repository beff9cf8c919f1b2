#pragma once

#include <string>

// What showtool render writes, chosen from its -o value.
enum class RenderTargetKind {
    PngFolder,       // DIR/entry-NNNNNN.png, one picture per entry
    PngFile,         // the one picture of --at or --entry
    Video,           // a video file written by ffmpeg
    StandardOutput,  // a YUV4MPEG2 stream
};

// "-" is the stream on standard output; an existing folder takes PNG
// pictures; a name ending in .png is the file of a single picture; a name
// ending in .mp4, .mkv, .webm, .mov, .avi or .gif, or an existing file that
// is no folder, is a video; a new name without an extension becomes a folder
// of PNG pictures. Throws UsageError for an empty name, for a .png name when
// more than one picture is asked for, and for a new name with any other
// extension.
RenderTargetKind ChooseRenderTarget(const std::string& target, bool onePicture);
