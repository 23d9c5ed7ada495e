// Where the engine finds its sounds and music, and their loading into playable samples. Every
// file lies below the data folder of the installation ("<base path>data/"):
//
//   sound/<group>/<number>.wav   a sound by number: interface sounds are group 1, item sounds
//                                group 7, a figure's or an effect's sound its kind (2 player,
//                                3 monster, 4 pet, 6 effect, 8 weapon, 10 hurt), and the
//                                sounds played by number alone group 0
//   sound/<file>                 a sound file played once by its name
//   music/<map name>.wav         the music of a map
//   music/<file>                 music named by its file (the override of a map's music)
//
// Names and files are used as they stand and must pass the file-name check (one component:
// no separator, no "..", no control byte). A file larger than the limit of its kind, or one
// that is not a sound the mixer reads, is refused; every file that cannot be had is reported
// once on the error output and then stays silent.
#pragma once

#include <cstddef>
#include <map>
#include <string>

struct Mix_Chunk;

class SoundLibrary {
 public:
  static constexpr std::size_t kLargestSound = std::size_t{4} << 20;
  static constexpr std::size_t kLargestMusic = std::size_t{16} << 20;
  // The longest name or file taken, in bytes.
  static constexpr std::size_t kLongestName = 256;

  explicit SoundLibrary(const std::string& basePath);
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // Each answers the loaded sample, or null when there is none to play.
  Mix_Chunk* Numbered(int group, int number);
  Mix_Chunk* SoundFile(const char* file);
  Mix_Chunk* MapMusic(const char* mapName);
  Mix_Chunk* MusicFile(const char* file);

 private:
  Mix_Chunk* Named(const char* folder, const char* name, const char* suffix, std::size_t limit);
  Mix_Chunk* Load(const std::string& relative, std::size_t limit);

  std::string dataFolder_;
  // Every file asked for so far, by its path below the data folder; null for those refused.
  std::map<std::string, Mix_Chunk*> loaded_;
};
