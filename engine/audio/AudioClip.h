#pragma once
// An audio clip: what the players need to know of a sound (sample rate,
// channels, length in samples per channel) and where its data lives. Clips
// load by resource path from ".wav" or ".ogg"; WAV headers and Ogg page
// headers are read here, decoding is the audio back end's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // -1: not known (a stream whose length could not be read).
    static constexpr int64_t kUnknownLength = -1;

    // A clip by resource path; null when no sound file exists there.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    // Reads a clip's header from a file; null when it is not a readable WAV or Ogg file.
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file, std::string name = "");
    // A clip of a given length without data (generated sounds, tests).
    static std::shared_ptr<AudioClip> create(std::string name, int64_t samples, int channels, int frequency);
    // In-memory clips that shadow files (tests, generated sounds).
    static void addClip(const std::string& path, std::shared_ptr<AudioClip> clip);
    static void clearOverrides();

    const std::string& name() const { return m_name; }
    const std::filesystem::path& file() const { return m_file; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    int64_t samples() const { return m_samples; }
    // Seconds; 0 when the length is unknown.
    float length() const;

private:
    std::string m_name;
    std::filesystem::path m_file;
    int m_frequency = 44100;
    int m_channels = 2;
    int64_t m_samples = kUnknownLength;
};

}  // namespace engine
