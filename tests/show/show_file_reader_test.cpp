#include "show/show_file_reader.h"
#include "show/payload_format.h"
#include "show/payload_writer.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets in a payload without frame picture and mask.
constexpr size_t kCanvasWidthAt = 682;
constexpr size_t kCanvasHeightAt = 686;
constexpr size_t kStepCountAt = 694;
// The first step follows the four-byte step count: 694 + 4 = 698.
constexpr size_t kFirstStepAt = 698;
// Counted from the start of a step record. The point count at 1220 takes four bytes, so key points
// begin at 1224.
constexpr size_t kFadeMarginInStep = 1216;
constexpr size_t kPointCountInStep = 1220;

// A null panel selects the screen saver's way of reading. The stream must end up closed whether
// the show is accepted or refused, so that is checked here for every test that reads a show.
bool Read(const Bytes& bytes, Show& show, PanelStyle* panel)
{
    TempFile file(bytes);
    PayloadReader stream;
    EXPECT_TRUE(stream.Open(file.path().c_str()));
    const bool accepted = ShowFileReader().ReadShow(stream, show, panel);
    EXPECT_TRUE(stream.Failed()) << "the stream is closed afterwards";
    return accepted;
}

// Reads as the player does; the panel style goes to *panel when given.
bool ReadAsPlayer(const Bytes& bytes, Show& show)
{
    PanelStyle panel;
    return Read(bytes, show, &panel);
}

// Copied bytewise because fields are not aligned: offset 682, for one, is no multiple of 4. The
// caller must keep offset + 4 within the payload.
void PatchInt(Bytes& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

int32_t IntAt(const Bytes& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// One kind-0 step with two key points, two images, no frame picture.
std::unique_ptr<SampleShow> PlainShow()
{
    auto sample = MakeSampleShow();
    sample->show.framePicture.reset();
    sample->show.frameMask.reset();
    sample->show.stepCount = 1;
    sample->show.steps[1].reset();
    // Drops the third pair, the one whose first point has state 2.
    sample->show.steps[0]->pointCount = 2;
    return sample;
}

// The fixed offsets above hold for this payload, as it has no frame picture or mask. The panel
// data is included, so it can be read as the player does.
Bytes PlainPayload(int32_t version = payload_format::kCurrentVersion)
{
    auto sample = PlainShow();
    return WritePayload(sample->show, &sample->panel, version);
}

}  // namespace

// The byte comparison alone would miss a field that reader and writer both skip or both misplace,
// so some values are also checked directly.
TEST(ShowFileReader, ReadsEveryFieldOfACompleteShow)
{
    auto sample = MakeSampleShow();
    const Bytes bytes = WritePayload(sample->show, &sample->panel, 21);
    Show show;
    PanelStyle panel;
    ASSERT_TRUE(Read(bytes, show, &panel));
    // Writing what was read gives the same bytes back: every field arrived.
    EXPECT_EQ(WritePayload(show, &panel, 21), bytes);
    EXPECT_EQ(show.stepCount, 2);
    EXPECT_EQ(show.imageCount, 5);
    EXPECT_EQ(show.images[2], nullptr);
    EXPECT_STREQ(show.images[1]->name, "pattern-3.png");
    EXPECT_EQ(show.steps[0]->pointsA[2].state, 2) << "deleted points stay until the mesh is built";
    // Image 3 is 4 pixels wide, so 12 bytes are the 3-byte pixels of its top row.
    EXPECT_EQ(std::memcmp(show.images[3]->PixelAddress(0, 0), sample->show.images[3]->PixelAddress(0, 0), 12), 0);
    ASSERT_NE(panel.panelImage, nullptr);
    EXPECT_EQ(panel.knobColour, 0x00C0C0C0u);
}

// The payload ends three bytes after the image table, too few for the panel data, so reading can
// succeed only if it stops at the table.
TEST(ShowFileReader, ScreenSaverStopsAfterTheImages)
{
    auto sample = MakeSampleShow();
    Bytes bytes = WritePayload(sample->show, &sample->panel, 21);
    const Bytes withoutPanel = WritePayload(sample->show, nullptr, 21);
    // Whatever follows the image table is never read by the screen saver.
    bytes.resize(withoutPanel.size() + 3, 0xEE);
    Show show;
    ASSERT_TRUE(Read(bytes, show, nullptr));
    EXPECT_EQ(WritePayload(show, nullptr, 21), withoutPanel);
}

// The player needs the payload to its last byte, so every shorter length must fail. Without a
// panel, reading succeeds from the end of the image table on, and a cut at exactly imagesEnd is
// the first one accepted.
TEST(ShowFileReader, RefusesAPayloadCutAtAnyByte)
{
    auto sample = MakeSampleShow();
    const Bytes full = WritePayload(sample->show, &sample->panel, 21);
    const size_t imagesEnd = WritePayload(sample->show, nullptr, 21).size();
    for (size_t length = 0; length < full.size(); ++length) {
        const Bytes cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(length));
        Show player;
        EXPECT_FALSE(ReadAsPlayer(cut, player)) << "player, cut at " << length;
        Show saver;
        EXPECT_EQ(Read(cut, saver, nullptr), length >= imagesEnd) << "screen saver, cut at " << length;
    }
}

// Versions 18 to 20 store key point coordinates as doubles. Each is read and then written as
// version 21, so the differing layouts drop out and only the loaded values are compared.
TEST(ShowFileReader, OldVersionsWithWideKeyPointsReadLikeTheCurrentOne)
{
    auto sample = MakeSampleShow();
    // A coordinate that double precision holds but float32 must round.
    sample->show.steps[0]->pointsA[0].x = 0.1f;
    Show current;
    ASSERT_TRUE(ReadAsPlayer(WritePayload(sample->show, &sample->panel, 21), current));
    for (int32_t version : {18, 19, 20}) {
        Show read;
        ASSERT_TRUE(ReadAsPlayer(WritePayload(sample->show, &sample->panel, version), read)) << version;
        EXPECT_EQ(WritePayload(read, nullptr, 21), WritePayload(current, nullptr, 21)) << version;
    }
}

// x lies just above a float and must round down to it, while 1/3 rounds up in single precision.
// Cutting off the extra digits would pass for x but fail for y.
TEST(ShowFileReader, WideKeyPointsRoundToNearestFloat)
{
    Bytes bytes = PlainPayload(20);
    // Pair 0 of pointsA: state, padding, double x, double y.
    const double x = 0.30000001192092896 + 1e-12;  // just above 0.3f
    const double y = 1.0 / 3.0;
    // The point state takes four bytes and the padding four more, which puts x at 8 and y at 16
    // from the start of the pair.
    std::memcpy(bytes.data() + kFirstStepAt + 1224 + 8, &x, 8);
    std::memcpy(bytes.data() + kFirstStepAt + 1224 + 16, &y, 8);
    Show show;
    ASSERT_TRUE(ReadAsPlayer(bytes, show));
    EXPECT_EQ(show.steps[0]->pointsA[0].x, static_cast<float>(x));
    EXPECT_EQ(show.steps[0]->pointsA[0].y, 1.0f / 3.0f);
}

TEST(ShowFileReader, HeaderChecks)
{
    // Each case overwrites a single byte of a payload that is otherwise good, so the outcome
    // depends on that byte alone.
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        bool accepted;
    };
    const Case cases[] = {
        {"arbitrary bytes after the header text", 25, 0xAB, true},
        {"header text changed", 3, 'x', false},
        {"header text without its zero byte", 21, '!', false},
        {"version 17", 30, 17, false},
        {"version 18", 30, 18, true},
        {"version 99", 30, 99, true},
    };
    for (const Case& c : cases) {
        // The version decides how wide the key points are, so an old version number needs a
        // payload written in that version. Version 18 is written as 18, while 99 is patched into a
        // version 21 payload.
        Bytes bytes = PlainPayload(c.offset == 30 && c.value < 21 ? c.value : 21);
        bytes[c.offset] = c.value;
        Show show;
        EXPECT_EQ(ReadAsPlayer(bytes, show), c.accepted) << c.what;
    }
}

// Both sides may run from 1 to 10000, ends included. In each refused case just one side is out of
// range, so neither check can hide behind the other.
TEST(ShowFileReader, CanvasLimits)
{
    for (auto [width, height, accepted] : {std::tuple{10000, 10000, true},
                                           {1, 1, true},
                                           {10001, 480, false},
                                           {640, 10001, false},
                                           {0, 480, false},
                                           {640, 0, false},
                                           {-640, 480, false}}) {
        Bytes bytes = PlainPayload();
        PatchInt(bytes, kCanvasWidthAt, width);
        PatchInt(bytes, kCanvasHeightAt, height);
        Show show;
        EXPECT_EQ(ReadAsPlayer(bytes, show), accepted) << width << "x" << height;
    }
}

// A refused count must not stay in the show, or later code would look for steps that were not
// loaded.
TEST(ShowFileReader, StepCountOutsideTheTableIsRefusedAndLeavesNoSteps)
{
    for (int32_t count : {0, -1, 252}) {
        Bytes bytes = PlainPayload();
        PatchInt(bytes, kStepCountAt, count);
        Show show;
        EXPECT_FALSE(ReadAsPlayer(bytes, show)) << count;
        EXPECT_EQ(show.stepCount, 0) << count;
    }
}

// These are the first counts past either end; 0 and 1000 themselves are accepted.
TEST(ShowFileReader, PointCountOutsideTheTableIsRefused)
{
    for (int32_t count : {-1, 1001}) {
        Bytes bytes = PlainPayload();
        PatchInt(bytes, kFirstStepAt + kPointCountInStep, count);
        Show show;
        EXPECT_FALSE(ReadAsPlayer(bytes, show)) << count;
    }
}

TEST(ShowFileReader, FullKeyPointTablesAndEmptyOnesAreRead)
{
    for (int32_t count : {0, 1000}) {
        auto sample = PlainShow();
        MorphStep& step = *sample->show.steps[0];
        step.pointCount = count;
        for (int32_t i = 0; i < count; ++i) {
            // The moving coordinate differs for each pair and lies in x for A but in y for B, so
            // shifted pairs or swapped tables would show up in the bytes.
            step.pointsA[i] = {0, i / 1000.0f, 0.5f};
            step.pointsB[i] = {0, 0.5f, i / 1000.0f};
        }
        const Bytes bytes = WritePayload(sample->show, &sample->panel, 21);
        if (count == 0) {
            // No key-point bytes at all: the crop follows the count directly.
            float cropLeft = 0;
            std::memcpy(&cropLeft, bytes.data() + kFirstStepAt + 1224, 4);
            EXPECT_EQ(cropLeft, step.cropA.left);
        }
        Show show;
        ASSERT_TRUE(ReadAsPlayer(bytes, show)) << count;
        EXPECT_EQ(show.steps[0]->pointCount, count);
        // ReadAsPlayer drops the panel it has read, so both sides are written without one.
        EXPECT_EQ(WritePayload(show, nullptr, 21), WritePayload(sample->show, nullptr, 21));
    }
}

// Out-of-range values here do not refuse the show but move to the nearest limit: frame rate 9
// becomes 5 and duration 40 becomes 18. Pauses are raised to 0 when negative, and a pause of 7
// stays.
TEST(ShowFileReader, PlayableValuesOutOfRangeAreClamped)
{
    auto sample = PlainShow();
    Show& source = sample->show;
    source.frameRateIndex = 9;
    MorphStep& step = *source.steps[0];
    step.durationIndex = 40;
    step.pauseBefore = -3;
    step.pauseMiddle = -1;
    step.pauseAfter = 7;
    step.fadeMargin = 30;
    Show show;
    ASSERT_TRUE(ReadAsPlayer(WritePayload(source, &sample->panel, 21), show));
    EXPECT_EQ(show.frameRateIndex, 5);
    EXPECT_EQ(show.steps[0]->durationIndex, 18);
    EXPECT_EQ(show.steps[0]->pauseBefore, 0);
    EXPECT_EQ(show.steps[0]->pauseMiddle, 0);
    EXPECT_EQ(show.steps[0]->pauseAfter, 7);
    EXPECT_EQ(show.steps[0]->fadeMargin, 0) << "the stored fade margin is never used";

    // The second round covers the lower limits with the same show.
    source.frameRateIndex = -2;
    step.durationIndex = -1;
    Show low;
    ASSERT_TRUE(ReadAsPlayer(WritePayload(source, &sample->panel, 21), low));
    EXPECT_EQ(low.frameRateIndex, 0);
    EXPECT_EQ(low.steps[0]->durationIndex, 0);
}

// Slot 0 is not stored, so a count of 1 means no images at all. Counts of 0 and below are accepted
// and become 1, while 252 is refused and leaves the count at 1.
TEST(ShowFileReader, ImageTableSizes)
{
    struct Case {
        int32_t imageCount;
        bool accepted;
        int32_t slots;
    };
    for (const Case& c : {Case{1, true, 1}, {0, true, 1}, {-4, true, 1}, {252, false, 1}}) {
        auto sample = PlainShow();
        sample->show.imageCount = 1;
        Bytes bytes = WritePayload(sample->show, nullptr, 21);
        // With no images and no panel, the image count is the last four bytes of the payload.
        PatchInt(bytes, bytes.size() - 4, c.imageCount);
        Show show;
        EXPECT_EQ(Read(bytes, show, nullptr), c.accepted) << c.imageCount;
        EXPECT_EQ(show.imageCount, c.slots) << c.imageCount;
        // The step names image 1, which is not below the image count.
        EXPECT_EQ(show.SourceImage(0), nullptr);
    }
}

TEST(ShowFileReader, ZeroWidthSlotTakesFourBytesAndStaysEmpty)
{
    auto sample = PlainShow();
    sample->show.imageCount = 3;
    sample->show.images[1].reset();
    sample->show.images[2] = PatternRaster(2, 2, 9);
    sample->show.steps[0]->imageA = 1;
    sample->show.steps[0]->imageB = 2;
    const Bytes bytes = WritePayload(sample->show, nullptr, 21);
    // Counted back from the end: width and height, two rows of 8 bytes (6 of pixels, padded to a
    // multiple of 4) and the 260-byte name of slot 2, then four bytes for the empty slot 1 and
    // four for the count.
    const size_t tableAt = bytes.size() - (4 + 4 + 4 + 2 * 8 + 260) - 4;
    EXPECT_EQ(IntAt(bytes, tableAt), 3);
    EXPECT_EQ(IntAt(bytes, tableAt + 4), 0);
    EXPECT_EQ(IntAt(bytes, tableAt + 8), 2);
    Show show;
    ASSERT_TRUE(Read(bytes, show, nullptr));
    EXPECT_EQ(show.SourceImage(0), nullptr);
    // A kind-0 step takes its target from image B, here slot 2.
    EXPECT_EQ(show.TargetImage(0), show.images[2].get());
}

// Only a zero width marks an empty slot; a zero height beside a real width is an error. The large
// sizes must be refused before any wrapped product is used: 0x40000000 pixels of 3 bytes make
// 3221225472, too much for a signed 32-bit number.
TEST(ShowFileReader, ImageSizesTheFileCannotHoldAreRefused)
{
    struct Case {
        const char* what;
        int32_t width, height;
    };
    const Case cases[] = {
        {"negative width", -2, 2},
        {"zero height", 2, 0},
        {"negative height", 2, -1},
        {"rows past the end of the file", 2, 100000},
        {"byte count overflows", 0x7FFFFFFF, 0x7FFFFFFF},
        {"row overflows", 0x40000000, 1},
    };
    for (const Case& c : cases) {
        auto sample = PlainShow();
        sample->show.imageCount = 2;
        sample->show.images[1] = PatternRaster(2, 2, 3);
        sample->show.images[2].reset();
        sample->show.images[3].reset();
        sample->show.images[4].reset();
        Bytes bytes = WritePayload(sample->show, nullptr, 21);
        // The only stored image ends the payload, so its width is found by counting back over its
        // 284 bytes, with the height four bytes later.
        const size_t imageAt = bytes.size() - (8 + 2 * 8 + 260);
        PatchInt(bytes, imageAt, c.width);
        PatchInt(bytes, imageAt + 4, c.height);
        Show show;
        EXPECT_FALSE(Read(bytes, show, nullptr)) << c.what;
    }
}

// In the image table a zero width means an empty slot. The panel image has its own present flag,
// so once that is set a zero width is an error.
TEST(ShowFileReader, PanelImageWithoutWidthIsRefused)
{
    auto sample = PlainShow();
    sample->panel.panelImage.reset();
    Bytes bytes = WritePayload(sample->show, &sample->panel, 21);
    PatchInt(bytes, bytes.size() - 4, 1);  // image present, then width 0 and height 0
    bytes.insert(bytes.end(), 8, 0);
    Show show;
    EXPECT_FALSE(ReadAsPlayer(bytes, show));
}

// Each field is filled without a zero byte, and the reader must put one in its last place: the
// 32-byte face name keeps 31 characters. Otherwise strlen would run on into the next field.
TEST(ShowFileReader, TextsThatFillTheirFieldAreCutAtItsEnd)
{
    auto sample = PlainShow();
    std::memset(sample->show.showCaption.text, 'a', sizeof sample->show.showCaption.text);
    std::memset(sample->show.showCaption.font.lfFaceName, 'f', 32);
    std::memset(sample->show.images[1]->name, 'n', sizeof sample->show.images[1]->name);
    Show show;
    ASSERT_TRUE(ReadAsPlayer(WritePayload(sample->show, &sample->panel, 21), show));
    EXPECT_EQ(std::strlen(show.showCaption.text), 499u);
    EXPECT_EQ(std::strlen(show.showCaption.font.lfFaceName), 31u);
    EXPECT_EQ(std::strlen(show.images[1]->name), 259u);
}

// Patches the stored field itself, at 698 + 1216 = 1914, so the result does not depend on what the
// writer puts there.
TEST(ShowFileReader, FadeMarginIsZeroAfterLoading)
{
    Bytes bytes = PlainPayload();
    PatchInt(bytes, kFirstStepAt + kFadeMarginInStep, 45);
    Show show;
    ASSERT_TRUE(ReadAsPlayer(bytes, show));
    EXPECT_EQ(show.steps[0]->fadeMargin, 0);
}

TEST(PayloadReader, RefusesMisuse)
{
    PayloadReader stream;
    // A stream that was never opened counts as failed, just as it does after Close.
    EXPECT_TRUE(stream.Failed());
    EXPECT_FALSE(stream.Seek(0, SEEK_SET));
    EXPECT_FALSE(stream.Open(""));
    EXPECT_FALSE(stream.Open(nullptr));
    EXPECT_FALSE(stream.Open("/nonexistent/show.bin"));
    TempFile file(Bytes{1, 2, 3});
    ASSERT_TRUE(stream.Open(file.path().c_str()));
    EXPECT_FALSE(stream.Open(file.path().c_str())) << "already open";
    // The refused second Open must leave the first file open and at its start.
    EXPECT_EQ(stream.Remaining(), 3);
    uint8_t buffer[5] = {9, 9, 9, 9, 9};
    // Asks for five bytes where the file has three. The buffer was filled with 9, so a zero at
    // index 3 can only come from Read.
    stream.Read(buffer, 5, 1);
    EXPECT_TRUE(stream.Failed()) << "read past the end";
    EXPECT_EQ(buffer[2], 3);
    EXPECT_EQ(buffer[3], 0) << "missing bytes are zeros, never stale memory";
    stream.Close();
    EXPECT_TRUE(stream.Failed());
}
