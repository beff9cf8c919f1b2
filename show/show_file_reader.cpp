/*
 * Decodes a payload stream into a Show, field by field in the order in which the file stores them.
 * No record is located by an offset, so each helper has to consume exactly its own bytes or
 * everything after it is misread. Reads past the end yield zeros and set a lasting failure state,
 * which lets the code read several fields in a row and test Failed() before a count or size is
 * relied on. When reading fails, the Show keeps what was stored up to that point.
 */
#include "show/show_file_reader.h"

#include "show/payload_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the payload is read straight into memory");

namespace {

using namespace payload_format;

int32_t ReadInt(PayloadReader& stream)
{
    int32_t value = 0;
    stream.Read(&value, sizeof value, 1);
    return value;
}

void ReadCaption(PayloadReader& stream, CaptionStyle& caption)
{
    CaptionRecord record;
    stream.Read(&record, sizeof record, 1);
    caption = record.style;
    // Texts that fill their field are cut at its end.
    caption.font.lfFaceName[sizeof caption.font.lfFaceName - 1] = '\0';
    caption.text[sizeof caption.text - 1] = '\0';
}

void ReadKeyPoints(PayloadReader& stream, int32_t version, KeyPoint* points, int32_t count)
{
    if (count == 0) {
        return;
    }
    if (version >= kCompactKeyPointVersion) {
        // The file bytes land directly in the array, so the memory layout of KeyPoint is part of
        // the file format for these versions.
        stream.Read(points, sizeof(KeyPoint) * count, 1);
        return;
    }
    // Older files: int32 state, 4 padding bytes, float64 x, float64 y.
    std::vector<uint8_t> entries(static_cast<size_t>(count) * kOldKeyPointSize);
    // Both branches consume all count entries, which leaves the stream at the field after the
    // points whatever the version.
    stream.Read(entries.data(), entries.size(), 1);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* e = entries.data() + static_cast<size_t>(i) * kOldKeyPointSize;
        double x = 0;
        double y = 0;
        std::memcpy(&points[i].state, e, 4);
        std::memcpy(&x, e + 8, 8);
        std::memcpy(&y, e + 16, 8);
        points[i].x = static_cast<float>(x);
        points[i].y = static_cast<float>(y);
    }
}

}  // namespace

bool ShowFileReader::ReadStep(PayloadReader& stream, int32_t version, MorphStep& step) const
{
    step.roundTrip = ReadInt(stream);
    ReadCaption(stream, step.captionA);
    ReadCaption(stream, step.captionB);
    step.captionsOn = ReadInt(stream);
    step.secondCaptionOn = ReadInt(stream);
    step.kind = ReadInt(stream);
    // The table has 19 entries, so the index ends up in 0 to 18: a stored 25 becomes 18 and a
    // stored -3 becomes 0.
    step.durationIndex = std::clamp(ReadInt(stream), 0, static_cast<int32_t>(Show::durationTable.size()) - 1);
    step.pauseBefore = std::max(ReadInt(stream), 0);
    step.pauseMiddle = std::max(ReadInt(stream), 0);
    step.pauseAfter = std::max(ReadInt(stream), 0);
    ReadInt(stream);  // the fade margin is stored but never used from the file
    step.fadeMargin = 0;
    const int32_t pointCount = ReadInt(stream);
    // The count sizes the reads into pointsA and pointsB, so it is checked before either. Failed()
    // is tested too because a stream that ended early gives a count of 0, which the range test
    // alone would accept.
    if (stream.Failed() || pointCount < 0 || pointCount > MorphStep::kMaxPoints) {
        return false;
    }
    step.pointCount = pointCount;
    ReadKeyPoints(stream, version, step.pointsA, pointCount);
    ReadKeyPoints(stream, version, step.pointsB, pointCount);
    stream.Read(&step.cropA, sizeof step.cropA, 1);
    stream.Read(&step.adjustA, sizeof step.adjustA, 1);
    stream.Read(&step.cropB, sizeof step.cropB, 1);
    stream.Read(&step.adjustB, sizeof step.adjustB, 1);
    // Slot numbers are stored unchecked, since the image count comes later in the stream. Show
    // checks them whenever a picture is looked up.
    step.imageA = ReadInt(stream);
    step.imageB = ReadInt(stream);
    return !stream.Failed();
}

std::unique_ptr<Raster> ShowFileReader::ReadPicture(PayloadReader& stream, int32_t width) const
{
    const int32_t height = ReadInt(stream);
    // Refuse sizes whose byte count overflows or whose rows run past the end of the file.
    constexpr int32_t kWidestRow = (std::numeric_limits<int32_t>::max() - 31) / 24;
    // The order of the tests matters: width is bounded before the stride is computed, as width *
    // 24 + 31 must fit in 32 bits, and the product with height is taken in 64 bits. A picture 100
    // wide and 50 high has 300-byte rows and needs 15000 bytes still unread. Checking this before
    // the allocation keeps a damaged size from requesting a huge buffer.
    if (stream.Failed() || width < 1 || height < 1 || width > kWidestRow ||
        static_cast<int64_t>(Raster::StrideFor(width)) * height > stream.Remaining()) {
        stream.MarkUnusable();
        return nullptr;
    }
    auto raster = std::make_unique<Raster>(width, height);
    // The file stores rows from the top down while the raster keeps them bottom-up; PixelAddress
    // does the flip. Each row is read with its padding, and the spare row is not in the file.
    for (int32_t y = 0; y < height; ++y) {
        stream.Read(raster->PixelAddress(0, y), raster->stride, 1);
    }
    stream.Read(raster->name, sizeof raster->name, 1);
    raster->name[sizeof raster->name - 1] = '\0';
    return raster;
}

std::unique_ptr<Raster> ShowFileReader::ReadImage(PayloadReader& stream) const
{
    const int32_t width = ReadInt(stream);
    // A zero width is the whole record: no height, rows or name follow it.
    if (width == 0) {
        return nullptr;
    }
    return ReadPicture(stream, width);
}

void ShowFileReader::ReadPanelStyle(PayloadReader& stream, PanelStyle& style) const
{
    PanelStyleRecord record;
    stream.Read(&record, sizeof record, 1);
    style.panelImageStretch = record.panelImageStretch;
    style.panelImageStrength = record.panelImageStrength;
    style.buttonTransparency = record.buttonTransparency;
    style.panelTopColour = static_cast<uint32_t>(record.panelTopColour);
    style.panelBottomColour = static_cast<uint32_t>(record.panelBottomColour);
    style.panelTextColour = static_cast<uint32_t>(record.panelTextColour);
    style.panelHighlightColour = static_cast<uint32_t>(record.panelHighlightColour);
    style.buttonColour = static_cast<uint32_t>(record.buttonColour);
    style.labelColour = static_cast<uint32_t>(record.labelColour);
    style.knobColour = static_cast<uint32_t>(record.knobColour);
    style.panelImage.reset();
    // A flag precedes the image. The old panel image is already released, so a zero flag leaves
    // the style without one.
    if (ReadInt(stream) == 0) {
        return;
    }
    // The panel image has no zero-width shortcut: a width of 0 is damage.
    style.panelImage = ReadPicture(stream, ReadInt(stream));
}

bool ShowFileReader::ReadShow(PayloadReader& stream, Show& show, PanelStyle* panelStyle) const
{
    // The lambda lets each early return end the parsing while still reaching the Close below.
    const bool accepted = [&] {
        char header[kHeaderSize];
        stream.Read(header, sizeof header, 1);
        if (std::memcmp(header, kMagic, kMagicSize) != 0) {
            return false;
        }
        const int32_t version = ReadInt(stream);
        if (version < kOldestVersion) {
            return false;
        }
        SettingsRecord settings;
        stream.Read(&settings, sizeof settings, 1);
        show.pingPong = settings.pingPong;
        show.loop = settings.loop;
        // Six frame rates are defined, so the index is kept within 0 to 5.
        show.frameRateIndex =
            std::clamp(settings.frameRateIndex, 0, static_cast<int32_t>(Show::frameRateTable.size()) - 1);
        show.overlayEveryStep = settings.overlayEveryStep;
        show.showCaptionOn = ReadInt(stream);
        ReadCaption(stream, show.showCaption);

        show.framePicture.reset();
        show.frameMask.reset();
        show.framePictureOn = ReadInt(stream);
        if (ReadInt(stream) != 0) {
            show.framePicture = ReadImage(stream);
        }
        if (ReadInt(stream) != 0) {
            show.frameMask = ReadImage(stream);
        }
        show.canvasWidth = ReadInt(stream);
        show.canvasHeight = ReadInt(stream);
        if (stream.Failed() || show.canvasWidth < 1 || show.canvasWidth > kLargestCanvasSide || show.canvasHeight < 1 ||
            show.canvasHeight > kLargestCanvasSide) {
            return false;
        }
        ReadInt(stream);  // reserved
        const int32_t stepCount = ReadInt(stream);
        if (stream.Failed() || stepCount <= 0 || stepCount > Show::kMaxSteps) {
            show.stepCount = 0;
            return false;
        }
        for (int32_t i = 0; i < stepCount; ++i) {
            show.steps[i] = std::make_unique<MorphStep>();
            // The count is raised before the step is read, so it covers the step just allocated
            // even if reading it fails.
            show.stepCount = i + 1;
            if (!ReadStep(stream, version, *show.steps[i])) {
                return false;
            }
        }

        const int32_t imageCount = ReadInt(stream);
        if (stream.Failed() || imageCount > Show::kMaxSlots) {
            return false;
        }
        // Zero or a negative count becomes 1, meaning that only the empty slot 0 is in use. A
        // count of 4 makes the loop read three records, for slots 1 to 3.
        show.imageCount = std::max(imageCount, 1);
        for (int32_t slot = 1; slot < show.imageCount; ++slot) {
            show.images[slot] = ReadImage(stream);
            // An empty pointer alone is no error, since a slot may be stored with width 0. The
            // stream state tells that case from a damaged record.
            if (stream.Failed()) {
                return false;
            }
        }
        // Without a panelStyle, any panel record stays unread, and the read position stops right
        // after the last image.
        if (panelStyle != nullptr) {
            ReadPanelStyle(stream, *panelStyle);
        }
        return !stream.Failed();
    }();
    // Position and length outlive the close; UnreadablePayload compares them afterwards to see
    // whether the show ended exactly at the end of the file.
    stream.Close();
    return accepted;
}
