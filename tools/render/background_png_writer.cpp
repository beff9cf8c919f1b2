/*
 * Runs each PNG encoding in a std::async task, whose exception reaches the caller through the
 * future.
 */
#include "tools/render/background_png_writer.h"

#include "tools/photos/photo_io.h"

#include <utility>

void BackgroundPngWriter::Write(std::unique_ptr<Raster> picture, const OutputFolder& folder, std::string name)
{
    Finish();
    m_pending = std::async(std::launch::async, [picture = std::move(picture), &folder, name = std::move(name)] {
        WritePng(*picture, folder, name, PngCompression::Fast);
    });
}

void BackgroundPngWriter::Finish()
{
    if (m_pending.valid()) {
        // get rethrows the task's exception and leaves the future invalid, so another Finish
        // returns at once.
        m_pending.get();
    }
}
