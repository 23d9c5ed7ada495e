#include "platform/Library.h"

#include <cstdlib>

#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/System.h"

namespace {

std::mutex libraryMutex;
std::map<void*, int> loadedModules;  // dlopen handle -> LoadLibraryA calls not yet freed

bool IsRegularFile(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "Sonex.dll" -> "libSonex.so"; a name without ".dll" keeps its whole name as the stem.
std::string HostLibraryName(const std::string& gbkName) {
  std::string stem = gbkName;
  if (stem.size() > 4 && ::strcasecmp(stem.c_str() + stem.size() - 4, ".dll") == 0) stem.resize(stem.size() - 4);
  return "lib" + stem + ".so";
}

// The GBK folders (ending in a separator) a library name is looked for in.
std::vector<std::string> SearchFolders(const std::string& gbkFolder) {
  if (!gbkFolder.empty()) return {gbkFolder};
  std::vector<std::string> folders;
  char exe[4096];
  const DWORD length = GetModuleFileNameA(nullptr, exe, sizeof(exe));
  if (length > 0 && length < sizeof(exe)) {
    const std::string path(exe, length);
    folders.push_back(path.substr(0, platform::FileNameOffset(path)));
  }
  folders.push_back("./");
  return folders;
}

// The decorated-name forms "_Name@N" and "_Name" map to "Name".
std::string PlainName(const std::string& name) {
  std::string plain = name;
  const size_t at = plain.rfind('@');
  if (at != std::string::npos && at + 1 < plain.size() &&
      plain.find_first_not_of("0123456789", at + 1) == std::string::npos) {
    plain.resize(at);
  }
  if (!plain.empty() && plain.front() == '_') plain.erase(0, 1);
  return plain;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr || *fileName == '\0') {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const std::string name(fileName);
  const size_t nameStart = platform::FileNameOffset(name);
  const std::string libraryName = HostLibraryName(name.substr(nameStart));
  for (const std::string& folder : SearchFolders(name.substr(0, nameStart))) {
    std::string hostPath = platform::ResolvePath(folder + libraryName);
    if (!IsRegularFile(hostPath)) continue;
    // An absolute path: never a library-path search, and the loader, which knows loaded
    // libraries by the name they were opened with, cannot mistake one folder's library
    // for another's of the same relative name.
    char* absolute = ::realpath(hostPath.c_str(), nullptr);
    if (absolute == nullptr) continue;
    void* handle = ::dlopen(absolute, RTLD_NOW | RTLD_LOCAL);
    std::free(absolute);
    if (handle == nullptr) continue;
    std::lock_guard lock(libraryMutex);
    ++loadedModules[handle];
    return reinterpret_cast<HMODULE>(handle);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // Names below 0x10000 are ordinals, which shared objects do not have.
  if (procName == nullptr || reinterpret_cast<std::uintptr_t>(procName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard lock(libraryMutex);
  void* handle = reinterpret_cast<void*>(module);
  if (loadedModules.count(handle) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = ::dlsym(handle, procName);
  if (symbol == nullptr) {
    const std::string plain = PlainName(procName);
    if (plain != procName && !plain.empty()) symbol = ::dlsym(handle, plain.c_str());
  }
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard lock(libraryMutex);
  void* handle = reinterpret_cast<void*>(module);
  const auto it = loadedModules.find(handle);
  if (it == loadedModules.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--it->second == 0) loadedModules.erase(it);
  ::dlclose(handle);
  return TRUE;
}
