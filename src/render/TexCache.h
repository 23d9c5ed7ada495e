// A texture pool: textures by key in a hash table, four recency lists by priority, a memory
// budget kept by evicting the textures unused for longest (weighted by priority), and the
// pool's block allocator that keeps the tile data of its textures in 4 MB blocks so that the
// space of evicted textures can be compacted.
//
// Threads: the UI thread looks keys up, evicts and compacts; the loader thread loads. Loads
// run under the texture lock (see TexManage.h). The pool's lists and table have a short lock
// of their own, taken after the texture lock and never held across a load, so that a lookup
// never waits for file access. Eviction and compaction happen only while no load runs: on the
// UI thread during its own synchronous load, or when the loader, over budget, asks for them
// and waits without holding the texture lock.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "render/TexPackRecord.h"

class ITexture;

enum TexNodeState : BYTE {
  TEXNODE_QUEUED = 1,
  TEXNODE_LOADED = 2,
  TEXNODE_FAILED = 3,
};

struct TexCacheNode {
  ITexture* texture = nullptr;
  DWORD key = 0;
  TexCacheNode* next = nullptr;  // towards the tail of the priority list
  TexCacheNode* prev = nullptr;
  TexCacheNode* hashNext = nullptr;
  TexCacheNode* hashPrev = nullptr;
  TexCacheNode* allNext = nullptr;
  TexCacheNode* allPrev = nullptr;
  std::atomic<BYTE> state{TEXNODE_QUEUED};
  BYTE priority = 0;
  ULONGLONG stamp = 0;
  bool inAllList = false;
};

constexpr int kTexPriorities = 4;
constexpr int kTexBlocks = 64;
constexpr size_t kTexBlockSize = 0x400000;
constexpr DWORD kDefaultTexBudget = 29360128;

// The pool allocator handed to texture loads: serves the pool that last pointed it at itself.
void* NewFunc(size_t size);

class CTexCache {
 public:
  CTexCache();
  ~CTexCache();
  CTexCache(const CTexCache&) = delete;
  CTexCache& operator=(const CTexCache&) = delete;

  // UI thread: serves a pending wash request, then finds the key's node; a loaded node becomes
  // the most recently used of its list.
  TexCacheNode* FindNode(DWORD key);
  // UI thread: the key's node, or a new queued node of priority 2; `created` tells which.
  TexCacheNode* FindOrQueue(DWORD key, bool& created);
  // Loads the key (under the texture lock, which `textureLock` holds); answers the texture or
  // null. `synchronous` marks a load on the UI thread, which evicts at once when over budget;
  // the loader thread instead asks the UI thread and waits with the texture lock released,
  // giving up when `keepRunning` turns false.
  ITexture* GetTex(DWORD key, BYTE priority, std::unique_lock<std::mutex>& textureLock, bool synchronous,
                   const std::atomic<bool>& keepRunning);

  void SetMaxTexMemory(DWORD bytes);
  void InitHashTable(size_t count);
  void ClearAll();
  void WashTex();
  void ReflashMemory();
  std::string GetMemoryState();

  DWORD GetBudget() const { return budget_; }
  DWORD GetWashTarget() const { return washTarget_; }
  DWORD GetMemSize() const { return bytes_.load(); }
  bool UsesAllocator() const { return useAllocator_; }
  bool IsWashRequested() const { return washRequest_.load(); }
  // The block table, for the allocator and for tests: block 1 to GetBlockCount() exist.
  int GetBlockCount() const { return blockCount_; }
  const BYTE* GetBlockMemory(int block) const { return blocks_[block].memory; }
  size_t GetBlockFree(int block) const { return blocks_[block].free; }

 private:
  friend void* NewFunc(size_t size);

  struct Block {
    BYTE* memory = nullptr;
    size_t size = 0;
    size_t free = 0;
  };

  TexCacheNode* FindLocked(DWORD key);
  TexCacheNode* CreateTexNode(DWORD key, BYTE priority);
  void AddTexCache(TexCacheNode* node);
  void DeleteTexCache(TexCacheNode* node);
  void LinkPriorityHead(TexCacheNode* node);
  void UnlinkPriority(TexCacheNode* node);
  void* Allocate(size_t size);
  void PointAllocatorHere();

  std::recursive_mutex mutex_;  // lists, table, counters
  std::vector<TexCacheNode*> table_;
  DWORD budget_ = kDefaultTexBudget;
  std::atomic<DWORD> bytes_{0};
  DWORD washTarget_ = 9786709;
  bool recency_ = true;
  TexCacheNode* heads_[kTexPriorities] = {};
  TexCacheNode* tails_[kTexPriorities] = {};
  static constexpr ULONGLONG kWeights[kTexPriorities] = {100, 40, 20, 10};
  ULONGLONG useCounter_ = 1;
  std::atomic<bool> washRequest_{false};
  Block blocks_[kTexBlocks];
  int blockCount_ = 0;
  int currentBlock_ = 0;
  TexCacheNode* allHead_ = nullptr;
  TexCacheNode* allTail_ = nullptr;
  bool useAllocator_ = true;
};
