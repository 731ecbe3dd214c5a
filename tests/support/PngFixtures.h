/*
 * Builds PNG files in memory from a list of kinds and decodes them again, so that a decoder's
 * pixels can be compared with libpng's own. make() packs computed samples into rows the way PNG
 * stores them and passes them to detail::write(), while referenceRgba() sends a finished file
 * through detail::read(). Both directions move bytes through callbacks over vectors, so nothing
 * touches the disk. Each call creates its own libpng structs and destroys them on success and on
 * error alike.
 */
#pragma once
// Small PNG files of every colour type, written with libpng's row API, and a
// decode of them through that same row API (expand, 16 bits scaled to 8, grey
// to RGB, opaque alpha added) to hold the decoder under test against.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::testing::png {

struct Kind {
    const char* name;
    int colorType;  // PNG_COLOR_TYPE_*
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk: palette alphas, or one transparent grey
};

// Built on first use and returned by reference, so the list stays valid for the rest of the run.
inline const std::vector<Kind>& allKinds() {
    static const std::vector<Kind> kinds = {
        {"palette 8-bit with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette 2-bit interlaced, alphas", PNG_COLOR_TYPE_PALETTE, 2, true, true},
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 8-bit, one transparent grey", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
        {"RGB 8-bit interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGBA 8-bit interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    return kinds;
}

namespace detail {
inline int channels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        // Grey and palette pixels are both one sample; for a palette it is the index of the entry.
        default: return 1;
    }
}

inline void append(png_structp p, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
    out->insert(out->end(), data, data + size);
}
// The bytes are already in the vector. Without a flush function libpng would fall back to its own,
// which treats the io pointer as a FILE.
inline void noFlush(png_structp) {}

struct Cursor {
    const std::vector<uint8_t>* bytes;
    size_t at;
};
inline void take(png_structp p, png_bytep data, png_size_t size) {
    auto* c = static_cast<Cursor*>(png_get_io_ptr(p));
    // png_error() does not return: it jumps back to the setjmp in read(), so a truncated file
    // makes read() return false and the memcpy is never reached.
    if (c->at + size > c->bytes->size()) png_error(p, "past the end");
    std::memcpy(data, c->bytes->data() + c->at, size);
    c->at += size;
}

// libpng reports errors by a long jump: only plain data lives in these frames.
inline bool write(std::vector<uint8_t>* out, const Kind* k, int w, int h, const std::vector<uint8_t>* rows,
                  size_t rowBytes, const png_color* palette, int paletteSize, const png_byte* alphas, int alphaCount,
                  const png_color_16* transparentGrey) {
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    if (!info) {
        // p may itself be null here, which the destroy call accepts.
        png_destroy_write_struct(&p, nullptr);
        return false;
    }
    // Set before the first call that can fail: an error in any libpng call below lands here with a
    // non-zero value, and the structs are freed.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        return false;
    }
    png_set_write_fn(p, out, append, noFlush);
    png_set_IHDR(p, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), k->bitDepth, k->colorType,
                 k->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (paletteSize) png_set_PLTE(p, info, palette, paletteSize);
    // make() fills at most one of these two forms: a list of alphas for the first palette entries,
    // or a single grey that counts as transparent.
    if (alphaCount) png_set_tRNS(p, info, alphas, alphaCount, nullptr);
    if (transparentGrey) png_set_tRNS(p, info, nullptr, 0, transparentGrey);
    png_write_info(p, info);
    const int passes = k->interlaced ? png_set_interlace_handling(p) : 1;
    // Adam7 takes seven passes, and every pass is given all the full rows; libpng picks out the
    // pixels that belong to it.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y) png_write_row(p, rows->data() + rowBytes * y);
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return true;
}

inline bool read(const std::vector<uint8_t>* bytes, std::vector<uint8_t>* rgba, int* w, int* h) {
    Cursor cursor{bytes, 0};
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    if (!info) {
        png_destroy_read_struct(&p, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_read_struct(&p, &info, nullptr);
        return false;
    }
    png_set_read_fn(p, &cursor, take);
    png_read_info(p, info);
    png_set_expand(p);
    png_set_scale_16(p);
    png_set_gray_to_rgb(p);
    png_set_add_alpha(p, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(p);
    // Must follow the transforms and the interlace request, because the row size checked below is
    // the one they lead to.
    png_read_update_info(p, info);
    *w = static_cast<int>(png_get_image_width(p, info));
    *h = static_cast<int>(png_get_image_height(p, info));
    // The buffer is sized for four bytes a pixel, so a longer row would be written past its end.
    if (png_get_rowbytes(p, info) != static_cast<size_t>(*w) * 4) png_error(p, "not RGBA after the transforms");
    rgba->assign(static_cast<size_t>(*w) * *h * 4, 0);
    // An interlaced pass fills in only its own pixels, so the same buffer has to be kept from pass
    // to pass.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < *h; ++y) png_read_row(p, rgba->data() + static_cast<size_t>(y) * *w * 4, nullptr);
    png_read_end(p, nullptr);
    png_destroy_read_struct(&p, &info, nullptr);
    return true;
}
}  // namespace detail

// A w x h picture of that kind whose samples vary over the whole range; empty if libpng refused it.
inline std::vector<uint8_t> make(const Kind& k, int w, int h) {
    const int ch = detail::channels(k.colorType);
    const int maxSample = (1 << k.bitDepth) - 1;
    // Rounded up to whole bytes: 5 pixels of 2 bits are 10 bits, (10 + 7) / 8 = 2 bytes.
    const size_t rowBytes = (static_cast<size_t>(w) * ch * k.bitDepth + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < ch; ++c) {
                const int i = x * ch + c;
                // Unsigned arithmetic wraps, so the same position gives the same sample in every
                // run. At 8 bits, x = 1, y = 0, c = 0 gives 2654435761 >> 7 = 20737779, and modulo
                // 256 that is 243.
                const uint32_t v = (static_cast<uint32_t>(x) * 2654435761u + static_cast<uint32_t>(y) * 40503u +
                                    static_cast<uint32_t>(c) * 977u) >>
                                   7;
                const uint32_t sample = v % (static_cast<uint32_t>(maxSample) + 1);
                uint8_t* row = rows.data() + rowBytes * y;
                if (k.bitDepth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    row[i * 2] = static_cast<uint8_t>(sample >> 8);
                    row[i * 2 + 1] = static_cast<uint8_t>(sample);
                } else if (k.bitDepth == 8) {
                    row[i] = static_cast<uint8_t>(sample);
                } else {
                    const int perByte = 8 / k.bitDepth;
                    // The leftmost pixel takes the highest bits. At 2 bits, sample 5 goes into
                    // byte 1 with shift 8 - 2 * (1 + 1) = 4. The |= below relies on the rows
                    // starting out as zeros.
                    const int shift = 8 - k.bitDepth * (i % perByte + 1);
                    row[i / perByte] |= static_cast<uint8_t>(sample << shift);
                }
            }
    png_color palette[256];
    png_byte alphas[256];
    int paletteSize = 0, alphaCount = 0;
    if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for every value a sample can take, so no index falls outside the palette. The
        // arrays hold 256 entries, so a palette kind may have at most 8 bits.
        paletteSize = 1 << k.bitDepth;
        for (int i = 0; i < paletteSize; ++i)
            palette[i] = {static_cast<png_byte>(i * 97 + 13), static_cast<png_byte>(255 - i * 31),
                          static_cast<png_byte>(i * 53 + 101)};
        if (k.transparency) {
            // Fewer alphas than entries: at 2 bits, three alphas of 0, 85 and 170 for four
            // colours. PNG treats the entries left over as opaque.
            alphaCount = paletteSize / 2 + 1;
            for (int i = 0; i < alphaCount; ++i) alphas[i] = static_cast<png_byte>(i * 255 / alphaCount);
        }
    }
    png_color_16 grey{};
    const bool keyedGrey = k.transparency && k.colorType == PNG_COLOR_TYPE_GRAY;
    // One byte is one whole sample only at 8 bits, the depth of the keyed kind in the list.
    if (keyedGrey) grey.gray = rows[0];  // the first pixel's grey, so the key is in the picture
    std::vector<uint8_t> out;
    // A failed write can leave part of a file in out, so it is emptied and callers need only test
    // for empty.
    if (!detail::write(&out, &k, w, h, &rows, rowBytes, palette, paletteSize, alphas, alphaCount,
                       keyedGrey ? &grey : nullptr))
        out.clear();
    return out;
}

// The reference decode: R, G, B, A bytes, top row first; false when libpng could not read it.
inline bool referenceRgba(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* rgba, int* w, int* h) {
    // On failure the outputs may already have been changed, so use them only after true.
    return detail::read(&bytes, rgba, w, h);
}

}  // namespace engine::testing::png
