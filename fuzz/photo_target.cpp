// A photo, decoded as showtool build reads PNG and JPEG files, with its size limits.
#include "fuzz/input_file.h"
#include "tools/common/tool_error.h"
#include "tools/photos/photo_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InputFile file(data, size);
    if (file.Path().empty()) {
        return 0;
    }
    try {
        ReadPhoto(file.Path());
    } catch (const ToolError&) {
    }
    return 0;
}
