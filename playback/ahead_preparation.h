#pragma once

#include "morph/step_preparation.h"
#include "show/morph_step.h"
#include "show/show.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// Prepares a step that is about to play on a worker thread while another
// plays, and hands the result over on the user-interface thread when that
// step comes up: the same frame rasters and mesh that preparing it there
// and then would give.
//
// The worker reads only what never changes while a show plays (the show's
// pictures and the kind, picture slots, crops and adjustments of its steps)
// and writes only its own rasters and its own copy of a step's record, on
// which it builds the mesh. Rasters and the copy change hands under the lock.
class AheadPreparation {
public:
    // Prepares the pictures of a step (PrepareStepPictures; tests may stand in).
    using PrepareFunction = FramesChanged (*)(const Show& show, int32_t step, int32_t textureEdge,
                                              StepRasters& rasters);

    explicit AheadPreparation(Show& show, PrepareFunction prepare = PrepareStepPictures);
    // Stops the worker; a preparation it runs is finished first and dropped.
    ~AheadPreparation();
    AheadPreparation(const AheadPreparation&) = delete;
    AheadPreparation& operator=(const AheadPreparation&) = delete;

    // Asks for the step at that texture edge. Nothing changes when that is
    // what was asked for last; otherwise the earlier request is dropped (a
    // preparation of it under way finishes unused).
    void Request(int32_t step, int32_t textureEdge);

    // When the step asked for last is ready at that edge: swaps the frame
    // rasters it refilled into `rasters`, gives the
    // show's step its mesh when it has none, answers in `changed` which frame
    // rasters were refilled, and answers true. Otherwise changes nothing and
    // answers false: the step is to be prepared in place.
    bool Take(int32_t step, int32_t textureEdge, StepRasters& rasters, FramesChanged& changed);

    // Waits until the worker has no request left to work on.
    void WaitUntilIdle();
    // Steps handed over by Take.
    int32_t HandedOver() const { return m_handedOver; }

private:
    void Work();

    Show& m_show;  // the worker only reads it
    const PrepareFunction m_prepare;

    std::mutex m_mutex;
    std::condition_variable m_wake;  // a request, the end of a preparation, or stop
    bool m_stopping = false;
    // The request: step -1 for none. `m_pMeshRecord` is a copy of the step's
    // record when the step had no mesh yet, for the worker to build it on.
    int32_t m_step = -1;
    int32_t m_textureEdge = 0;
    std::unique_ptr<MorphStep> m_pMeshRecord;
    bool m_queued = false;  // the request waits for the worker
    bool m_busy = false;    // the worker prepares
    bool m_ready = false;   // m_pResult holds the request's preparation
    std::unique_ptr<StepRasters> m_pResult;
    FramesChanged m_resultChanged;
    std::unique_ptr<MorphStep> m_pResultMesh;
    // Rasters no longer needed, whose memory the next preparation reuses.
    std::unique_ptr<StepRasters> m_pSpare;

    int32_t m_handedOver = 0;
    std::thread m_worker;  // last: starts once everything above exists
};
