/*
 * Looks up a single tag in a JPEG's APP1 payload with libexif and falls back to 1 whenever the
 * payload, the entry or its value is unusable.
 */
#include <libexif/exif-data.h>

#include <climits>

#include "engine/image/detail/decode_parts.h"

namespace eng::detail {

int exifOrientation(std::span<const std::byte> app1) {
    if (app1.empty() || app1.size() > UINT_MAX) return 1;
    ExifData* data = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(app1.data()),
                                             static_cast<unsigned>(app1.size()));
    if (!data) return 1;
    int orientation = 1;
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION);
        entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
        // Stored in the payload's own byte order: 00 06 is 6 only when that is big-endian.
        const int value = exif_get_short(entry->data, exif_data_get_byte_order(data));
        if (value >= 1 && value <= 8) orientation = value;
    }
    exif_data_unref(data);
    return orientation;
}

}  // namespace eng::detail
