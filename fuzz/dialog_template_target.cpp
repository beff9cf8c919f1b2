// A dialog template, as the framework parses its resource text.
#include "framework/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DialogTemplate dialog;
    ParseDialogTemplate(reinterpret_cast<const char*>(data), size, &dialog);
    return 0;
}
