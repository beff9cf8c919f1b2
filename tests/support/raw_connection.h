#pragma once

#include <string>

// A TCP connection to 127.0.0.1:PORT that sends bytes exactly as given, for
// requests no HTTP client would write and clients that are slow on purpose.
class RawConnection {
public:
    // Connects; Open() is false when it could not within 5 seconds.
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Open() const { return m_fd >= 0; }
    // Sends the bytes; false when the connection would not take them.
    bool Send(const std::string& bytes);
    // What comes back until the other side closes or nothing more comes
    // for `quietMilliseconds`.
    std::string Receive(int quietMilliseconds);
    // Whether the other side has closed the connection, waiting for it
    // at most `milliseconds`.
    bool ClosedWithin(int milliseconds);

private:
    int m_fd = -1;
};

// The status of an HTTP answer ("HTTP/1.1 400 ..." gives 400); 0 when the
// text is no answer.
int AnswerStatus(const std::string& answer);
