// The texture manager: textures by pool, package and number (or key), loaded on the loader
// thread from a request ring, or at once on the calling thread when asked. A texture that is
// not loaded yet is absent in this frame and asked for again in the next; the frame never waits
// for a background load.
//
// Locks: the texture lock serialises loads; inside it a load takes the resource lock of the
// resource reader. No thread waits for the UI thread while it holds the texture lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Types.h"
#include "render/TexCache.h"

class ITexture;

constexpr int kTexPoolCount = 2;
constexpr int kTexLoadRingSize = 8192;
constexpr DWORD kTexBiasMask = 0x3FFFFFFF;

struct TexLoadRequest {
  DWORD biasedKey = 0;
  BYTE priority = 0;
  BYTE pool = 0;
};

class CTexManage {
 public:
  CTexManage();
  ~CTexManage();
  CTexManage(const CTexManage&) = delete;
  CTexManage& operator=(const CTexManage&) = delete;

  ITexture* GetTex(int pool, int package, int number, DWORD bias, int priority);
  ITexture* GetTex2(int pool, DWORD key, DWORD bias, int priority);
  ITexture* GetTexImm(int pool, int package, int number, int priority);
  ITexture* GetTexImm2(int pool, DWORD key, int priority);
  // The state of the key's node (TexNodeState), 0 when the key has none; loads nothing.
  int FindTex(int pool, DWORD key);
  void SetMaxTexMemory(DWORD bytes);
  DWORD GetPoolMemSize(int pool);
  void GetTexCacheMemoryState(std::string& out);

  CTexCache& GetPool(int pool) { return pools_[pool]; }
  DWORD GetMaxTexMemory() const { return total_; }
  // Requests waiting in the ring (for tests and the overlay).
  int GetPendingRequests() const;
  // Whether the loader has served every request made so far: it has none waiting and none in
  // hand (tests wait for it before they compare pixels).
  bool IsLoaderIdle() const { return GetPendingRequests() == 0 && !loaderBusy_.load(); }
  // The load requests made so far: a frame that leaves the count as it was drew every picture
  // it asked for that could be loaded.
  unsigned GetRequestCount() const { return requestCount_.load(); }

 private:
  void TexLoaderThread();
  // Wakes the loader for a request put on the ring or for the end.
  void WakeLoader();
  bool ValidPool(int pool) const { return pool >= 0 && pool < kTexPoolCount; }

  CTexCache pools_[kTexPoolCount];
  DWORD total_ = kDefaultTexBudget;

  TexLoadRequest ring_[kTexLoadRingSize];
  std::atomic<int> writeIndex_{0};  // advanced by the UI thread only
  std::atomic<int> readIndex_{0};   // advanced by the loader thread only
  std::atomic<unsigned> requestCount_{0};  // advanced by the UI thread only
  // Set by the loader before it takes requests off the ring, cleared once it has served them.
  std::atomic<bool> loaderBusy_{false};
  std::mutex textureLock_;
  std::atomic<bool> run_{true};
  // Set while the loader thread runs: its end is waited for without a join that could keep a
  // box it raised from being shown.
  std::atomic<bool> running_{false};
  // An idle loader sleeps here until a request or the end comes.
  std::mutex wakeLock_;
  std::condition_variable wake_;
  std::thread loader_;
};

// The one texture manager of the process; null while absent.
extern CTexManage* g_pTexManage;

// The pictures of the packages that controls and overlays draw: pool 0, priority 2.
constexpr int kPicturePool = 0;
constexpr int kPicturePriority = 2;
// A picture through the loader: null until it has loaded, and without a texture manager.
ITexture* GetPicture(int package, int number, DWORD bias = 0);
// A picture loaded at once on the calling thread: null without a texture manager.
ITexture* GetPictureNow(int package, int number);
// Whether a picture asked for through the loader is still on its way (neither loaded nor found
// missing).
bool PictureOnItsWay(int package, int number);
