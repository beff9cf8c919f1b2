#pragma once

#include "show/show.h"
#include "tools/render/render_host.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Draws frames of a show as showtool render does, on a thread of its own:
// the presenter and the show it plays are used from that thread alone, while
// the server answers on any thread of its pool. Keeps the render host of
// the last show and size, so that frames of one step follow each other
// without preparing the step again, and keeps it when the show is
// replaced in place.
class FrameRenderer {
public:
    FrameRenderer();
    // Drops the host on its thread, then ends the thread. Comes before the
    // show it draws goes.
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Playlist entry `entry` of `show` at width x height as PNG bytes.
    // Throws ToolError. The show must stay as it is until Forget.
    std::string RenderPng(Show& show, int32_t entry, int32_t width, int32_t height);
    // Replaces the show it draws by `replacement`, moved in place, so that the
    // next frame is drawn without setting up drawing afresh.
    void ReplaceShow(Show& show, Show&& replacement);

private:
    // Runs `job` on the thread and waits for it; rethrows what it threw.
    // One caller at a time.
    void RunOnThread(const std::function<void()>& job);
    void Work();

    std::unique_ptr<RenderHost> m_host;  // used only on the thread
    const Show* m_hostShow = nullptr;
    int32_t m_hostWidth = 0;
    int32_t m_hostHeight = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::function<void()>* m_job = nullptr;  // the job waiting or under way
    bool m_done = false;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: starts once everything above exists
};
