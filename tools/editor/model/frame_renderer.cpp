/*
 * Draws frames on one worker thread that owns the render host. Public calls wrap their work in a
 * job, and RunOnThread hands it over and blocks until Work has run it, so jobs may refer to the
 * caller's locals. One mutex guards the handover and one condition variable serves both
 * directions, which is why each wait tests its own condition.
 */
#include "tools/editor/model/frame_renderer.h"

#include "tools/editor/model/png_bytes.h"

FrameRenderer::FrameRenderer() : m_thread([this] { Work(); })
{
}

FrameRenderer::~FrameRenderer()
{
    // The host is dropped by a job while the thread still takes them; once m_stopping is set, Work
    // returns without running another.
    RunOnThread([this] { m_host.reset(); });
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::string FrameRenderer::RenderPng(Show& show, int32_t entry, int32_t width, int32_t height)
{
    std::string png;
    RunOnThread([&] {
        // The show is known by its address, so one replaced in place keeps its host, and
        // ReplaceShow has to tell the host of the change.
        if (m_host == nullptr || m_hostShow != &show || m_hostWidth != width || m_hostHeight != height) {
            m_host.reset();
            m_host = std::make_unique<RenderHost>(show, width, height);
            m_hostShow = &show;
            m_hostWidth = width;
            m_hostHeight = height;
        }
        m_host->Render(entry);
        const BitmapFrame frame = m_host->Bitmap().Frame();
        png = PngBytes(frame.bits, frame.width, frame.height, frame.stride);
    });
    return png;
}

void FrameRenderer::ReplaceShow(Show& show, Show&& replacement)
{
    RunOnThread([&] {
        show = std::move(replacement);
        if (m_host != nullptr && m_hostShow == &show) {
            m_host->ShowChanged();
        }
    });
}

void FrameRenderer::RunOnThread(const std::function<void()>& job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_job = &job;
    m_done = false;
    m_failure = nullptr;
    m_wake.notify_all();
    // Waiting releases the mutex, which lets the thread take the job.
    m_wake.wait(lock, [this] { return m_done; });
    m_job = nullptr;
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
}

void FrameRenderer::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Without the test of m_done the thread could run a finished job again before the caller
        // wakes and clears m_job.
        m_wake.wait(lock, [this] { return m_stopping || (m_job != nullptr && !m_done); });
        if (m_stopping) {
            return;
        }
        const std::function<void()>& job = *m_job;
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            // An exception leaving the thread's function would end the process, so it is kept for
            // RunOnThread to throw to the caller.
            failure = std::current_exception();
        }
        lock.lock();
        m_failure = failure;
        m_done = true;
        m_wake.notify_all();
    }
}
