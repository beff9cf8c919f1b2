/*
 * Runs one worker thread that holds at most one request and one finished result. Request queues a
 * step, Work prepares it with the lock released, and Take swaps the result out if it still
 * matches. A single condition variable serves the worker and WaitUntilIdle, hence the notify_all
 * calls. Raster sets circulate between worker, result and spare so their memory is reused.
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
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void AheadPreparation::Request(int32_t step, int32_t textureEdge)
{
    std::lock_guard lock(m_mutex);
    if (step == m_nStep && textureEdge == m_nTextureEdge) {
        return;
    }
    m_nStep = step;
    m_nTextureEdge = textureEdge;
    m_pMeshRecord.reset();
    // Copying the record here, on the caller's thread, means the worker never builds on the show's
    // own step.
    if (m_show.HasStep(step) && !m_show.steps[step]->meshBuilt) {
        m_pMeshRecord = std::make_unique<MorphStep>(*m_show.steps[step]);
    }
    m_bQueued = true;
    // A finished result belongs to the earlier request; its rasters become the spare.
    if (m_bReady) {
        m_bReady = false;
        m_pSpare = std::move(m_pResult);
        m_pResultMesh.reset();
    }
    m_wake.notify_all();
}

bool AheadPreparation::Take(int32_t step, int32_t textureEdge, StepRasters& rasters, FramesChanged& changed)
{
    std::lock_guard lock(m_mutex);
    if (!m_bReady || step != m_nStep || textureEdge != m_nTextureEdge) {
        return false;
    }
    // A frame raster that was not refilled keeps what the step before left,
    // as in place.
    StepRasters& result = *m_pResult;
    if (m_resultChanged.changedA) {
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
    m_bReady = false;
    // Forgetting the request lets the same step be asked for again later, for instance when the
    // show loops.
    m_nStep = -1;
    m_nTextureEdge = 0;
    ++m_nHandedOver;
    return true;
}

void AheadPreparation::WaitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_bQueued && !m_bBusy; });
}

void AheadPreparation::Work()
{
    // The worker takes the time that drawing leaves over.
    LowerThisThreadsPriority();
    const Show& show = m_show;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bStopping || m_bQueued; });
        if (m_bStopping) {
            return;
        }
        const int32_t step = m_nStep;
        const int32_t textureEdge = m_nTextureEdge;
        std::unique_ptr<MorphStep> mesh = std::move(m_pMeshRecord);
        std::unique_ptr<StepRasters> rasters =
            m_pSpare != nullptr ? std::move(m_pSpare) : std::make_unique<StepRasters>();
        m_bQueued = false;
        m_bBusy = true;
        // Request and Take stay responsive because the lock is free during the long work.
        lock.unlock();

        const FramesChanged changed = m_prepare(show, step, textureEdge, *rasters);
        if (mesh != nullptr) {
            BuildMesh(*mesh);
        }

        lock.lock();
        m_bBusy = false;
        // Comparing step and edge is not enough: if step 5 is replaced by 6 and then 5 again
        // during the work, the values match but a newer request is queued, so this result is
        // dropped and the step prepared anew.
        if (!m_bQueued && step == m_nStep && textureEdge == m_nTextureEdge) {
            m_pResult = std::move(rasters);
            m_resultChanged = changed;
            m_pResultMesh = std::move(mesh);
            m_bReady = true;
        } else {
            m_pSpare = std::move(rasters);
        }
        m_wake.notify_all();
    }
}
