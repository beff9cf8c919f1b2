/*
 * Bands are handed out from one counter guarded by m_mutex, which is released while a band's job
 * runs. Run publishes the job and raises m_run to wake the workers; whichever thread finishes the
 * last band wakes Run.
 */
#include "rasterizer/band_pool.h"

#include "rasterizer/processor_count.h"

#include <algorithm>

BandPool::BandPool(int32_t threads) : m_threads(std::max(threads, 1))
{
}

BandPool::~BandPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, or a worker between its test and its wait would miss the
        // notification and join would hang.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

int32_t BandPool::ThreadsForMachine(int32_t most)
{
    return std::clamp(ProcessorsForThisProcess(), 1, std::max(most, 1));
}

void BandPool::Run(int32_t bands, const std::function<void(int32_t)>& job)
{
    if (bands <= 0) {
        return;
    }
    if (m_workers.empty()) {
        // Counts from 1 for the caller: 4 threads start 3 workers.
        for (int32_t i = 1; i < m_threads; ++i) {
            m_workers.emplace_back([this] { Work(); });
        }
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_job = &job;
    m_bands = bands;
    m_nextBand = 0;
    m_unfinished = bands;
    ++m_run;
    m_wake.notify_all();
    TakeBands(lock);
    m_done.wait(lock, [this] { return m_unfinished == 0; });
    m_job = nullptr;
}

void BandPool::TakeBands(std::unique_lock<std::mutex>& lock)
{
    while (m_job != nullptr && m_nextBand < m_bands) {
        const int32_t band = m_nextBand++;
        const std::function<void(int32_t)>& job = *m_job;
        lock.unlock();
        job(band);
        lock.lock();
        // Counted down after the job returns, so Run cannot leave while a band still uses the
        // caller's function.
        if (--m_unfinished == 0) {
            m_done.notify_all();
        }
    }
}

void BandPool::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    uint64_t seen = 0;
    while (true) {
        // Comparing run numbers keeps a worker from spinning on a run it has already served.
        m_wake.wait(lock, [&] { return m_stopping || m_run != seen; });
        if (m_stopping) {
            return;
        }
        seen = m_run;
        TakeBands(lock);
    }
}
