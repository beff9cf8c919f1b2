/*
 * Reads the link /proc/self/exe; a result that fills the buffer may be cut short and counts as
 * failure.
 */
#include "framework/native/module_path.h"

#include <climits>

#include <unistd.h>

namespace native {

std::string ModulePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer) {
        return std::string();
    }
    return std::string(buffer, size_t(length));
}

}  // namespace native
