#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <functional>

// A connection's socket as the HTTP library reads and writes it, with
// deadlines that no client can stretch by sending or taking a byte at a
// time: a request's head must arrive within a time of its first byte, its
// body within a time of the head's end, and an answer be taken within a
// time of its first byte. Every wait also ends as soon as the server stops.
class DeadlineStream : public httplib::Stream {
public:
    struct Limits {
        std::chrono::milliseconds head;
        std::chrono::milliseconds body;
        std::chrono::milliseconds answer;
    };

    // `running` tells whether the server still runs.
    DeadlineStream(int socket, Limits limits, std::function<bool()> running);

    // Waits at most `idle` for the next request's first byte and starts
    // its deadlines; false when none came or the server stopped.
    bool NextRequest(std::chrono::milliseconds idle);

    // Whether a read or a write failed for want of time.
    bool CutOff() const { return m_cutOff; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* bytes, size_t size) override;
    ssize_t write(const char* bytes, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return m_socket; }

private:
    using Clock = std::chrono::steady_clock;

    // Waits for `events` until `deadline`, looking at the server now and
    // then; false when the time ran out or the server stopped.
    bool WaitFor(short events, Clock::time_point deadline) const;
    // Notes the end of the head in the bytes just read.
    void Watch(const char* bytes, size_t size);

    int m_socket;
    std::array<char, 4096> m_buffer;  // bytes received and not yet read
    size_t m_bufferedAt = 0;
    size_t m_bufferedEnd = 0;
    Limits m_limits;
    std::function<bool()> m_running;
    Clock::time_point m_readDeadline;
    bool m_inHead = true;
    unsigned m_headEndMatched = 0;  // how much of "\r\n\r\n" the last bytes read match
    Clock::time_point m_answerDeadline;
    bool m_answering = false;
    mutable bool m_cutOff = false;
};
