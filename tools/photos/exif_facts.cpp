#include "tools/photos/exif_facts.h"

#include <libexif/exif-data.h>
#include <cstring>
#include <memory>

namespace {

struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

constexpr uint8_t kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};

// DateTimeOriginal's text: 19 characters, digits where the format has them.
bool LooksLikeDate(const std::string& text)
{
    if (text.size() != 19) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (separator ? (c != ':' && c != ' ') : (c < '0' || c > '9')) {
            return false;
        }
    }
    return text != "0000:00:00 00:00:00";
}

}  // namespace

ExifFacts ReadExifFacts(const std::vector<uint8_t>& block)
{
    ExifFacts facts;
    if (block.empty()) {
        return facts;
    }
    // libexif finds the TIFF data after its signature.
    std::vector<uint8_t> withSignature;
    const bool hasSignature =
        block.size() >= sizeof kExifSignature && std::memcmp(block.data(), kExifSignature, sizeof kExifSignature) == 0;
    if (!hasSignature) {
        withSignature.assign(kExifSignature, kExifSignature + sizeof kExifSignature);
    }
    withSignature.insert(withSignature.end(), block.begin(), block.end());
    const std::unique_ptr<ExifData, ExifDataUnref> data(exif_data_new());
    if (data == nullptr) {
        return facts;
    }
    // Read what is there; add no entries the standard asks for.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), withSignature.data(), static_cast<unsigned int>(withSignature.size()));
    const ExifByteOrder order = exif_data_get_byte_order(data.get());
    if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        entry != nullptr && entry->format == EXIF_FORMAT_SHORT && entry->size >= 2) {
        const int orientation = exif_get_short(entry->data, order);
        if (orientation >= 1 && orientation <= 8) {
            facts.orientation = orientation;
        }
    }
    if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
        entry != nullptr && entry->format == EXIF_FORMAT_ASCII && entry->size >= 19) {
        const std::string text(reinterpret_cast<const char*>(entry->data), 19);
        if (LooksLikeDate(text)) {
            facts.dateTaken = text;
        }
    }
    return facts;
}
