// The kit's sounds and music, synthesised here from tones, sweeps and noise (no recorded
// audio): the interface sounds (2 selection, 4 close, 5 button and page change, 8 scroll bar,
// 9 switch), the player figures' steps, blows and cries, the Slime's sounds, a hit and the
// sample skills' swings, a looping track for each of the two maps ("101" low and slow, "102" two
// octaves higher) and the log-in screens' music, an octave below "101". Files are 16-bit mono
// at the engine's rate, laid out by the audio engine's rule: WAV in data/sound/<group>/<number>.wav
// and data/music/<map>.wav, Ogg Vorbis in data/music/menu.ogg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

inline constexpr int kSoundRate = 22050;

// The bytes of a WAV file of the samples, 16-bit mono at the kit's rate.
std::string WaveFile(const std::vector<std::int16_t>& samples);

// The bytes of an Ogg Vorbis file of the samples, mono at the kit's rate; empty when the
// encoder refuses them.
std::string VorbisFile(const std::vector<std::int16_t>& samples);

// The samples of a WAV file as the kit writes it; empty when the file is not one.
std::vector<std::int16_t> ReadKitWave(const std::filesystem::path& path);

// Writes the sounds and the music below root. False when a file cannot be written.
bool WriteSoundKit(const std::filesystem::path& root);

}  // namespace datakit
