/*
 * Keeps one XImage between uploads and replaces it only when a request is wider or taller. Ensure
 * drops the old image through Release, then tries a shared memory segment, and falls back to
 * pixels held in the vector plain. One failed attempt sets shmBroken, so later calls go straight
 * to the fallback.
 */
#include "framework/x11/upload_image.h"

#include "framework/x11/connection.h"

#include <sys/ipc.h>
#include <sys/shm.h>

namespace x11 {

void UploadImage::Release(Display* d)
{
    if (!image) {
        return;
    }
    if (shared) {
        // The server has to let go of the segment before it is unmapped here, hence the round
        // trip. Clearing data keeps XDestroyImage from calling free() on memory that malloc did
        // not provide.
        XShmDetach(d, &shm);
        XSync(d, False);
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(shm.shmaddr);
    } else {
        image->data = nullptr;
        XDestroyImage(image);
    }
    image = nullptr;
    shared = false;
    capacity = 0;
}

bool UploadImage::TryShared(Connection* c, int width, int height)
{
    XImage* img = XShmCreateImage(c->display, c->visual, unsigned(c->depth), ZPixmap, nullptr, &shm, unsigned(width),
                                  unsigned(height));
    if (!img) {
        return false;
    }
    size_t bytes = size_t(img->bytes_per_line) * height;
    shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shm.shmid < 0) {
        XDestroyImage(img);
        return false;
    }
    shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    // Linux still lets the server attach a segment marked for removal, and frees it after the last
    // detach, even if the program crashes.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    if (shm.shmaddr == reinterpret_cast<char*>(-1)) {
        XDestroyImage(img);
        return false;
    }
    img->data = shm.shmaddr;
    shm.readOnly = False;
    ErrorTrap trap(c->display);
    XShmAttach(c->display, &shm);
    if (trap.Failed()) {
        img->data = nullptr;
        XDestroyImage(img);
        shmdt(shm.shmaddr);
        return false;
    }
    image = img;
    shared = true;
    capacity = bytes;
    return true;
}

bool UploadImage::Ensure(Connection* c, int width, int height)
{
    // An 800 x 600 image serves 640 x 480, but a request for 200 x 700 replaces it with one of
    // exactly that size.
    if (image && image->width >= width && image->height >= height) {
        return true;
    }
    Release(c->display);
    if (c->hasShm && !shmBroken) {
        if (TryShared(c, width, height)) {
            return true;
        }
        shmBroken = true;
    }
    XImage* img = XCreateImage(c->display, c->visual, unsigned(c->depth), ZPixmap, 0, nullptr, unsigned(width),
                               unsigned(height), 32, 0);
    if (!img) {
        return false;
    }
    plain.resize(size_t(img->bytes_per_line) * height);
    img->data = plain.data();
    image = img;
    capacity = plain.size();
    return true;
}

}  // namespace x11
