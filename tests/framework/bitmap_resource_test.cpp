#include "framework/dc.h"
#include "framework/resources.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

// Both test bitmaps hold the same 3 x 2 picture: red, green, blue over
// white, black, grey.
const COLORREF kPicture[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                 {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)}};

class BitmapResource : public testing::TestWithParam<UINT> {};

TEST_P(BitmapResource, ReadsThroughItsColours)
{
    HBITMAP bitmap = LoadImageA(GetParam());
    ASSERT_NE(bitmap, nullptr);
    BITMAP info;
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(bitmap);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(dc.GetPixel(x, y), kPicture[y][x]) << x << "," << y;
        }
    }
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapResource, testing::Values(900u, 901u));

TEST(BitmapResourceLayout, TwentyFourBitRowsAreBottomUpBlueGreenRed)
{
    HBITMAP bitmap = LoadImageA(900);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(info.bmWidthBytes, 12);
    const auto* bits = static_cast<const uint8_t*>(info.bmBits);
    // First stored row is the bottom row: white first.
    EXPECT_EQ(bits[0], 255);
    EXPECT_EQ(bits[3], 0);
    // Second stored row, first pixel: red as blue, green, red.
    EXPECT_EQ(bits[12], 0);
    EXPECT_EQ(bits[13], 0);
    EXPECT_EQ(bits[14], 255);
    DeleteObject(bitmap);
}

TEST(BitmapResourceLayout, MissingOrBrokenGivesNothing)
{
    EXPECT_EQ(LoadImageA(4242), nullptr);
    const uint8_t notABitmap[] = {'B', 'M', 0, 0};
    EXPECT_EQ(ReadBitmapFile(notABitmap, sizeof notABitmap), nullptr);
    // A real file whose pixels are cut off.
    ResourceData file = FindResource(900, ResourceKind::Bitmap);
    ASSERT_NE(file.data, nullptr);
    EXPECT_EQ(ReadBitmapFile(file.data, file.size - 4), nullptr);
    HBITMAP whole = ReadBitmapFile(file.data, file.size);
    EXPECT_NE(whole, nullptr);
    DeleteObject(whole);
}

#ifndef __SANITIZE_ADDRESS__
// Reads a bitmap file with the address space held to 256 MB more than is
// in use, and ends the process: status 0 when the file was refused.
[[noreturn]] void ReadWithLittleAddressSpace(const uint8_t* file, size_t size)
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
    const rlimit held{limit, limit};
    setrlimit(RLIMIT_AS, &held);
    std::exit(ReadBitmapFile(file, size) == nullptr ? 0 : 1);
}
#endif

// A header claiming a picture that its file cannot hold is refused before
// any picture memory is taken: a 54-byte file claiming 11779 x 10496 at 32
// bits (494 MB) is refused, not left to fail to allocate.
TEST(BitmapResourceLayout, SizeTheFileCannotHoldIsRefusedBeforeAnyPictureMemory)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#else
    const uint8_t file[54] = {'B',  'M',  54, 0, 0, 0,    0, 0, 0, 0, 54, 0, 0, 0,  // file header, pixels at 54
                              40,   0,    0,  0,                                    // info header size
                              0x03, 0x2e, 0,  0, 0, 0x29, 0, 0,                     // 11779 x 10496
                              1,    0,    32, 0};                                   // one plane, 32 bits, the rest 0
    EXPECT_EXIT(ReadWithLittleAddressSpace(file, sizeof file), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
