/*
 * Hands out textures from two memory pools without holding up the frame. A first request creates a
 * node in the pool and puts an entry on the ring; the loader thread moves waiting entries into an
 * ordered map and loads them one at a time under the texture lock, while later calls just look at
 * the node's state. The immediate calls take the same lock and load on the calling thread instead.
 * The ring works without a lock of its own because the caller moves just the write index and the
 * loader just the read index.
 */
#include "render/TexManage.h"

#include <map>
#include <utility>

#include "core/Trace.h"
#include "platform/BoxHandOver.h"
#include "platform/Time.h"
#include "render/Texture.h"

CTexManage* g_pTexManage = nullptr;

namespace {

// Package in the high 16 bits, number in the low 16: package 3, number 5 gives 0x00030005. The
// loader masks keys with kTexBiasMask, so a package must stay below 0x4000 to come through whole.
DWORD MakeKey(int package, int number) {
  return (static_cast<DWORD>(package) << 16) | (static_cast<DWORD>(number) & 0xFFFF);
}

}  // namespace

CTexManage::CTexManage() {
  TRACE_SCOPE("CTexManage::CTexManage");
  SetMaxTexMemory(kDefaultTexBudget);
  for (CTexCache& pool : pools_) pool.InitHashTable(8196);
  // Started last, because the thread uses the pools and their hash tables at once.
  loader_ = std::thread([this] { TexLoaderThread(); });
}

CTexManage::~CTexManage() {
  TRACE_SCOPE("CTexManage::~CTexManage");
  // The loader finishes the load in hand (a wait for eviction gives up at once) and ends; it
  // is never cut off while it may hold the texture lock. A box it raises meanwhile is shown.
  run_ = false;
  WakeLoader();
  platform::BoxHandOver().ServeUntil([this] { return !running_.load(); });
  if (loader_.joinable()) loader_.join();
}

ITexture* GetPicture(int package, int number, DWORD bias) {
  return g_pTexManage != nullptr ? g_pTexManage->GetTex(kPicturePool, package, number, bias, kPicturePriority) : nullptr;
}

ITexture* GetPictureNow(int package, int number) {
  return g_pTexManage != nullptr ? g_pTexManage->GetTexImm(kPicturePool, package, number, kPicturePriority) : nullptr;
}

// Looks up the plain key: the bias only orders requests on the ring and is not part of the node's
// key.
bool PictureOnItsWay(int package, int number) {
  return g_pTexManage != nullptr && g_pTexManage->FindTex(kPicturePool, MakeKey(package, number)) == TEXNODE_QUEUED;
}

ITexture* CTexManage::GetTex(int pool, int package, int number, DWORD bias, int priority) {
  TRACE_SCOPE("CTexManage::GetTex");
  return GetTex2(pool, MakeKey(package, number), bias, priority);
}

ITexture* CTexManage::GetTex2(int pool, DWORD key, DWORD bias, int priority) {
  TRACE_SCOPE("CTexManage::GetTex2");
  if (!ValidPool(pool)) return nullptr;
  bool created = false;
  TexCacheNode* node = pools_[pool].FindOrQueue(key, created);
  // Only the call that created the node goes on to queue a load, so asking again every frame costs
  // one lookup.
  if (!created) return node->state.load() == TEXNODE_LOADED ? node->texture : nullptr;
  const int write = writeIndex_.load();
  const int next = (write + 1) % kTexLoadRingSize;
  // One slot stays empty so that a full ring differs from an empty one; 8191 requests fit. Boxes
  // are served during the wait, since a loader held up by one would not free a slot.
  while (next == readIndex_.load()) {
    platform::ServeHandedOverBoxes();
    Sleep(3);
  }
  // The slot is filled before the index moves; the other way round the loader could read an
  // unfinished entry. A bias must be a multiple of 0x40000000, which the mask takes off again:
  // 0x40030005 sorts after every unbiased key and loads 0x00030005.
  ring_[write] = {key + bias, static_cast<BYTE>(priority), static_cast<BYTE>(pool)};
  writeIndex_.store(next);
  requestCount_.fetch_add(1);
  WakeLoader();
  return nullptr;
}

void CTexManage::WakeLoader() {
  // Taken between the change and the signal, so that a loader about to sleep sees the change.
  { const std::lock_guard lock(wakeLock_); }
  wake_.notify_one();
}

ITexture* CTexManage::GetTexImm(int pool, int package, int number, int priority) {
  TRACE_SCOPE("CTexManage::GetTexImm");
  return GetTexImm2(pool, MakeKey(package, number), priority);
}

ITexture* CTexManage::GetTexImm2(int pool, DWORD key, int priority) {
  TRACE_SCOPE("CTexManage::GetTexImm2");
  if (!ValidPool(pool)) return nullptr;
  // A node that is still queued gives null here too; the immediate call does not overtake the
  // loader.
  if (TexCacheNode* node = pools_[pool].FindNode(key)) {
    return node->state.load() == TEXNODE_LOADED ? node->texture : nullptr;
  }
  platform::LockServingBoxes(textureLock_);
  // The mutex is already held at this point; adopting it gives GetTex the same kind of lock the
  // loader passes and releases it on return.
  std::unique_lock lock(textureLock_, std::adopt_lock);
  const std::atomic<bool> keepRunning{true};
  ITexture* texture = pools_[pool].GetTex(key, static_cast<BYTE>(priority), lock, true, keepRunning);
  return texture;
}

int CTexManage::FindTex(int pool, DWORD key) {
  TRACE_SCOPE("CTexManage::FindTex");
  if (!ValidPool(pool)) return 0;
  TexCacheNode* node = pools_[pool].FindNode(key);
  return node ? node->state.load() : 0;
}

// Dividing first keeps the product within 32 bits, at the price of dropping a remainder below 100:
// 1099 bytes give 750 and 250.
void CTexManage::SetMaxTexMemory(DWORD bytes) {
  TRACE_SCOPE("CTexManage::SetMaxTexMemory");
  total_ = bytes;
  pools_[0].SetMaxTexMemory(bytes / 100 * 75);
  pools_[1].SetMaxTexMemory(bytes / 100 * 25);
}

DWORD CTexManage::GetPoolMemSize(int pool) { return ValidPool(pool) ? pools_[pool].GetMemSize() : 0; }

void CTexManage::GetTexCacheMemoryState(std::string& out) {
  TRACE_SCOPE("CTexManage::GetTexCacheMemoryState");
  for (int pool = 0; pool < kTexPoolCount; ++pool) {
    out += "pool" + std::to_string(pool) + ":";
    out += pools_[pool].GetMemoryState();
  }
}

int CTexManage::GetPendingRequests() const {
  // Adding the ring size keeps the difference positive after the write index has wrapped: write 3
  // and read 8190 give 5.
  return (writeIndex_.load() - readIndex_.load() + kTexLoadRingSize) % kTexLoadRingSize;
}

void CTexManage::TexLoaderThread() {
  TRACE_SCOPE("TexLoaderThread");
  // Requests waiting together are served in ascending order of biased key; a repeated key
  // counts once.
  std::map<DWORD, std::pair<BYTE, BYTE>> waiting;
  running_.store(true);
  while (run_.load()) {
    int read = readIndex_.load();
    // Raised before the read index moves, or IsLoaderIdle could see an empty ring while the
    // requests taken from it are still unserved.
    if (read != writeIndex_.load()) loaderBusy_.store(true);
    while (read != writeIndex_.load()) {
      const TexLoadRequest& request = ring_[read];
      waiting[request.biasedKey] = {request.priority, request.pool};
      read = (read + 1) % kTexLoadRingSize;
      readIndex_.store(read);
    }
    if (waiting.empty()) {
      loaderBusy_.store(false);
      std::unique_lock lock(wakeLock_);
      wake_.wait(lock, [&] { return !run_.load() || readIndex_.load() != writeIndex_.load(); });
      continue;
    }
    // One load a round: the ring is emptied again before the next, so a new request with a lower
    // key goes ahead of those already waiting.
    const auto [biasedKey, target] = *waiting.begin();
    waiting.erase(waiting.begin());
    ITexture* texture;
    {
      std::unique_lock lock(textureLock_);
      texture = pools_[target.second].GetTex(biasedKey & kTexBiasMask, target.first, lock, false, run_);
    }
    if (!texture) Sleep(2);
  }
  running_.store(false);
}
