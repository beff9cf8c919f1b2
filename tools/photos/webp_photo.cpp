/*
 * Decodes a WebP file from memory in stages that go from cheap to costly: the header's features,
 * the size checks, then the raster and the pixels. Pictures without alpha are decoded directly
 * into the raster; those with alpha go through a separate four-channel buffer and are blended row
 * by row. The EXIF block is gathered on the way and returned with the picture.
 */
#include "tools/photos/webp_photo.h"

#include "tools/common/tool_error.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <memory>

namespace {

struct WebpDemuxDelete {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

struct WebpFree {
    void operator()(uint8_t* pixels) const { WebPFree(pixels); }
};

// Returns a copy of the first EXIF chunk, because the iterator only points at bytes it doesn't
// own. A file the demuxer rejects, or one with no such chunk, gives an empty block and no error,
// so missing EXIF alone never refuses a photo.
std::vector<uint8_t> ExifChunk(const uint8_t* data, size_t size)
{
    const WebPData whole{data, size};
    const std::unique_ptr<WebPDemuxer, WebpDemuxDelete> demuxer(WebPDemux(&whole));
    std::vector<uint8_t> exif;
    WebPChunkIterator chunk{};
    if (demuxer != nullptr && WebPDemuxGetChunk(demuxer.get(), "EXIF", 1, &chunk)) {
        exif.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
        // The iterator has to be released before its demuxer is deleted, which happens on return.
        WebPDemuxReleaseChunkIterator(&chunk);
    }
    return exif;
}

}  // namespace

DecodedPhoto DecodeWebp(const PhotoLimits& limits, const uint8_t* data, size_t size)
{
    const std::string& path = limits.path;
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK) {
        throw ToolError(path + ": not a readable WebP photo");
    }
    if (features.has_animation) {
        throw ToolError(path + ": an animated WebP; showtool reads still photos only");
    }
    CheckPhotoSize(limits, features.width, features.height);
    // Checked before the raster is allocated, so a tiny file can't claim a huge picture's memory.
    if (!FileCanHoldPixels(size, features.width, features.height)) {
        throw ToolError(path + ": damaged WebP photo (" + std::to_string(size) + " bytes cannot hold " +
                        std::to_string(features.width) + " x " + std::to_string(features.height) + " pixels)");
    }
    DecodedPhoto decoded{PhotoRaster(limits, features.width, features.height), ExifChunk(data, size)};
    Raster& picture = *decoded.picture;
    if (!features.has_alpha) {
        // Decoded top row first from the start of the raster's memory, then
        // turned into its bottom-up order.
        if (WebPDecodeBGRInto(data, size, picture.pixels.get(), static_cast<size_t>(picture.stride) * picture.height,
                              picture.stride) == nullptr) {
            throw ToolError(path + ": damaged WebP photo");
        }
        FlipRows(picture);
        return decoded;
    }
    int width = 0;
    int height = 0;
    const std::unique_ptr<uint8_t, WebpFree> bgra(WebPDecodeBGRA(data, size, &width, &height));
    // The loops below write by the decoded size into a raster made from the header's size, so the
    // two must be equal.
    if (bgra == nullptr || width != picture.width || height != picture.height) {
        throw ToolError(path + ": damaged WebP photo");
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = bgra.get() + static_cast<ptrdiff_t>(y) * width * 4;
        uint8_t* target = picture.PixelAddress(0, y);
        for (int x = 0; x < width; ++x, source += 4, target += 3) {
            // Transparent pixels are laid over black.
            for (int channel = 0; channel < 3; ++channel) {
                // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127)
                // / 255 = 100. Alpha 255 keeps the value and alpha 0 gives 0.
                target[channel] = static_cast<uint8_t>((source[channel] * source[3] + 127) / 255);
            }
        }
    }
    return decoded;
}
