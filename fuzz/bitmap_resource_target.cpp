// A bitmap resource, as the framework reads a bitmap file.
#include "framework/dib_section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (HBITMAP bitmap = ReadBitmapFile(data, size)) {
        DeleteObject(bitmap);
    }
    return 0;
}
