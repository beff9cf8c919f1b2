#include "show/payload_locator.h"
#include "show/payload_format.h"
#include "show/payload_offset_record.h"
#include "show/payload_writer.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Payload()
{
    auto sample = MakeSampleShow();
    return WritePayload(sample->show, nullptr, 21);
}

// A stand-in program of the given length, holding the header text somewhere
// in its code as a real program does.
Bytes Program(size_t length, size_t headerTextAt)
{
    Bytes program(length, 0x90);
    std::memcpy(program.data() + headerTextAt, payload_format::kMagic, payload_format::kMagicSize);
    return program;
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Our own program: a stamped offset record followed by the program's bytes.
Bytes OwnProgram(size_t length, int64_t recordedOffset)
{
    Bytes program = Program(length, 300);
    PayloadOffsetRecord record{};
    for (size_t i = 0; i < sizeof record.marker; ++i) {
        record.marker[i] = g_payloadOffsetRecord.marker[i];
    }
    record.offset = recordedOffset;
    std::memcpy(program.data() + 100, &record, sizeof record);
    return program;
}

int64_t Locate(const Bytes& bytes)
{
    TempFile file(bytes);
    return LocatePayload(file.path().c_str());
}

}  // namespace

TEST(PayloadLocator, FindsThePayloadInEveryKindOfFile)
{
    const Bytes payload = Payload();
    EXPECT_EQ(Locate(payload), 0) << "bare payload";
    EXPECT_EQ(Locate(Concat(OwnProgram(5000, 5000), payload)), 5000) << "our program";
    EXPECT_EQ(Locate(Concat(Program(0x45000, 0x1000), payload)), 0x45000) << "original player";
    EXPECT_EQ(Locate(Concat(Program(0x36000, 0x1000), payload)), 0x36000) << "original screen saver";
    EXPECT_EQ(Locate(Concat(Bytes(777, 0), payload)), 777) << "first header text";
}

TEST(PayloadLocator, ReportsFilesWithoutAPayload)
{
    EXPECT_EQ(Locate(Bytes(100, 0)), -1);
    EXPECT_EQ(Locate(Bytes{}), -1);
    EXPECT_EQ(LocatePayload("/nonexistent/file"), -1);
    // Our program without a payload holds the header text in its code, but
    // its record says where a payload would have to be.
    EXPECT_EQ(Locate(OwnProgram(5000, 5000)), -1);
    EXPECT_EQ(Locate(OwnProgram(5000, 0)), -1) << "unstamped";
}

TEST(PayloadLocator, ThisProgramCarriesExactlyOneRecord)
{
    EXPECT_STREQ(const_cast<const char*>(g_payloadOffsetRecord.marker), "morphshow payload at ->");
}
