#pragma once

#include "tools/common/json_fields.h"
#include "tools/folder_show/show_canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What showtool new makes a show of, and how.
struct NewShowOptions {
    enum class Order { Date, Name };
    enum class Align { FacesWhenAll, Faces, None };
    enum class Captions { None, Date, Name };

    std::vector<std::string> paths;  // photos and folders of photos
    std::string output;              // the description to write
    Order order = Order::Date;
    Align align = Align::FacesWhenAll;
    Captions captions = Captions::None;
    bool loop = false;
    double seconds = 3;
    double pause = 1;
    std::optional<CanvasSize> size;
};

// Where the making of a show tells what it chose (notes) and what will not
// show as the user may expect (warnings), as it goes.
struct NewShowReport {
    std::function<void(const std::string&)> note;
    std::function<void(const std::string&)> warning;
};

// The description of a show of the photos: the image table in the order
// asked for (by date taken: photos with an EXIF DateTimeOriginal in its
// order, then the others by name; or by name), a morph step for each
// following pair (and from the last back to the first with `loop`) with the
// key points showtool suggest finds, a pause on each photo, the canvas, the
// faces aligned, captions, photo files relative to the description's
// folder, and the player's panel at its defaults. Throws ToolError for no photos, fewer than two, a photo that
// cannot be read (naming it), or --align faces with a photo without a face.
Json MakeNewShow(const NewShowOptions& options, const NewShowReport& report);
