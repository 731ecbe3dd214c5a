/*
 * Encodes 8-bit RGB or RGBA rows as a PNG in memory with libpng and can put the result in a file.
 * encode checks the arguments and the buffer length before libpng sees the pointer; encodeRows
 * then drives libpng, whose output arrives in pieces through appendBytes. An empty vector is the
 * sign of failure, and write tests for it before opening the target, so a failed encode leaves an
 * existing file as it was.
 */
#include "engine/render/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <fstream>

namespace engine {
namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void noFlush(png_structp) {}

// libpng reports errors by a long jump: nothing with a destructor lives in this frame.
bool encodeRows(std::vector<uint8_t>* out, int width, int height, int channels, const uint8_t* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp returns 0 on this first pass; a libpng error in the calls below comes back here with
    // a nonzero value. png and info are not reassigned after this point, so both can still be
    // destroyed then.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Screenshots are written while the game runs: the fastest deflate level
    // and one cheap filter, which suits flat interface colours well.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + stride * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::vector<uint8_t> PngWriter::encode(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return out;
    // The cast comes first so that the product is formed in size_t, not int: 2 x 2 RGBA needs 16
    // bytes. Extra bytes at the end are ignored.
    if (pixels.size() < static_cast<size_t>(width) * height * channels) return out;
    out.reserve(static_cast<size_t>(width) * height);
    // An error halfway can leave the start of a PNG in out, which callers would take for success.
    if (!encodeRows(&out, width, height, channels, pixels.data())) out.clear();
    return out;
}

bool PngWriter::write(const std::filesystem::path& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels) {
    auto bytes = encode(width, height, channels, pixels);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace engine
