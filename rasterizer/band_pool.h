#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A small pool of threads that share out the bands of a frame: the thread
// that asks takes bands too, and returns when every band is done. The
// threads start with the first run, so a pool that never runs costs none.
class BandPool {
public:
    // `threads` in all, the calling thread among them (at least one).
    explicit BandPool(int32_t threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int32_t Threads() const { return m_threads; }
    // Calls job(band) once for every band in [0, bands), spread over the
    // threads, in no set order.
    void Run(int32_t bands, const std::function<void(int32_t)>& job);

    // One thread for each processor this process may run on, at most `most`.
    static int32_t ThreadsForMachine(int32_t most);

private:
    void Work();
    // Takes bands of the current run until none is left.
    void TakeBands(std::unique_lock<std::mutex>& lock);

    const int32_t m_threads;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // a new run, or stop
    std::condition_variable m_done;  // the last band of a run finished
    const std::function<void(int32_t)>* m_job = nullptr;
    int32_t m_bands = 0;
    int32_t m_nextBand = 0;
    int32_t m_unfinished = 0;
    uint64_t m_run = 0;
    bool m_stopping = false;
};
