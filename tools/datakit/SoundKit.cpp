#include "SoundKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include <vorbis/vorbisenc.h>

#include "GameTables.h"
#include "KitBytes.h"

namespace datakit {

namespace {

constexpr std::size_t kWaveHeader = 44;

// One sound: a tone that slides from one pitch to another under a quick attack and an
// exponential decay, with a share of noise (0 pure tone, 1 pure noise).
struct Voice {
  double fromHz;
  double toHz;
  double seconds;
  double level;  // peak, 0-1 of full scale
  double decay;  // per second
  double noise;
};

std::vector<std::int16_t> Synthesise(const Voice& voice, std::uint32_t seed) {
  const int frames = static_cast<int>(voice.seconds * kSoundRate);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  double phase = 0.0;
  std::uint32_t random = seed;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double hz = voice.fromHz + (voice.toHz - voice.fromHz) * t / voice.seconds;
    phase += 2.0 * std::numbers::pi * hz / kSoundRate;
    random = random * 1664525u + 1013904223u;
    const double noise = static_cast<double>(random >> 8) / (1u << 23) - 1.0;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (voice.seconds - t) / 0.004);
    const double envelope = attack * release * std::exp(-voice.decay * t);
    const double value = (1.0 - voice.noise) * std::sin(phase) + voice.noise * noise;
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(32767.0 * voice.level * envelope * value));
  }
  return samples;
}

// A looping track: notes of a pentatonic tune from a base pitch, each a soft tone with a
// quiet octave that fades out before the next, so that the loop has no seam.
std::vector<std::int16_t> Track(double baseHz, const std::vector<int>& tune, double noteSeconds) {
  static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  std::vector<std::int16_t> samples;
  const int frames = static_cast<int>(noteSeconds * kSoundRate);
  for (int step : tune) {
    const double hz = baseHz * std::pow(2.0, kScale[step] / 12.0);
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kSoundRate;
      const double envelope = std::sin(std::numbers::pi * i / frames);
      const double value = std::sin(2.0 * std::numbers::pi * hz * t) + 0.15 * std::sin(4.0 * std::numbers::pi * hz * t);
      samples.push_back(static_cast<std::int16_t>(std::lround(32767.0 * 0.4 * envelope * value)));
    }
  }
  return samples;
}

bool WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  const std::string file = WaveFile(samples);
  return WriteKitFile(path, file.data(), file.size());
}

bool WriteVorbis(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  const std::string file = VorbisFile(samples);
  return !file.empty() && WriteKitFile(path, file.data(), file.size());
}

struct KitSound {
  int group;
  int number;
  Voice voice;
};

// A family of numbered sounds alike but for their pitch, a semitone apart.
void AddFamily(std::vector<KitSound>& sounds, int group, int first, int count, const Voice& voice) {
  for (int i = 0; i < count; ++i) {
    Voice v = voice;
    const double shift = std::pow(2.0, i / 12.0);
    v.fromHz *= shift;
    v.toHz *= shift;
    sounds.push_back({group, first + i, v});
  }
}

std::vector<KitSound> KitSounds() {
  std::vector<KitSound> sounds = {
      // The interface: a selection chime, a falling close blip, the button click, a tick, a
      // rising switch blip.
      {1, 2, {1320, 1760, 0.12, 0.5, 25, 0.0}},
      {1, 4, {1400, 700, 0.08, 0.5, 30, 0.0}},
      {1, 5, {2000, 1800, 0.05, 0.5, 60, 0.05}},
      {1, 8, {3000, 3000, 0.02, 0.4, 120, 0.2}},
      {1, 9, {800, 1600, 0.07, 0.5, 30, 0.0}},
      // The Slime: appearance, attack, hurt and death; the hit that goes with every hurt.
      {3, 700, {300, 450, 0.25, 0.45, 8, 0.3}},
      {3, 701, {260, 180, 0.18, 0.5, 14, 0.3}},
      {3, 702, {420, 300, 0.16, 0.5, 16, 0.25}},
      {3, 703, {300, 90, 0.45, 0.5, 5, 0.3}},
      {10, 64, {180, 120, 0.1, 0.6, 35, 0.6}},
  };
  // The player figures: walking and running steps, blows without a weapon, the two sexes'
  // cries when hurt, and the swings of the three sample skills.
  AddFamily(sounds, 2, 4, 4, {140, 90, 0.07, 0.35, 45, 0.8});
  AddFamily(sounds, 2, 8, 4, {170, 110, 0.06, 0.4, 50, 0.8});
  AddFamily(sounds, 2, 12, 4, {220, 110, 0.1, 0.55, 30, 0.5});
  AddFamily(sounds, 2, 16, 4, {330, 220, 0.2, 0.45, 10, 0.1});
  AddFamily(sounds, 2, 24, 4, {520, 360, 0.2, 0.45, 10, 0.1});
  for (int skill : {34, 50, 62}) sounds.push_back({6, skill, {400.0 + 10 * skill, 2400, 0.3, 0.4, 6, 0.35}});
  return sounds;
}

}  // namespace

std::string WaveFile(const std::vector<std::int16_t>& samples) {
  const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  std::string file = "RIFF";
  PutU32(file, 36 + bytes);
  file += "WAVEfmt ";
  PutU32(file, 16);
  PutU16(file, 1);  // PCM
  PutU16(file, 1);  // mono
  PutU32(file, kSoundRate);
  PutU32(file, kSoundRate * 2);
  PutU16(file, 2);
  PutU16(file, 16);
  file += "data";
  PutU32(file, bytes);
  file.append(reinterpret_cast<const char*>(samples.data()), bytes);
  return file;
}

namespace {

// The encoder's state for one stream; everything it holds is freed with it.
class VorbisEncoder {
 public:
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
    ready_ = vorbis_encode_init_vbr(&info_, 1, kSoundRate, 0.3f) == 0;
    if (!ready_) return;
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 1);  // a fixed serial keeps the kit's output the same every run
  }
  ~VorbisEncoder() {
    if (ready_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  std::string Encode(const std::vector<std::int16_t>& samples) {
    if (!ready_) return {};
    ogg_packet header;
    ogg_packet comments;
    ogg_packet books;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &books);
    for (ogg_packet* packet : {&header, &comments, &books}) ogg_stream_packetin(&stream_, packet);
    // The audio starts on a page of its own.
    Pages(ogg_stream_flush);
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
      const std::size_t count = std::min(kChunk, samples.size() - at);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      for (std::size_t i = 0; i < count; ++i) buffer[0][i] = static_cast<float>(samples[at + i]) / 32768.0f;
      vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
      Blocks();
    }
    vorbis_analysis_wrote(&dsp_, 0);
    Blocks();
    Pages(ogg_stream_flush);
    return std::move(file_);
  }

 private:
  void Blocks() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        Pages(ogg_stream_pageout);
      }
    }
  }
  void Pages(int (*take)(ogg_stream_state*, ogg_page*)) {
    ogg_page page;
    while (take(&stream_, &page) != 0) {
      file_.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
      file_.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool ready_ = false;
  std::string file_;
};

}  // namespace

std::string VorbisFile(const std::vector<std::int16_t>& samples) { return VorbisEncoder().Encode(samples); }

std::vector<std::int16_t> ReadKitWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.size() < kWaveHeader || file.compare(0, 4, "RIFF") != 0) return {};
  std::vector<std::int16_t> samples((file.size() - kWaveHeader) / sizeof(std::int16_t));
  std::memcpy(samples.data(), file.data() + kWaveHeader, samples.size() * sizeof(std::int16_t));
  return samples;
}

bool WriteSoundKit(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  std::uint32_t seed = 1;
  for (const KitSound& sound : KitSounds()) {
    const auto path = data / "sound" / std::to_string(sound.group) / (std::to_string(sound.number) + ".wav");
    if (!WriteWave(path, Synthesise(sound.voice, seed++))) return false;
  }
  // Two loops of sixteen notes, 4.8 seconds each.
  return WriteWave(data / "music" / "101.wav", Track(220.0, {0, 2, 4, 3, 2, 4, 5, 4, 3, 2, 1, 2, 0, 1, 2, 0}, 0.3)) &&
         WriteWave(data / "music" / "102.wav", Track(880.0, {5, 4, 2, 4, 6, 7, 6, 4, 2, 3, 4, 2, 1, 0, 1, 2}, 0.3)) &&
         WriteVorbis(data / "music" / "menu.ogg", Track(110.0, {0, 1, 2, 3, 2, 1, 0, 1, 3, 2, 1, 0}, 0.5));
}

}  // namespace datakit
