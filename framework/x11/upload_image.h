#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <vector>

namespace x11 {

struct Connection;

// One reusable image for copying bitmaps to windows: shared memory when the
// server allows it, else plain memory sent with the request.
struct UploadImage {
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool shared = false;
    // Set once attaching shared memory failed; plain images from then on.
    bool shmBroken = false;
    size_t capacity = 0;
    std::vector<char> plain;

    // An image of at least width x height.
    bool Ensure(Connection* c, int width, int height);
    void Release(Display* d);

private:
    bool TryShared(Connection* c, int width, int height);
};

}  // namespace x11
