#pragma once

#include "show/panel_style.h"
#include "show/show.h"
#include "tools/common/json_fields.h"

#include <cstdint>
#include <functional>
#include <string>

// Saves a picture of the show and gives the file name the description uses
// for it; stem says which picture it is ("image-3", "frame-picture", ...).
using PictureSaver = std::function<std::string(const Raster& picture, const std::string& stem)>;

// The complete description of a show: every field written out, so that
// building it gives back the same payload. Throws ToolError for a step kind
// that has no name.
Json DescribeShow(const Show& show, const PanelStyle* panel, int32_t version, const PictureSaver& savePicture);
