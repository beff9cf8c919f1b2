#pragma once

#include <cstdint>

// Constants of the show payload format shared by its reader and its writer.
namespace payload_format {

// The header text, compared with its terminating zero byte.
inline constexpr char kMagic[] = "Quelvaris File Format";
inline constexpr int kMagicSize = 22;
inline constexpr int kHeaderSize = 30;  // the header text and 8 bytes never examined
inline constexpr int32_t kOldestVersion = 18;
// From this version on a key point is stored in 12 bytes instead of 24.
inline constexpr int32_t kCompactKeyPointVersion = 21;
inline constexpr int32_t kCurrentVersion = 21;
inline constexpr int kCaptionSize = 592;
inline constexpr int kImageNameSize = 260;
inline constexpr int kOldKeyPointSize = 24;

// Where the original platform's programs end and their payloads begin.
inline constexpr int64_t kOriginalPlayerOffset = 0x45000;
inline constexpr int64_t kOriginalSaverOffset = 0x36000;

}  // namespace payload_format
