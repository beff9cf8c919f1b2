// A settings file, read by the framework's INI profile reader.
#include "framework/profile.h"
#include "fuzz/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InputFile file(data, size);
    if (file.Path().empty()) {
        return 0;
    }
    for (const char* entry : {"FAMTop", "Maximized", "", "a"}) {
        profile::ReadInt(file.Path(), "Preferences", entry, 10);
    }
    profile::ReadInt(file.Path(), "", "", 0);
    return 0;
}
