// showtool edit: a key-point editor for a description, served to a browser
// on this machine.
#include "tools/commands.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_error.h"
#include "tools/editor/model/editor_state.h"
#include "tools/editor/server/access_check.h"
#include "tools/editor/server/edit_server.h"
#include "tools/editor/server/opening_page.h"

#include <malloc.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

extern char** environ;

const char kEditUsage[] =
    "showtool edit SHOW.json [--port N] [--no-browser]\n"
    "    Edits the description SHOW.json in a web browser: its steps' key\n"
    "    points over the photos, the mesh with its folds, suggested pairs and\n"
    "    a preview of every frame as showtool render draws it. Serves the\n"
    "    editor on 127.0.0.1 only and prints its address, which carries a\n"
    "    secret token, as the first line of standard output; opens it with\n"
    "    xdg-open through a page only the user can read, so that the token\n"
    "    is on no command line. Photos are read only from SHOW.json's folder and below.\n"
    "    The editor writes SHOW.json when told to save, keeping the previous\n"
    "    file as SHOW.json.bak. Runs until interrupted (Ctrl+C), terminated or\n"
    "    hung up.\n"
    "\n"
    "  --port N        the port to listen on (default 0: any free port)\n"
    "  --no-browser    only prints the address\n";

namespace {

// Allocations of this many bytes and more are mapped on their own.
constexpr int kAllocatedApart = 1 << 20;

// Opens the page in the user's browser; without xdg-open only says so.
void OpenBrowser(const std::string& page)
{
    char program[] = "xdg-open";
    std::string argument = page;
    char* argv[] = {program, argument.data(), nullptr};
    // The browser's launcher gets the signals we block.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "showtool edit: warning: cannot run xdg-open (%s); open the address yourself\n",
                     std::strerror(error));
        return;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

int RunEdit(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--port"}, {"--no-browser"}, 1, {});
    const int port = line.Has("--port") ? ParseIntOption("--port", line.Value("--port"), 0, 65535) : 0;
    // SIGINT, SIGTERM and SIGHUP are taken by one thread of ours, which
    // stops the server: blocked before any other thread starts, so none
    // inherits them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Photos and frames are large and come and go with every edit, on any
    // worker thread: allocated apart from the heaps, each goes back to the
    // system as soon as it is freed instead of growing the heap of the
    // thread that freed it.
    mallopt(M_MMAP_THRESHOLD, kAllocatedApart);
    EditorState state(line.positional[0]);
    const std::string token = NewAccessToken();

    EditServer server(state, token);
    const int bound = server.Bind(port);
    const std::string url = "http://127.0.0.1:" + std::to_string(bound) + "/?token=" + token;
    std::printf("showtool edit: %s\n", url.c_str());
    std::fflush(stdout);
    std::unique_ptr<OpeningPage> opening;
    if (!line.Has("--no-browser")) {
        try {
            opening = std::make_unique<OpeningPage>(url);
            OpenBrowser(opening->Path());
        } catch (const ToolError& error) {
            std::fprintf(stderr, "showtool edit: warning: %s; open the address yourself\n", error.what());
        }
    }
    std::atomic<bool> ended = false;
    std::thread stopper([&server, &stopSignals, &ended] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that came while the server was still starting is not lost.
        while (!ended) {
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    server.Run();
    ended = true;
    // A server that ended of its own accord: the waiting thread is woken.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (state.Unsaved()) {
        std::fprintf(stderr, "showtool edit: unsaved changes to %s were not written\n", state.Path().c_str());
    }
    return 0;
}
