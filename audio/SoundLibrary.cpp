/*
 * Turns a group and number, or a checked name, into a path below the data folder, and loads each
 * path at most once. The library owns the samples and frees them when it is destroyed; callers get
 * plain pointers that stay valid until then.
 */
#include "SoundLibrary.h"

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/TextHelpers.h"

namespace {

void Report(const std::string& relative, const char* why) { std::fprintf(stderr, "sonex: %s: %s\n", relative.c_str(), why); }

}  // namespace

SoundLibrary::SoundLibrary(const std::string& basePath) : dataFolder_(basePath + "data/") {}

SoundLibrary::~SoundLibrary() {
  for (auto& [relative, chunk] : loaded_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
}

Mix_Chunk* SoundLibrary::Numbered(int group, int number) {
  return Load("sound/" + std::to_string(group) + "/" + std::to_string(number) + ".wav", kLargestSound);
}

Mix_Chunk* SoundLibrary::SoundFile(const char* file) { return Named("sound/", file, "", kLargestSound); }

Mix_Chunk* SoundLibrary::MapMusic(const char* mapName) { return Named("music/", mapName, ".wav", kLargestMusic); }

Mix_Chunk* SoundLibrary::MusicFile(const char* file) { return Named("music/", file, "", kLargestMusic); }

Mix_Chunk* SoundLibrary::Named(const char* folder, const char* name, const char* suffix, std::size_t limit) {
  // Names come from the caller and become part of a path, so they are checked before the folder
  // and suffix are joined on.
  if (!IsSafeFileNamePart(name, kLongestName)) return nullptr;
  return Load(folder + std::string(name) + suffix, limit);
}

Mix_Chunk* SoundLibrary::Load(const std::string& relative, std::size_t limit) {
  const auto known = loaded_.find(relative);
  if (known != loaded_.end()) return known->second;
  // The entry is made, as null, before the file is opened. The early returns below leave it null,
  // so a later request finds it and neither opens the file nor reports it again.
  Mix_Chunk*& chunk = loaded_[relative];
  SDL_RWops* file = SDL_RWFromFile((dataFolder_ + relative).c_str(), "rb");
  if (file == nullptr) {
    Report(relative, "no such file");
    return nullptr;
  }
  const Sint64 size = SDL_RWsize(file);
  if (size < 0 || static_cast<std::size_t>(size) > limit) {
    SDL_RWclose(file);
    Report(relative, "larger than a sound may be");
    return nullptr;
  }
  // The 1 hands the file to the mixer, which closes it whether or not the load succeeds.
  chunk = Mix_LoadWAV_RW(file, 1);
  if (chunk == nullptr) Report(relative, Mix_GetError());
  return chunk;
}
