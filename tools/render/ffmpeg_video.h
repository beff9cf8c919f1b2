#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// A video file that ffmpeg writes from a YUV4MPEG2 stream piped into it; the
// container and codec follow from the file name's extension.
class FfmpegVideo {
public:
    // Starts ffmpeg (found on PATH) writing `path`, replacing a file there;
    // messages call the video `name`. Throws ToolError when ffmpeg cannot be
    // started.
    FfmpegVideo(const std::string& path, const std::string& name);
    // Ends the stream and waits for ffmpeg unless Finish did.
    ~FfmpegVideo();
    FfmpegVideo(const FfmpegVideo&) = delete;
    FfmpegVideo& operator=(const FfmpegVideo&) = delete;

    // ffmpeg's standard input, for the stream.
    FILE* Input() const { return m_input; }

    // Ends the stream and waits for ffmpeg. Throws ToolError with ffmpeg's
    // first message when it did not write the video. Later calls do nothing.
    void Finish();

private:
    // Closes the stream and waits; ffmpeg's exit status as a wait status.
    int EndAndWait();

    std::string m_path;
    std::string m_name;
    FILE* m_input = nullptr;
    FILE* m_messages = nullptr;  // ffmpeg's standard error
    pid_t m_pid = -1;
};
