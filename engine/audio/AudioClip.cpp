/*
 * Finds a sound by resource path and reads just enough of its WAV or Ogg headers to learn rate,
 * channels and length, without decoding samples. load asks the in-memory overrides first, then
 * resolves a file and passes it to loadFile, which picks the reader by extension. The override map
 * is shared by the whole program and has no lock.
 */
#include "engine/audio/AudioClip.h"

#include "engine/testing/ResetRegistry.h"
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/scene/Resources.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& overrides() {
    static auto* m = new std::map<std::string, std::shared_ptr<AudioClip>>;
    return *m;
}

// Built byte by byte, so the host's byte order and alignment do not matter: 44 AC 00 00 (hex)
// gives 44100. The top byte is made unsigned first, as shifting it as an int could reach the sign
// bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Header {
    int frequency = 0, channels = 0;
    int64_t samples = AudioClip::kUnknownLength;
};

// Walks the chunks until "data", which must come after "fmt " because the length needs the frame
// size. A file that ends before that is refused.
bool readWav(std::ifstream& f, Header& h) {
    unsigned char riff[12];
    if (!f.read(reinterpret_cast<char*>(riff), 12)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    int bits = 0;
    bool haveFmt = false;
    for (;;) {
        unsigned char chunk[8];
        if (!f.read(reinterpret_cast<char*>(chunk), 8)) return false;
        uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 15, hence at least 16. The upper bound keeps
            // a damaged size from asking for a huge buffer.
            if (size < 16 || size > 4096) return false;
            std::vector<unsigned char> fmt(size);
            if (!f.read(reinterpret_cast<char*>(fmt.data()), size)) return false;
            h.channels = le16(&fmt[2]);
            h.frequency = static_cast<int>(le32(&fmt[4]));
            bits = le16(&fmt[14]);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt || h.channels <= 0 || bits <= 0 || h.frequency <= 0) return false;
            // Bits round up to whole bytes, so 12-bit stereo takes 4 bytes a frame. With 16-bit
            // stereo, also 4 bytes, 176400 bytes of data are 44100 samples per channel.
            int frame = h.channels * ((bits + 7) / 8);
            h.samples = static_cast<int64_t>(size) / frame;
            return true;
        } else {
            f.seekg(size + (size & 1), std::ios::cur);  // chunks are word-aligned
            if (!f) return false;
        }
    }
}

// Ogg Vorbis: rate and channels from the identification header, the length
// from the granule position of the last page.
bool readOgg(std::ifstream& f, Header& h) {
    f.seekg(0, std::ios::end);
    std::streamoff total = f.tellg();
    // Also guarantees that head[26] exists and that tailSize - 27 below cannot wrap around.
    if (total < 64) return false;
    f.seekg(0);
    std::vector<unsigned char> head(static_cast<size_t>(std::min<std::streamoff>(total, 4096)));
    if (!f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return false;
    if (std::memcmp(head.data(), "OggS", 4) != 0) return false;
    // A page has 27 fixed bytes, the last being the number of entries in the segment table that
    // follows. With one entry the packet starts at byte 28.
    size_t segs = head[26];
    size_t body = 27 + segs;
    if (body + 16 > head.size() || head[body] != 1 || std::memcmp(&head[body + 1], "vorbis", 6) != 0) return false;
    h.channels = head[body + 11];
    h.frequency = static_cast<int>(le32(&head[body + 12]));
    if (h.channels <= 0 || h.frequency <= 0) return false;
    size_t tailSize = static_cast<size_t>(std::min<std::streamoff>(total, 65536));
    std::vector<unsigned char> tail(tailSize);
    f.seekg(total - static_cast<std::streamoff>(tailSize));
    // The format is already known here, so a failed read of the tail still gives a clip, only with
    // unknown length.
    if (!f.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize))) return true;
    // Starts at the last place where a 27-byte page header fits and goes backwards, so the first
    // match is the last page. With a 64-byte tail the first i tried is 37.
    for (size_t i = tailSize - 27 + 1; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
        int64_t granule = 0;
        for (int k = 7; k >= 0; --k) granule = (granule << 8) | tail[i + 6 + k];
        // A granule of -1 means that no packet ends on the page; the length then stays unknown, as
        // it does for 0.
        if (granule > 0) h.samples = granule;
        break;
    }
    return true;
}
}  // namespace

float AudioClip::length() const {
    if (m_samples < 0 || m_frequency <= 0) return 0.f;
    // Divided as double, because a float cannot hold large sample counts exactly.
    return static_cast<float>(static_cast<double>(m_samples) / m_frequency);
}

// Channels and frequency that are not positive become 1 and 44100. The sample count is taken as
// given, so kUnknownLength is allowed.
std::shared_ptr<AudioClip> AudioClip::create(std::string name, int64_t samples, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->m_name = std::move(name);
    c->m_samples = samples;
    c->m_channels = channels > 0 ? channels : 1;
    c->m_frequency = frequency > 0 ? frequency : 44100;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file, std::string name) {
    std::ifstream f(file, std::ios::binary);
    if (!f) return nullptr;
    Header h;
    bool ok = file.extension() == ".ogg" ? readOgg(f, h) : readWav(f, h);
    if (!ok) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->m_name = name.empty() ? file.stem().string() : std::move(name);
    c->m_file = file;
    c->m_frequency = h.frequency;
    c->m_channels = h.channels;
    c->m_samples = h.samples;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    // An entry that holds null also ends the search: the path then loads as null even when a file
    // exists.
    if (auto it = overrides().find(path); it != overrides().end()) return it->second;
    auto file = Resources::resolve(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    size_t slash = path.find_last_of('/');
    // Each call makes a new clip, so two loads of one file give different pointers. "sfx/door" is
    // named "door".
    return loadFile(*file, slash == std::string::npos ? path : path.substr(slash + 1));
}

void AudioClip::addClip(const std::string& path, std::shared_ptr<AudioClip> clip) {
    overrides()[path] = std::move(clip);
}
void AudioClip::clearOverrides() { overrides().clear(); }
WM_HARNESS_RESET(AudioClipOverrides, [] { AudioClip::clearOverrides(); });

}  // namespace engine
