/*
 * Turns a list of photo files into the JSON description of a show. The photos are read, shrunk to
 * working copies and sorted; then their faces are aligned if each photo shows one, or else each
 * photo is cropped to cover the canvas. The photo records carry the results from stage to stage,
 * so rotation and crop must be set before the pictures are cut for the key point search. At the
 * end each photo gives an image entry and each pair of neighbours a morph step.
 */
#include "tools/folder_show/new_show.h"

#include "morph/crop_to_rect.h"
#include "morph/rotate.h"
#include "tools/common/tool_error.h"
#include "tools/description/cover_crop.h"
#include "tools/folder_show/face_alignment.h"
#include "tools/folder_show/photo_list.h"
#include "tools/photos/photo_io.h"
#include "tools/photos/photo_shrink.h"
#include "tools/suggest/face_landmarks.h"
#include "tools/suggest/point_suggestion.h"
#include "tools/suggest/suggestion_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Faces and key points are found on a copy of each photo at most this large
// a side: the programs show at most 1024, and the face detector looks at a
// smaller copy still.
constexpr int32_t kWorkingSide = 2048;

// One photo, filled in by stages: ReadPhotos sets the names, date, size and working copy,
// AlignsFaces the eyes, and MakeNewShow the crop. The rotation stays 0 unless faces are aligned.
struct ShowPhoto {
    std::string path;
    std::string file;  // relative to the description's folder
    std::string dateTaken;
    CanvasSize size;  // of the upright photo
    std::unique_ptr<Raster> working;
    std::optional<PhotoEyes> eyes;
    int32_t rotation = 0;
    CropRect crop;
};

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The folder must already be canonical, as MakeNewShow makes it: lexically_relative compares the
// paths as text, so a symbolic link left in one of them would give a wrong answer. A photo
// /a/x.jpg seen from /a/show becomes ../x.jpg.
std::string RelativeFile(const std::string& photo, const std::filesystem::path& folder)
{
    return std::filesystem::weakly_canonical(photo).lexically_relative(folder).generic_string();
}

// Searches the working copy but answers in pixels of the full-size photo, which is what AlignFaces
// and the crops are measured in; empty when no face is found.
std::optional<PhotoEyes> EyesOf(const ShowPhoto& photo)
{
    const auto face = FindFace(*photo.working);
    if (!face) {
        return std::nullopt;
    }
    const auto landmarks = FaceLandmarks(*photo.working, *face);
    // Landmarks 36-41 are the eye on the picture's left, 42-47 the other.
    PhotoEyes eyes{photo.size.width, photo.size.height};
    // With a photo 4096 wide and a working copy 2048 wide the scale is 2, so a landmark at x 300
    // counts as 600. Dividing each of the six by 6 makes the sums the mean of the eye's outline.
    const double scale = static_cast<double>(photo.size.width) / photo.working->width;
    for (int32_t i = 0; i < 6; ++i) {
        eyes.leftX += landmarks[36 + i].x * scale / 6;
        eyes.leftY += landmarks[36 + i].y * scale / 6;
        eyes.rightX += landmarks[42 + i].x * scale / 6;
        eyes.rightY += landmarks[42 + i].y * scale / 6;
    }
    return eyes;
}

// A crop with 6 decimals, never reaching past the picture: the same
// fractions the key points are suggested on and the description keeps.
CropRect Rounded(const CropRect& crop)
{
    // Width and height are rounded down and also held to the room beside the rounded left and top,
    // since an edge that was rounded up takes a little of that room away.
    const auto down = [](double value) { return std::floor(value * 1e6) / 1e6; };
    const double left = std::round(crop.left * 1e6) / 1e6;
    const double top = std::round(crop.top * 1e6) / 1e6;
    return {static_cast<float>(left), static_cast<float>(top),
            static_cast<float>(std::min(down(crop.width), down(1 - left))),
            static_cast<float>(std::min(down(crop.height), down(1 - top)))};
}

Json CropJson(const CropRect& crop)
{
    // Rounded again as a double: the float nearest 0.1 is about 0.1000000015 and would otherwise
    // be written with those extra digits.
    const auto decimal = [](float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; };
    return {{"left", decimal(crop.left)},
            {"top", decimal(crop.top)},
            {"width", decimal(crop.width)},
            {"height", decimal(crop.height)}};
}

// The photo as the step shows it: turned, then cropped.
std::unique_ptr<Raster> Prepared(const ShowPhoto& photo)
{
    // Works on a copy because a photo may be prepared twice: in a loop the first photo is also the
    // last step's picture B. The turn comes first, as an aligned crop is given in fractions of the
    // turned picture.
    auto picture = std::make_unique<Raster>(*photo.working);
    Rotate(*picture, photo.rotation);
    CropToRect(*picture, photo.crop);
    return picture;
}

std::string Percent(double fraction)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", fraction * 100);
    return text;
}

// Falls back to the file's name without its extension when dates are not asked for or the photo
// carries none.
std::string CaptionText(const ShowPhoto& photo, NewShowOptions::Captions captions)
{
    if (captions == NewShowOptions::Captions::Date && !photo.dateTaken.empty()) {
        // "YYYY:MM:DD HH:MM:SS" as a date.
        std::string date = photo.dateTaken.substr(0, 10);
        std::replace(date.begin(), date.end(), ':', '-');
        return date;
    }
    return std::filesystem::path(photo.path).stem().string();
}

Json CaptionJson(const std::string& text)
{
    return {{"text", text}, {"motion", 2}, {"fade", true}};
}

std::vector<ShowPhoto> ReadPhotos(const NewShowOptions& options, const std::filesystem::path& folder,
                                  const NewShowReport& report)
{
    std::vector<ShowPhoto> photos;
    for (const std::string& path : ListPhotos(options.paths)) {
        Photo read = ReadPhotoWithDate(PhotoFile(path));
        ShowPhoto photo;
        photo.path = path;
        photo.file = RelativeFile(path, folder);
        photo.dateTaken = read.dateTaken;
        // Taken before the shrinking: the canvas and the eyes are worked out from the full size.
        photo.size = {read.picture->width, read.picture->height};
        // Shrinking each photo before the next is read keeps only one at full size in memory.
        ShrinkToMaxSide(*read.picture, kWorkingSide);
        photo.working = std::move(read.picture);
        // Such a photo still goes into the show; the caller is only warned.
        if (photo.file.rfind("../", 0) == 0 || std::filesystem::path(photo.file).is_absolute()) {
            report.warning(path + " lies outside the folder of " + options.output +
                           "; showtool edit will not serve it (move it into that folder)");
        }
        photos.push_back(std::move(photo));
    }
    if (photos.size() < 2) {
        throw ToolError("a show needs at least two photos; " + std::to_string(photos.size()) + " given (" +
                        photos[0].path + ")");
    }
    // The whole path counts only between equal names, so b/1.jpg comes before a/2.jpg. Names are
    // compared character by character, which puts 10.jpg before 2.jpg.
    const auto byName = [](const ShowPhoto& a, const ShowPhoto& b) {
        const std::string nameA = FileName(a.path);
        const std::string nameB = FileName(b.path);
        return nameA != nameB ? nameA < nameB : a.path < b.path;
    };
    if (options.order == NewShowOptions::Order::Date) {
        std::stable_sort(photos.begin(), photos.end(), [&](const ShowPhoto& a, const ShowPhoto& b) {
            // Dated photos come before undated ones, and two undated ones are ordered by name.
            // Dates can be compared as text because they run from the year down to the second.
            if (a.dateTaken.empty() != b.dateTaken.empty()) {
                return !a.dateTaken.empty();
            }
            return a.dateTaken != b.dateTaken ? a.dateTaken < b.dateTaken : byName(a, b);
        });
    } else {
        std::stable_sort(photos.begin(), photos.end(), byName);
    }
    return photos;
}

// Whether to align faces: every photo shows one, unless --align none.
bool AlignsFaces(std::vector<ShowPhoto>& photos, const NewShowOptions& options, const NewShowReport& report)
{
    if (options.align == NewShowOptions::Align::None) {
        return false;
    }
    // The search ends at the first photo without a face, so later photos may have no eyes set. The
    // eyes may be used only when the answer is true.
    for (ShowPhoto& photo : photos) {
        photo.eyes = EyesOf(photo);
        if (!photo.eyes) {
            if (options.align == NewShowOptions::Align::Faces) {
                throw ToolError(photo.path +
                                ": no face found; --align faces needs one in every photo (or give "
                                "--align none)");
            }
            report.note("faces not aligned: " + photo.path + " shows no face the detector knows");
            return false;
        }
    }
    return true;
}

}  // namespace

// Throws ToolError when there are fewer than two photos, or when Align::Faces is asked for and a
// photo shows no face. Notes and warnings go to the report as the work proceeds.
Json MakeNewShow(const NewShowOptions& options, const NewShowReport& report)
{
    // The output need not exist yet: weakly_canonical resolves the part of the path that does.
    // Making it absolute first gives a bare name such as show.json the current folder as its
    // parent.
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(options.output)).parent_path();
    std::vector<ShowPhoto> photos = ReadPhotos(options, folder, report);
    report.note(
        std::to_string(photos.size()) + " photos, in the order of " +
        (options.order == NewShowOptions::Order::Date ? "the date they were taken, then their names" : "their names"));

    std::vector<CanvasSize> sizes;
    for (const ShowPhoto& photo : photos) {
        sizes.push_back(photo.size);
    }
    const bool upright = options.size ? options.size->height > options.size->width : MostlyUpright(sizes);
    // Aligning needs only the canvas's proportions, so 9:16 or 16:9 serves here until the size in
    // pixels is known.
    const CanvasSize aspect = options.size ? *options.size : (upright ? CanvasSize{9, 16} : CanvasSize{16, 9});
    const bool aligned = AlignsFaces(photos, options, report);
    std::vector<double> cropWidths;
    if (aligned) {
        std::vector<PhotoEyes> eyes;
        for (const ShowPhoto& photo : photos) {
            eyes.push_back(*photo.eyes);
        }
        const FaceAlignment alignment = AlignFaces(eyes, aspect.width, aspect.height);
        // The alignment's lists run in the order of the eyes, and so of the photos; the photos
        // must not be reordered in between.
        for (size_t i = 0; i < photos.size(); ++i) {
            photos[i].rotation = alignment.rotation[i];
            photos[i].crop = Rounded(alignment.crop[i]);
        }
        report.note("faces aligned: the eyes at " + Percent(alignment.eyeX) + " across and " + Percent(alignment.eyeY) +
                    " down the canvas, " + Percent(alignment.eyeDistance) + " of its width apart, level; " +
                    photos[alignment.limitingPhoto].path +
                    " limits the face's size (its crop reaches the edge of the photo)");
    }
    // The canvas as the photos themselves give it: a crop about a small face
    // is enlarged whatever the canvas.
    for (ShowPhoto& photo : photos) {
        cropWidths.push_back(CoverWidth(photo.size, upright));
    }
    const CanvasSize canvas = options.size ? *options.size : CanvasForCrops(cropWidths, upright);
    // These crops had to wait for the canvas's size, and the rotation stays 0.
    if (!aligned) {
        for (ShowPhoto& photo : photos) {
            photo.crop = CoverCrop(photo.size.width, photo.size.height, canvas.width, canvas.height);
        }
    }
    if (!options.size) {
        report.note("canvas " + std::to_string(canvas.width) + " x " + std::to_string(canvas.height) +
                    (upright ? " (9:16: most photos are upright)" : " (16:9)") +
                    ", as large as the smallest photo gives, at most 1920 x 1080");
    }

    Json description = {{"canvasWidth", canvas.width}, {"canvasHeight", canvas.height}, {"loop", options.loop}};
    Json images = Json::array();
    for (const ShowPhoto& photo : photos) {
        Json image = {{"file", photo.file}};
        // The crops of unaligned photos are not written out: they only cut the pictures for
        // SuggestPoints, and the image entry says cover instead.
        if (!aligned) {
            image["fit"] = "cover";
        }
        images.push_back(image);
    }
    description["images"] = images;

    Json steps = Json::array();
    // Three photos give two steps, or three in a loop, where the last leads from the third photo
    // back to the first. Only then does the remainder below wrap to 0.
    const size_t stepCount = options.loop ? photos.size() : photos.size() - 1;
    // Each step's picture B is the next step's picture A.
    std::unique_ptr<Raster> pictureA = Prepared(photos[0]);
    for (size_t index = 0; index < stepCount; ++index) {
        const size_t a = index;
        const size_t b = (index + 1) % photos.size();
        std::unique_ptr<Raster> pictureB = Prepared(photos[b]);
        const PointSuggestion suggestion = SuggestPoints(*pictureA, *pictureB);
        // Must follow SuggestPoints, which still needs the old picture A.
        pictureA = std::move(pictureB);
        const std::string names = FileName(photos[a].path) + " to " + FileName(photos[b].path);
        // The description counts images from 1, while the step numbers in the report count from 0.
        Json step = {{"kind", "morph"}, {"imageA", a + 1}, {"imageB", b + 1}};
        if (aligned) {
            step["cropA"] = CropJson(photos[a].crop);
            step["cropB"] = CropJson(photos[b].crop);
            // A photo that is already level gets no adjust entry.
            if (photos[a].rotation != 0) {
                step["adjustA"] = {{"rotation", photos[a].rotation}};
            }
            if (photos[b].rotation != 0) {
                step["adjustB"] = {{"rotation", photos[b].rotation}};
            }
        }
        step["points"] = PairsJson(suggestion.pairs);
        step["duration"] = options.seconds;
        // Every other pause follows a step, so without a loop the first photo would have none of
        // its own. In a loop the last step ends on that photo and its pauseAfter serves.
        if (index == 0 && !options.loop) {
            step["pauseBefore"] = options.pause;
        }
        step["pauseAfter"] = options.pause;
        if (options.captions != NewShowOptions::Captions::None) {
            step["captionsOn"] = true;
            step["secondCaptionOn"] = true;
            step["captionA"] = CaptionJson(CaptionText(photos[a], options.captions));
            step["captionB"] = CaptionJson(CaptionText(photos[b], options.captions));
        }
        steps.push_back(step);
        // The step is already in the list at this point; finding no key points changes only what
        // is reported.
        if (suggestion.method == "none") {
            report.warning("step " + std::to_string(index) + " (" + names +
                           "): no key points found; the step will cross-fade");
        } else {
            report.note("step " + std::to_string(index) + " (" + names + "): " + suggestion.method + ", " +
                        std::to_string(suggestion.pairs.size()) + " pairs");
        }
    }
    description["steps"] = steps;
    // The player's panel at its defaults: the show goes into the player as
    // well as into the screen saver, which leaves the panel out.
    description["panel"] = Json::object();
    return description;
}
