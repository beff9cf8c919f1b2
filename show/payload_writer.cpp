/*
 * Flattens a show into one run of bytes. WritePayload walks the show twice through the same
 * functions: the first sink has no buffer and only adds up sizes, the second appends to a vector
 * reserved to that total. Both walks must emit the same bytes, so the show may not change between
 * them.
 */
#include "show/payload_writer.h"

#include "show/payload_format.h"

#include <cstring>

namespace {

using namespace payload_format;

// Counts the bytes written to it or, once given a buffer, appends them.
class ByteSink {
public:
    ByteSink() = default;
    explicit ByteSink(std::vector<uint8_t>& bytes) : m_bytes(&bytes) {}

    void Bytes(const void* data, size_t size)
    {
        m_count += size;
        if (m_bytes != nullptr) {
            const auto* p = static_cast<const uint8_t*>(data);
            m_bytes->insert(m_bytes->end(), p, p + size);
        }
    }
    void Zeros(size_t size)
    {
        m_count += size;
        if (m_bytes != nullptr) {
            m_bytes->insert(m_bytes->end(), size, 0);
        }
    }
    // The value's bytes go out as they lie in memory, in the machine's own byte order.
    void Int(int32_t value) { Bytes(&value, 4); }
    void Float(float value) { Bytes(&value, 4); }
    void Double(double value) { Bytes(&value, 8); }
    size_t Count() const { return m_count; }

private:
    // Null while only counting. The vector is not owned and must outlive the sink.
    std::vector<uint8_t>* m_bytes = nullptr;
    size_t m_count = 0;
};

void WriteCaption(ByteSink& out, const CaptionStyle& caption)
{
    CaptionRecord record;
    record.style = caption;
    out.Bytes(&record, sizeof record);
}

// Width, height, rows top to bottom with zero padding, name.
void WritePicture(ByteSink& out, const Raster& raster)
{
    out.Int(raster.width);
    out.Int(raster.height);
    const size_t rowBytes = static_cast<size_t>(raster.width) * 3;
    for (int32_t y = 0; y < raster.height; ++y) {
        out.Bytes(raster.PixelAddress(0, y), rowBytes);
        // A width of 5 gives 15 bytes in a stride of 16, so one zero follows. The stride must not
        // be below rowBytes, or the unsigned difference wraps to a huge size.
        out.Zeros(static_cast<size_t>(raster.stride) - rowBytes);
    }
    char name[kImageNameSize] = {};
    // The last byte stays zero, so a name too long for the field is cut but still terminated.
    std::memcpy(name, raster.name, sizeof name - 1);
    out.Bytes(name, sizeof name);
}

// An empty slot is a lone width of 0, with no height, rows or name after it.
void WriteImage(ByteSink& out, const Raster* raster)
{
    if (raster == nullptr) {
        out.Int(0);
    } else {
        WritePicture(out, *raster);
    }
}

// A compact point takes 4 + 4 + 4 = 12 bytes. The older layout takes 4 + 4 + 8 + 8 = 24, its four
// zeros putting the first double at offset 8.
void WriteKeyPoints(ByteSink& out, const KeyPoint* points, int32_t count, int32_t version)
{
    for (int32_t i = 0; i < count; ++i) {
        out.Int(points[i].state);
        if (version >= kCompactKeyPointVersion) {
            out.Float(points[i].x);
            out.Float(points[i].y);
        } else {
            out.Zeros(4);
            out.Double(points[i].x);
            out.Double(points[i].y);
        }
    }
}

void WriteStep(ByteSink& out, const MorphStep& step, int32_t version)
{
    out.Int(step.roundTrip);
    WriteCaption(out, step.captionA);
    WriteCaption(out, step.captionB);
    out.Int(step.captionsOn);
    out.Int(step.secondCaptionOn);
    out.Int(step.kind);
    out.Int(step.durationIndex);
    out.Int(step.pauseBefore);
    out.Int(step.pauseMiddle);
    out.Int(step.pauseAfter);
    out.Int(step.fadeMargin);
    // One count serves both lists, so pointsA and pointsB must each hold that many points.
    out.Int(step.pointCount);
    WriteKeyPoints(out, step.pointsA, step.pointCount, version);
    WriteKeyPoints(out, step.pointsB, step.pointCount, version);
    // These four go out as raw memory, so reordering or resizing their fields changes the payload.
    out.Bytes(&step.cropA, sizeof step.cropA);
    out.Bytes(&step.adjustA, sizeof step.adjustA);
    out.Bytes(&step.cropB, sizeof step.cropB);
    out.Bytes(&step.adjustB, sizeof step.adjustB);
    out.Int(step.imageA);
    out.Int(step.imageB);
}

void WritePanelStyle(ByteSink& out, const PanelStyle& style)
{
    PanelStyleRecord record;
    record.panelImageStretch = style.panelImageStretch;
    record.panelImageStrength = style.panelImageStrength;
    record.buttonTransparency = style.buttonTransparency;
    record.panelTopColour = static_cast<int32_t>(style.panelTopColour);
    record.panelBottomColour = static_cast<int32_t>(style.panelBottomColour);
    record.panelTextColour = static_cast<int32_t>(style.panelTextColour);
    record.panelHighlightColour = static_cast<int32_t>(style.panelHighlightColour);
    record.buttonColour = static_cast<int32_t>(style.buttonColour);
    record.labelColour = static_cast<int32_t>(style.labelColour);
    record.knobColour = static_cast<int32_t>(style.knobColour);
    out.Bytes(&record, sizeof record);
    out.Int(style.panelImage != nullptr);
    if (style.panelImage != nullptr) {
        WritePicture(out, *style.panelImage);
    }
}

}  // namespace

namespace {

// The version is stored as given and also picks the key point layout in the steps, so the two
// agree. Every entry of steps below stepCount must be set, because it is dereferenced.
void WriteShow(ByteSink& out, const Show& show, const PanelStyle* panelStyle, int32_t version)
{
    out.Bytes(kMagic, kMagicSize);
    out.Zeros(kHeaderSize - kMagicSize);
    out.Int(version);
    SettingsRecord settings;
    settings.pingPong = show.pingPong;
    settings.loop = show.loop;
    settings.frameRateIndex = show.frameRateIndex;
    settings.overlayEveryStep = show.overlayEveryStep;
    out.Bytes(&settings, sizeof settings);
    out.Int(show.showCaptionOn);
    WriteCaption(out, show.showCaption);
    out.Int(show.framePictureOn);
    out.Int(show.framePicture != nullptr);
    if (show.framePicture != nullptr) {
        WritePicture(out, *show.framePicture);
    }
    out.Int(show.frameMask != nullptr);
    if (show.frameMask != nullptr) {
        WritePicture(out, *show.frameMask);
    }
    out.Int(show.canvasWidth);
    out.Int(show.canvasHeight);
    out.Int(0);
    out.Int(show.stepCount);
    for (int32_t i = 0; i < show.stepCount; ++i) {
        WriteStep(out, *show.steps[i], version);
    }
    out.Int(show.imageCount);
    // The count written includes slot 0, which gets no record: a count of 3 is followed by the
    // records of slots 1 and 2, a count of 1 by none.
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        WriteImage(out, show.images[slot].get());
    }
    // No flag announces this record, so a reader has to know whether to expect it.
    if (panelStyle != nullptr) {
        WritePanelStyle(out, *panelStyle);
    }
}

}  // namespace

std::vector<uint8_t> WritePayload(const Show& show, const PanelStyle* panelStyle, int32_t version)
{
    // One walk counts the bytes and the next one fills a buffer of exactly
    // that size: a growing buffer would hold its old and new memory at once
    // while it moves, with photos of hundreds of megabytes inside.
    ByteSink counter;
    WriteShow(counter, show, panelStyle, version);
    std::vector<uint8_t> bytes;
    bytes.reserve(counter.Count());
    ByteSink out(bytes);
    WriteShow(out, show, panelStyle, version);
    return bytes;
}
