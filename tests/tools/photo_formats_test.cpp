// Photos as phones and the web save them: EXIF orientation, HEIC, WebP,
// 16-bit PNG and CMYK JPEG, all read upright in true colours.
#include "tests/support/picture_helpers.h"
#include "tests/support/run_showtool.h"
#include "tests/tools/phone_photos.h"
#include "tools/common/tool_error.h"
#include "tools/photos/photo_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// The mean difference of the two pictures' bytes, per byte; large when
// they differ in size.
double MeanDifference(const Raster& expected, const Raster& actual)
{
    // 255 is the largest mean two pictures can have, so a size mismatch fails the tests' limits of
    // 3 and 4, and no pixel outside the smaller picture is read.
    if (expected.width != actual.width || expected.height != actual.height) {
        return 255;
    }
    double sum = 0;
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width * 3; ++x) {
            // The bytes widen to int before the subtraction, so 10 - 12 gives -2 and counts as 2.
            sum += std::abs(expected.PixelAddress(0, y)[x] - actual.PixelAddress(0, y)[x]);
        }
    }
    return sum / (static_cast<double>(expected.width) * expected.height * 3);
}

// A face photo, taller than wide so that a turn shows in the size too.
std::unique_ptr<Raster> Portrait()
{
    // The reference comes through ReadPhoto too, so it already carries the loss of its own JPEG;
    // comparisons with it measure only what a further save and read adds.
    return ReadPhoto(TEST_PHOTOS "/hopper.jpg");
}

}  // namespace

TEST(PhotoFormats, EveryExifOrientationOfAJpegReadsAsTheSameUprightPicture)
{
    const auto upright = Portrait();
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("Orientation " + std::to_string(orientation));
        TempFolder folder;
        // Pixels and tag use the same number, so a reader that applies the tag gets `upright`
        // back. For 5 to 8 the stored file is wider than tall.
        WriteJpeg(*StoredForOrientation(*upright, orientation), folder / "photo.jpg", orientation);
        const auto read = ReadPhoto(folder / "photo.jpg");
        // A reader that ignores the tag already fails here for 5 to 8; 2 to 4 keep the size and
        // show only in the pixels.
        ASSERT_EQ(read->width, upright->width);
        ASSERT_EQ(read->height, upright->height);
        // JPEG's loss only; a wrong turn or mirror differs by tens.
        EXPECT_LT(MeanDifference(*upright, *read), 3.0);
    }
}

TEST(PhotoFormats, HeicWebpAndPngReadUprightWithTheirOwnOrientation)
{
    const auto upright = Portrait();
    const struct {
        const char* name;
        // A function pointer carries no default arguments, so the table has to give the upright
        // value that suits each writer: 1 for HEIC, 0 for WebP and PNG, which then write no EXIF
        // chunk.
        void (*write)(const Raster&, const std::string&, int, const std::string&);
        int orientation;
    } cases[] = {
        {"photo.heic", WriteHeic, 1},      {"turned.heic", WriteHeic, 6},     // HEIF's own rotation
        {"mirrored.heic", WriteHeic, 7},                                      // and its mirror
        {"photo.webp", WriteWebp, 0},      {"turned.webp", WriteWebp, 6},     // an EXIF chunk
        {"mirrored.webp", WriteWebp, 4},   {"photo.png", WriteTaggedPng, 0},  // an eXIf chunk
        {"turned.png", WriteTaggedPng, 8}, {"mirrored.png", WriteTaggedPng, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.write(*StoredForOrientation(*upright, c.orientation), folder / c.name, c.orientation, "");
        const auto read = ReadPhoto(folder / c.name);
        // Covers the size as well, since MeanDifference gives 255 when a turn was missed and the
        // sizes differ.
        EXPECT_LT(MeanDifference(*upright, *read), 4.0);
    }
}

TEST(PhotoFormats, SixteenBitPngAndCmykJpegKeepTheirColours)
{
    const auto picture = NoiseRaster(40, 30, 5);
    TempFolder folder;
    // 16-bit without gamma information: sRGB, as 8-bit PNGs are, not linear.
    WritePng16(*picture, folder / "deep.png");
    // PNG is lossless and each sample is the 8-bit value in both bytes, so the picture must come
    // back exactly, without a tolerance.
    EXPECT_TRUE(SamePicture(*picture, *ReadPhoto(folder / "deep.png")));

    const auto portrait = Portrait();
    WriteCmykJpeg(*portrait, folder / "print.jpg");
    // The rounding in the CMYK conversion and JPEG's loss both count here, so an exact match
    // cannot be asked for.
    EXPECT_LT(MeanDifference(*portrait, *ReadPhoto(folder / "print.jpg")), 4.0);
}

TEST(PhotoFormats, DateTakenComesFromExif)
{
    const auto picture = NoiseRaster(64, 48, 3);
    TempFolder folder;
    // 19 characters, the length that the fixed count in the EXIF block is made for.
    const std::string date = "2021:07:04 10:30:00";
    WriteJpeg(*picture, folder / "dated.jpg", 1, date);
    WriteJpeg(*picture, folder / "undated.jpg");
    WriteHeic(*picture, folder / "dated.heic", 1, date);
    WriteHeic(*picture, folder / "undated.heic");
    // Orientation 0 with a date still writes an EXIF chunk, with orientation 1 in it. The undated
    // files have no EXIF data at all, and their date must read as empty.
    WriteWebp(*picture, folder / "dated.webp", 0, date);
    WriteWebp(*picture, folder / "undated.webp");
    WriteTaggedPng(*picture, folder / "dated.png", 0, date);
    WriteTaggedPng(*picture, folder / "undated.png");
    for (const char* format : {"jpg", "heic", "webp", "png"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(ReadPhotoWithDate(PhotoFile(folder / ("dated." + std::string(format)))).dateTaken, date);
        EXPECT_EQ(ReadPhotoWithDate(PhotoFile(folder / ("undated." + std::string(format)))).dateTaken, "");
    }
}

TEST(PhotoFormats, DamagedOrUnknownFilesAreRefusedNamingThem)
{
    const auto picture = Portrait();
    TempFolder folder;
    WriteHeic(*picture, folder / "whole.heic", 1);
    WriteWebp(*picture, folder / "whole.webp", 0);
    const struct {
        const char* name;
        // Called inside the loop below, once the whole files are written, so the lambdas can read
        // them through the captured `folder`.
        std::function<std::vector<uint8_t>()> bytes;
        const char* reason;
    } cases[] = {
        {"cut.heic",
         [&] {
             auto bytes = ReadBytes(folder / "whole.heic");
             // The first half keeps the opening bytes that identify the format, so the message is
             // expected to name HEIF rather than call the file unknown.
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         "HEIF"},
        {"cut.webp",
         [&] {
             auto bytes = ReadBytes(folder / "whole.webp");
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         "WebP"},
        {"text.jpg",
         [] {
             // The name ends in .jpg but the bytes match no format, so the refusal has to come
             // from the content.
             return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
         },
         "not a PNG, JPEG, WebP or HEIF"},
        // A WebP header claiming 16384 x 16384 pixels in a few bytes.
        {"huge.webp",
         [] {
             std::vector<uint8_t> bytes = {'R',  'I',  'F',  'F',  22,   0,    0,  0, 'W', 'E',
                                           'B',  'P',  'V',  'P',  '8',  'L',  10, 0, 0,   0,
                                           0x2F, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0,  0, 0,   0};
             return bytes;
         },
         "WebP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder / c.name, c.bytes());
        try {
            ReadPhoto(folder / c.name);
            // Reached only when nothing was thrown. An exception other than ToolError passes the
            // handler below, and GoogleTest reports it as a failure of the test.
            ADD_FAILURE() << "read";
        } catch (const ToolError& error) {
            EXPECT_NE(std::string(error.what()).find(folder / c.name), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}
