/*
 * Runs one worker thread that serves a single request slot guarded by m_mutex. Request fills the
 * slot and wakes the worker, which prepares rasters and mesh with the lock released and keeps the
 * result only if the slot still asks for it. Take hands that result over and empties the slot. One
 * condition variable signals requests, completions and stop, so every signal notifies all waiters.
 */
#include "playback/ahead_preparation.h"

#include "morph/mesh_builder.h"
#include "playback/worker_priority.h"

#include <utility>

AheadPreparation::AheadPreparation(Show& show, PrepareFunction prepare)
    : m_show(show), m_prepare(prepare), m_worker(&AheadPreparation::Work, this)
{
}

AheadPreparation::~AheadPreparation()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void AheadPreparation::Request(int32_t step, int32_t textureEdge)
{
    std::lock_guard lock(m_mutex);
    if (step == m_step && textureEdge == m_textureEdge) {
        return;
    }
    m_step = step;
    m_textureEdge = textureEdge;
    m_pMeshRecord.reset();
    if (m_show.HasStep(step) && !m_show.steps[step]->meshBuilt) {
        m_pMeshRecord = std::make_unique<MorphStep>(*m_show.steps[step]);
    }
    m_queued = true;
    if (m_ready) {
        m_ready = false;
        m_pSpare = std::move(m_pResult);
        m_pResultMesh.reset();
    }
    m_wake.notify_all();
}

bool AheadPreparation::Take(int32_t step, int32_t textureEdge, StepRasters& rasters, FramesChanged& changed)
{
    std::lock_guard lock(m_mutex);
    if (!m_ready || step != m_step || textureEdge != m_textureEdge) {
        return false;
    }
    // A frame raster that was not refilled keeps what the step before left,
    // as in place.
    StepRasters& result = *m_pResult;
    if (m_resultChanged.changedA) {
        // The caller's old raster moves into the result, which becomes the spare below.
        rasters.frameRasterA.Swap(result.frameRasterA);
    }
    if (m_resultChanged.changedB) {
        rasters.frameRasterB.Swap(result.frameRasterB);
    }
    changed = m_resultChanged;
    // A record was copied whenever the step had no mesh; the step may have
    // been given one in place since.
    MorphStep& record = *m_show.steps[step];
    if (m_pResultMesh != nullptr && !record.meshBuilt) {
        TakeMesh(record, *m_pResultMesh);
    }
    m_pResultMesh.reset();
    m_pSpare = std::move(m_pResult);
    m_ready = false;
    // Without clearing the request, Request would return early for the same step and edge, and
    // nothing would be prepared again.
    m_step = -1;
    m_textureEdge = 0;
    ++m_handedOver;
    return true;
}

void AheadPreparation::WaitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    // m_queued is already false while the worker prepares, so m_busy must be tested too.
    m_wake.wait(lock, [this] { return !m_queued && !m_busy; });
}

void AheadPreparation::Work()
{
    // The worker takes the time that drawing leaves over.
    LowerThisThreadsPriority();
    const Show& show = m_show;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_queued; });
        if (m_stopping) {
            return;
        }
        const int32_t step = m_step;
        const int32_t textureEdge = m_textureEdge;
        std::unique_ptr<MorphStep> mesh = std::move(m_pMeshRecord);
        std::unique_ptr<StepRasters> rasters =
            m_pSpare != nullptr ? std::move(m_pSpare) : std::make_unique<StepRasters>();
        m_queued = false;
        m_busy = true;
        lock.unlock();

        const FramesChanged changed = m_prepare(show, step, textureEdge, *rasters);
        if (mesh != nullptr) {
            BuildMesh(*mesh);
        }

        lock.lock();
        m_busy = false;
        // Requests for steps 3, 4 and 3 again can leave the step equal but m_queued set; the
        // result is then dropped and step 3 prepared anew.
        if (!m_queued && step == m_step && textureEdge == m_textureEdge) {
            m_pResult = std::move(rasters);
            m_resultChanged = changed;
            m_pResultMesh = std::move(mesh);
            m_ready = true;
        } else {
            m_pSpare = std::move(rasters);
        }
        m_wake.notify_all();
    }
}
