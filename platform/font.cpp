// The adapter's font, looked up in the Linux console fonts that the build embeds.
#include <algorithm>
#include <span>

#include "platform/codepage.h"
#include "platform/video.h"

namespace machine::video {
namespace {

using Bitmap = std::array<std::uint8_t, 16>;

// One design in two selections, which together cover the code page.
constexpr std::uint8_t latinFont[] = {
#include "Uni2-VGA16.inc"
};
constexpr std::uint8_t symbolFont[] = {
#include "FullGreek-VGA16.inc"
};

// A PSF 1 file is a header, the bitmaps, and for each bitmap its 16-bit characters closed by FFFFh.
const std::uint8_t* findBitmap(std::span<const std::uint8_t> font, char32_t wanted) {
    constexpr std::size_t headerSize = 4, bitmapSize = sizeof(Bitmap);
    const std::size_t bitmaps = font[2] & 1 ? 512 : 256;
    std::size_t index = 0;
    for (std::size_t at = headerSize + bitmaps * bitmapSize; at + 1 < font.size(); at += 2) {
        const char32_t character = font[at] | font[at + 1] << 8;
        if (character == wanted) return &font[headerSize + index * bitmapSize];
        if (character == 0xFFFF) ++index;
    }
    return nullptr;
}

}  // namespace

Bitmap glyph(char character) {
    char32_t wanted = codepage::glyph(character);
    // The fonts know these two under the names of their twins.
    if (wanted == U'►') wanted = U'▶';
    if (wanted == U'◄') wanted = U'◀';
    const std::uint8_t* rows = findBitmap(latinFont, wanted);
    if (!rows) rows = findBitmap(symbolFont, wanted);
    Bitmap bitmap{};
    if (rows) std::copy_n(rows, bitmap.size(), bitmap.begin());
    return bitmap;
}

}  // namespace machine::video
