/*
 * Turns interleaved float samples into the bytes of a single-stream Ogg Vorbis file held in
 * memory. Samples go to the Vorbis analysis in chunks, finished blocks come back as packets, and
 * the Ogg stream groups packets into pages that are appended to the result. The three header
 * packets must go in first.
 */
#include "tools/sound/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace soundmaker {

uint32_t serialOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

std::string encodeOgg(const Rendered& sound, float quality, uint32_t serial) {
    std::string out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, sound.channels, sound.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));
    ogg_page og;
    ogg_packet op;
    // The page points into the Ogg stream's own buffers, so its bytes are copied before the next
    // call on that stream.
    auto write = [&] {
        out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len))
            .append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
    };

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // The audio starts on a page of its own.
    while (ogg_stream_flush(&os, &og) != 0) write();

    const int64_t frames = sound.frames();
    const int64_t chunk = 1024;
    bool eos = false;
    for (int64_t at = 0; !eos;) {
        // 2500 frames go in as 1024, 1024 and 452; the next turn finds n at 0 and signals the end,
        // as does the first turn for a sound with no frames.
        int64_t n = std::min(chunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int64_t i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[static_cast<size_t>((at + i) * sound.channels + c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // the end of the stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    write();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Once the end has been signalled no more input can come, so whatever is still buffered is
        // flushed and the loop is made to stop even if no last page was seen.
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &og) != 0) write();
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace soundmaker
