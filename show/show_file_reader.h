#pragma once

#include "show/panel_style.h"
#include "show/payload_reader.h"
#include "show/raster.h"
#include "show/show.h"

#include <memory>

// Fills a Show from a payload stream. Values the show cannot hold or the file
// cannot contain are refused; values that can still be played are clamped.
class ShowFileReader {
public:
    // Reads header, settings, steps and images, and the panel record when
    // panelStyle is given (the player). Always closes the stream.
    bool ReadShow(PayloadReader& stream, Show& show, PanelStyle* panelStyle) const;
    // Reads one image record. A width of 0 gives an empty pointer; a record
    // that cannot be a picture also gives one and marks the stream unusable.
    std::unique_ptr<Raster> ReadImage(PayloadReader& stream) const;
    void ReadPanelStyle(PayloadReader& stream, PanelStyle& panelStyle) const;

private:
    bool ReadStep(PayloadReader& stream, int32_t version, MorphStep& step) const;
    std::unique_ptr<Raster> ReadPicture(PayloadReader& stream, int32_t width) const;
};
