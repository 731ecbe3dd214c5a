/*
 * Runs whole byte arrays through libbzip2, collecting the output in 64 KiB chunks appended to a
 * growing vector. Both directions go the same way: set up the stream, mark its guard open, loop
 * over input slices and output chunks, and let the guard's destructor release the library's state.
 * Library error codes become exceptions, so the caller gets a complete result or a throw. The text
 * overload decodes Base64 and then relies on the byte overload.
 */
#include "framework/core/io/SharpBZip2.h"

#include "framework/core/io/Base64.h"

#include <bzlib.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace TLib {

namespace {

constexpr int BlockSize = 3;

// Ends the stream in every case, also when an error is thrown.
struct DecompressStream {
    // Zeroed because set-up reads the allocator pointers; null ones select the library's own
    // allocation.
    bz_stream stream{};
    // Set only after a successful set-up, so the destructor does not end a stream that was not
    // started.
    bool open = false;
    ~DecompressStream() {
        if (open) BZ2_bzDecompressEnd(&stream);
    }
};

struct CompressStream {
    bz_stream stream{};
    bool open = false;
    ~CompressStream() {
        if (open) BZ2_bzCompressEnd(&stream);
    }
};

std::runtime_error bzError(const char* what, int code) {
    return std::runtime_error(std::string("bzip2: ") + what + " (error " + std::to_string(code) + ")");
}

}  // namespace

std::vector<uint8_t> SharpBZip2::Compress(const std::vector<uint8_t>& data) {
    CompressStream s;
    // The two zeros ask for no diagnostic output and the default work factor.
    int rc = BZ2_bzCompressInit(&s.stream, BlockSize, 0, 0);
    if (rc != BZ_OK) throw bzError("compressor set-up failed", rc);
    s.open = true;

    std::vector<uint8_t> out;
    std::vector<char> chunk(64 * 1024);
    size_t offset = 0;
    for (;;) {
        // Feed at most UINT_MAX bytes at a time; finish once all is given.
        size_t left = data.size() - offset;
        unsigned feed = left > UINT_MAX ? UINT_MAX : static_cast<unsigned>(left);
        s.stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(data.data() + offset));
        s.stream.avail_in = feed;
        // Empty input goes straight to BZ_FINISH and yields a valid empty stream. Once finishing
        // has begun the input must not change, which is why the inner loop resets only the output
        // side.
        int action = feed == left ? BZ_FINISH : BZ_RUN;
        do {
            s.stream.next_out = chunk.data();
            s.stream.avail_out = static_cast<unsigned>(chunk.size());
            rc = BZ2_bzCompress(&s.stream, action);
            // Positive codes report progress or the end of the stream; only negative ones are
            // errors.
            if (rc < 0) throw bzError("compression failed", rc);
            out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - s.stream.avail_out));
        } while (action == BZ_FINISH ? rc != BZ_STREAM_END : s.stream.avail_in > 0);
        offset += feed;
        if (action == BZ_FINISH) break;
    }
    return out;
}

std::vector<uint8_t> SharpBZip2::Decompress(const std::vector<uint8_t>& data) {
    DecompressStream s;
    int rc = BZ2_bzDecompressInit(&s.stream, 0, 0);
    if (rc != BZ_OK) throw bzError("decompressor set-up failed", rc);
    s.open = true;

    std::vector<uint8_t> out;
    std::vector<char> chunk(64 * 1024);
    size_t offset = 0;
    for (;;) {
        // Refill only when the previous slice is used up; unread input stays in the stream while
        // output chunks are emptied.
        if (s.stream.avail_in == 0) {
            size_t left = data.size() - offset;
            unsigned feed = left > UINT_MAX ? UINT_MAX : static_cast<unsigned>(left);
            s.stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(data.data() + offset));
            s.stream.avail_in = feed;
            offset += feed;
        }
        s.stream.next_out = chunk.data();
        s.stream.avail_out = static_cast<unsigned>(chunk.size());
        // Remembered so that a call which just took the last input is not mistaken for a cut
        // stream. The library may still hold output then, so one more call without input must also
        // yield nothing. Empty data meets that condition on its first pass.
        unsigned inBefore = s.stream.avail_in;
        rc = BZ2_bzDecompress(&s.stream);
        if (rc == BZ_DATA_ERROR_MAGIC) throw bzError("not a bzip2 stream", rc);
        if (rc != BZ_OK && rc != BZ_STREAM_END) throw bzError("damaged bzip2 stream", rc);
        size_t produced = chunk.size() - s.stream.avail_out;
        // Appended before the end test, because the final call can deliver bytes and report the
        // end together.
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        if (rc == BZ_STREAM_END) return out;
        // No input left and no progress: the stream was cut short.
        if (s.stream.avail_in == 0 && offset == data.size() && produced == 0 && inBefore == 0)
            throw std::runtime_error("bzip2: unexpected end of stream");
    }
}

std::string SharpBZip2::Decompress(std::string_view text) {
    auto bytes = Base64::decode(text);
    if (!bytes) throw std::runtime_error("bzip2: input is not Base64 text");
    auto plain = Decompress(*bytes);
    return std::string(plain.begin(), plain.end());
}

}  // namespace TLib
