/*
 * Runs ffmpeg as a child process that reads a yuv4mpeg stream from a pipe and writes the video
 * file. The constructor sets up the pipe and a temporary file for ffmpeg's messages, then spawns
 * it; frames go in through m_input. Finish closes the pipe, waits for the exit status and turns a
 * failure into a ToolError with ffmpeg's own first message. m_pid is -1 once the child has been
 * waited for, which tells Finish and the destructor that nothing is left to release.
 */
#include "tools/render/ffmpeg_video.h"

#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// Makes ffmpeg read a name with a colon or a leading '-' as a file name.
constexpr char kFilePrefix[] = "file:";

// ffmpeg's first message, which names the cause, without the
// "[component @ address] " in front, and with the name of the video for the
// "file:PATH" we give its output.
std::string FirstMessage(FILE* messages, const std::string& path, const std::string& name)
{
    // The child wrote through a duplicate of this descriptor, which shares the file position, so
    // reading has to go back to the start.
    std::rewind(messages);
    std::string line;
    // Blank lines in front are skipped and reading stops at the first line end after some text.
    for (int c = std::fgetc(messages); c != EOF && !(c == '\n' && !line.empty()); c = std::fgetc(messages)) {
        if (c != '\n' && c != '\r') {
            line += static_cast<char>(c);
        }
    }
    const size_t component = line.find("] ");
    if (line.rfind("[", 0) == 0 && component != std::string::npos) {
        line.erase(0, component + 2);
    }
    const std::string output = kFilePrefix + path;
    // The search goes on behind the inserted name, so a name that itself contains the searched
    // text can't loop for ever.
    for (size_t at = line.find(output); at != std::string::npos; at = line.find(output, at + name.size())) {
        line.replace(at, output.size(), name);
    }
    return line;
}

}  // namespace

FfmpegVideo::FfmpegVideo(const std::string& path, const std::string& name) : m_path(path), m_name(name)
{
    // A failing ffmpeg makes our writes fail instead of ending us.
    std::signal(SIGPIPE, SIG_IGN);
    m_messages = std::tmpfile();
    int ends[2];
    // Close-on-exec keeps the pipe's writing end out of ffmpeg, which would otherwise hold its own
    // input open and never see it end. The duplicates made below for stdin and stderr don't carry
    // the flag.
    if (m_messages == nullptr || pipe2(ends, O_CLOEXEC) != 0) {
        const int error = errno;
        if (m_messages != nullptr) {
            std::fclose(m_messages);
        }
        throw ToolError("cannot start ffmpeg (" + std::string(std::strerror(error)) + ")");
    }
    const std::string output = kFilePrefix + path;
    std::vector<const char*> argv = {"ffmpeg", "-hide_banner", "-nostats", "-loglevel", "error",        "-y",
                                     "-f",     "yuv4mpegpipe", "-i",       "-",         output.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(m_messages), STDERR_FILENO);
    const int error = posix_spawnp(&m_pid, "ffmpeg", &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the reading end closed, ffmpeg holds the last one, so writing fails once it
    // has exited.
    close(ends[0]);
    if (error != 0) {
        m_pid = -1;
        close(ends[1]);
        std::fclose(m_messages);
        throw ToolError(error == ENOENT ? "cannot write " + name +
                                              ": ffmpeg is not installed (not on PATH); install it, or write PNG "
                                              "pictures (-o DIR) or a y4m stream (-o -)"
                                        : "cannot start ffmpeg (" + std::string(std::strerror(error)) + ")");
    }
    m_input = fdopen(ends[1], "wb");
    if (m_input == nullptr) {
        close(ends[1]);
        // The destructor doesn't run when a constructor throws, so the child is waited for and the
        // message file closed here.
        EndAndWait();
        std::fclose(m_messages);
        throw ToolError("cannot start ffmpeg (no stream to it)");
    }
}

FfmpegVideo::~FfmpegVideo()
{
    // A video left without Finish still has its child ended and waited for, but its status is
    // dropped.
    if (m_pid != -1) {
        EndAndWait();
        std::fclose(m_messages);
    }
}

int FfmpegVideo::EndAndWait()
{
    // The input must be closed before waiting: ffmpeg finishes at the end of its input, and both
    // sides would otherwise wait for each other.
    if (m_input != nullptr) {
        std::fclose(m_input);
        m_input = nullptr;
    }
    int status = 0;
    // A signal handler can interrupt the wait, which is then simply repeated.
    while (waitpid(m_pid, &status, 0) == -1 && errno == EINTR) {
    }
    m_pid = -1;
    return status;
}

void FfmpegVideo::Finish()
{
    if (m_pid == -1) {
        return;
    }
    const int status = EndAndWait();
    // Read only after the child has ended, when its messages are complete.
    const std::string message = FirstMessage(m_messages, m_path, m_name);
    std::fclose(m_messages);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return;
    }
    const std::string how = WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                              : "signal " + std::to_string(WTERMSIG(status));
    throw ToolError("ffmpeg could not write " + m_name + " (" + how + (message.empty() ? "" : ": " + message) + ")");
}
