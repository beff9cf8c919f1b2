#pragma once

#include "show/raster.h"
#include "tools/common/output_folder.h"

#include <future>
#include <memory>
#include <string>

// Writes fast-compressed PNG pictures on a second thread, one at a time, so
// that the next picture can be drawn meanwhile.
class BackgroundPngWriter {
public:
    // Waits for the picture before, then starts writing this one as the
    // file `name` of the folder, which must stay until Finish. Throws the
    // ToolError of the picture before.
    void Write(std::unique_ptr<Raster> picture, const OutputFolder& folder, std::string name);
    // Waits for the last picture. Throws its ToolError.
    void Finish();

private:
    std::future<void> m_pending;  // its destructor waits for the thread
};
