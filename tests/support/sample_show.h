#pragma once

#include "show/panel_style.h"
#include "show/show.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A small show that uses every part of the format: show caption, frame
// picture and mask, a morph and a warp step with key points and captions, an
// image table with an empty slot, and a panel style with its image.
struct SampleShow {
    Show show;
    PanelStyle panel;
};
std::unique_ptr<SampleShow> MakeSampleShow();

// A raster whose every byte follows from its position and seed.
std::unique_ptr<Raster> PatternRaster(int32_t width, int32_t height, int seed);

// A fresh file in the test program's temporary folder, removed with the
// object.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes);
    ~TempFile();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
