/*
 * Keeps textures by key within a memory budget. FindOrQueue makes a queued node, GetTex later
 * loads it and marks it loaded or failed, and a FindNode hit moves a loaded node to the head of
 * its priority list, so the tails hold what was unused for longest. A load that starts over budget
 * first has WashTex evict from those tails, after which ReflashMemory packs the remaining tile
 * data if the block allocator is on. The texture lock covers whole loads, while mutex_ guards the
 * lists and is free during the load itself.
 */
#include "render/TexCache.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "render/TextureD3Df.h"

namespace {

constexpr size_t kDefaultBuckets = 8196;
constexpr BYTE kQueuedPriority = 2;

// The pool NewFunc serves; each pool points it at itself before it loads or compacts. Loads
// and compactions never run at the same time (see TexCache.h).
std::atomic<CTexCache*> g_allocatorPool{nullptr};

// Textures are made and deleted the way the renderer's texture factory does it.
ITexture* NewPoolTexture() {
  ITexture* texture = new (std::nothrow) CTextureD3Df;
  if (!texture) FatalError(nullptr, kFatalOutOfMemory);
  return texture;
}

}  // namespace

void* NewFunc(size_t size) {
  TRACE_SCOPE("NewFunc");
  CTexCache* pool = g_allocatorPool.load();
  return pool ? pool->Allocate(size) : nullptr;
}

// Serves from the end of a block's used part and looks only from the current block onwards. With
// 100 bytes left in block 1, a request for 200 moves on to block 2, and those 100 stay unused
// until ReflashMemory starts again at block 1. Block 0 is never used, so 63 blocks are the limit;
// needing another one throws.
void* CTexCache::Allocate(size_t size) {
  if (size > kTexBlockSize) return nullptr;
  for (int block = std::max(currentBlock_, 1); block <= blockCount_; ++block) {
    Block& b = blocks_[block];
    if (b.free >= size) {
      currentBlock_ = block;
      BYTE* memory = b.memory + b.size - b.free;
      b.free -= size;
      return memory;
    }
  }
  if (blockCount_ >= kTexBlocks - 1) throw std::runtime_error("error");
  Block& fresh = blocks_[++blockCount_];
  fresh.memory = new (std::nothrow) BYTE[kTexBlockSize];
  if (!fresh.memory) FatalError(nullptr, kFatalOutOfMemory);
  fresh.size = kTexBlockSize;
  fresh.free = kTexBlockSize - size;
  currentBlock_ = blockCount_;
  return fresh.memory;
}

void CTexCache::PointAllocatorHere() { g_allocatorPool.store(this); }

CTexCache::CTexCache() {
  TRACE_SCOPE("CTexCache::CTexCache");
  char control[16] = {};
  // Only the exact text "yes" turns the block allocator on; otherwise textures load with a null
  // allocator and ReflashMemory does nothing.
  GetGameConfigString(GameKey::TexMemoryControl, control, sizeof control, "yes");
  useAllocator_ = std::strcmp(control, "yes") == 0;
}

CTexCache::~CTexCache() {
  TRACE_SCOPE("CTexCache::~CTexCache");
  ClearAll();
  for (int block = 1; block <= blockCount_; ++block) delete[] blocks_[block].memory;
  // This comes after ClearAll, whose compaction can point the global at this pool again.
  if (g_allocatorPool.load() == this) g_allocatorPool.store(nullptr);
}

void CTexCache::SetMaxTexMemory(DWORD bytes) {
  TRACE_SCOPE("CTexCache::SetMaxTexMemory");
  std::lock_guard lock(mutex_);
  budget_ = bytes;
  // A budget of 64 MB makes a wash aim at freeing 16 MB, one of 96 MB at 32 MB.
  washTarget_ = bytes <= 0x4000000 ? bytes / 4 : bytes / 3;
}

void CTexCache::InitHashTable(size_t count) {
  TRACE_SCOPE("CTexCache::InitHashTable");
  ClearAll();
  std::lock_guard lock(mutex_);
  table_.assign(count ? count : kDefaultBuckets, nullptr);
}

void CTexCache::LinkPriorityHead(TexCacheNode* node) {
  const BYTE p = node->priority;
  node->prev = nullptr;
  node->next = heads_[p];
  if (heads_[p]) heads_[p]->prev = node;
  heads_[p] = node;
  if (!tails_[p]) tails_[p] = node;
}

void CTexCache::UnlinkPriority(TexCacheNode* node) {
  const BYTE p = node->priority;
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (heads_[p] == node) heads_[p] = node->next;
  if (tails_[p] == node) tails_[p] = node->prev;
  node->next = node->prev = nullptr;
}

TexCacheNode* CTexCache::FindLocked(DWORD key) {
  if (table_.empty()) return nullptr;
  for (TexCacheNode* node = table_[key % table_.size()]; node; node = node->hashNext) {
    if (node->key == key) return node;
  }
  return nullptr;
}

TexCacheNode* CTexCache::CreateTexNode(DWORD key, BYTE priority) {
  TRACE_SCOPE("CTexCache::CreateTexNode");
  auto* node = new (std::nothrow) TexCacheNode;
  if (!node) FatalError(nullptr, kFatalOutOfMemory);
  node->key = key;
  node->priority = static_cast<BYTE>(priority < kTexPriorities ? priority : kTexPriorities - 1);
  LinkPriorityHead(node);
  if (table_.empty()) table_.assign(kDefaultBuckets, nullptr);
  TexCacheNode*& bucket = table_[key % table_.size()];
  node->hashNext = bucket;
  if (bucket) bucket->hashPrev = node;
  bucket = node;
  return node;
}

// Appends at the tail, so the all-list keeps the order in which loads finished; ReflashMemory
// depends on that order. The caller holds mutex_.
void CTexCache::AddTexCache(TexCacheNode* node) {
  TRACE_SCOPE("CTexCache::AddTexCache");
  if (!node->inAllList) {
    node->allPrev = allTail_;
    node->allNext = nullptr;
    if (allTail_) allTail_->allNext = node;
    allTail_ = node;
    if (!allHead_) allHead_ = node;
    node->inAllList = true;
  }
  if (node->texture) bytes_ += node->texture->GetMemSize();
}

// Takes the node out of its lists and the table and frees it with its texture, so callers must
// read its neighbours first. Block space is not returned here; only ReflashMemory recovers it.
void CTexCache::DeleteTexCache(TexCacheNode* node) {
  TRACE_SCOPE("CTexCache::DeleteTexCache");
  UnlinkPriority(node);
  if (node->hashPrev) {
    node->hashPrev->hashNext = node->hashNext;
  } else if (!table_.empty() && table_[node->key % table_.size()] == node) {
    table_[node->key % table_.size()] = node->hashNext;
  }
  if (node->hashNext) node->hashNext->hashPrev = node->hashPrev;
  if (node->inAllList) {
    if (node->allPrev) node->allPrev->allNext = node->allNext;
    if (node->allNext) node->allNext->allPrev = node->allPrev;
    if (allHead_ == node) allHead_ = node->allNext;
    if (allTail_ == node) allTail_ = node->allPrev;
  }
  if (node->texture) {
    bytes_ -= std::min<DWORD>(bytes_.load(), node->texture->GetMemSize());
    delete node->texture;
  }
  delete node;
}

TexCacheNode* CTexCache::FindNode(DWORD key) {
  TRACE_SCOPE("CTexCache::FindNode");
  if (washRequest_.load()) {
    try {
      WashTex();
    } catch (...) {
      // Cleared after a failed wash too, since the loader waits for this flag to drop.
      washRequest_ = false;
      return nullptr;
    }
    washRequest_ = false;
  }
  std::lock_guard lock(mutex_);
  TexCacheNode* node = FindLocked(key);
  if (node && recency_ && node->state.load() == TEXNODE_LOADED) {
    UnlinkPriority(node);
    LinkPriorityHead(node);
    node->stamp = useCounter_++;
  }
  return node;
}

TexCacheNode* CTexCache::FindOrQueue(DWORD key, bool& created) {
  TRACE_SCOPE("CTexCache::FindOrQueue");
  TexCacheNode* node = FindNode(key);
  std::lock_guard lock(mutex_);
  created = false;
  // FindNode also answers null when its wash threw, so the key is looked up again before a second
  // node for it could be made.
  if (!node) node = FindLocked(key);
  if (!node) {
    node = CreateTexNode(key, kQueuedPriority);
    created = true;
  }
  return node;
}

ITexture* CTexCache::GetTex(DWORD key, BYTE priority, std::unique_lock<std::mutex>& textureLock, bool synchronous,
                            const std::atomic<bool>& keepRunning) {
  TRACE_SCOPE("CTexCache::GetTex");
  {
    std::lock_guard lock(mutex_);
    if (TexCacheNode* node = FindLocked(key)) {
      const BYTE state = node->state.load();
      if (state == TEXNODE_LOADED || state == TEXNODE_FAILED) return node->texture;
    }
  }
  if (bytes_.load() > budget_) {
    if (synchronous) {
      WashTex();
    } else {
      // Only the UI thread evicts. Wait for it without the texture lock, so that a synchronous
      // load on the UI thread can never wait for this thread.
      washRequest_ = true;
      textureLock.unlock();
      while (washRequest_.load() && keepRunning.load()) Sleep(1);
      textureLock.lock();
      if (!keepRunning.load()) return nullptr;
    }
  }
  TexCacheNode* node;
  {
    std::lock_guard lock(mutex_);
    // The wash may have deleted nodes, and the key may have been queued meanwhile, so nothing from
    // the first lookup is reused.
    node = FindLocked(key);
    if (node && node->state.load() != TEXNODE_QUEUED) return node->texture;
    if (!node) node = CreateTexNode(key, priority);
    node->stamp = useCounter_++;
  }
  ITexture* texture = NewPoolTexture();
  if (useAllocator_) PointAllocatorHere();
  // mutex_ is free during the load, yet `node` stays valid through a wash: it is still queued, and
  // WashTex passes queued nodes by.
  const bool loaded = texture->LoadTex(key, useAllocator_ ? NewFunc : nullptr) != 0;
  std::lock_guard lock(mutex_);
  node->texture = texture;
  AddTexCache(node);
  if (!loaded) {
    delete node->texture;
    node->texture = nullptr;
  }
  // The state is written last: a reader that sees "loaded" sees a finished texture.
  node->state.store(loaded ? TEXNODE_LOADED : TEXNODE_FAILED);
  return node->texture;
}

// Must not run during a load, because it also frees queued nodes, one of which GetTex would still
// point to. It walks the priority lists since a node joins the all-list only after its load.
void CTexCache::ClearAll() {
  TRACE_SCOPE("CTexCache::ClearAll");
  {
    std::lock_guard lock(mutex_);
    for (int p = 0; p < kTexPriorities; ++p) {
      for (TexCacheNode* node = heads_[p]; node;) {
        TexCacheNode* next = node->next;
        delete node->texture;
        delete node;
        node = next;
      }
      heads_[p] = tails_[p] = nullptr;
    }
    std::fill(table_.begin(), table_.end(), nullptr);
    allHead_ = allTail_ = nullptr;
    bytes_ = 0;
    useCounter_ = 1;
  }
  ReflashMemory();
}

// Evicts the candidate with the highest score until washTarget_ bytes are freed or no candidate is
// left; list 0 is exempt. A score of 0 means not yet scored, so the first round only fills in
// scores and evicts no loaded texture.
void CTexCache::WashTex() {
  TRACE_SCOPE("CTexCache::WashTex");
  std::lock_guard lock(mutex_);
  if (bytes_.load() <= budget_) return;
  TexCacheNode* candidate[kTexPriorities] = {nullptr, tails_[1], tails_[2], tails_[3]};
  ULONGLONG score[kTexPriorities] = {};
  ULONGLONG freed = 0;
  const auto anyCandidate = [&] { return candidate[1] || candidate[2] || candidate[3]; };
  while (freed < washTarget_ && anyCandidate()) {
    int chosen = 3;
    for (int p = 3; p >= 1; --p) {
      if (score[p] > score[chosen]) chosen = p;
    }
    if (score[chosen] != 0) {
      TexCacheNode* victim = candidate[chosen];
      freed += victim->texture ? victim->texture->GetMemSize() : 0;
      candidate[chosen] = victim->prev;
      DeleteTexCache(victim);
      score[chosen] = 0;
    }
    for (int p = 1; p < kTexPriorities; ++p) {
      if (score[p] != 0) continue;
      TexCacheNode* node = candidate[p];
      while (node) {
        const BYTE state = node->state.load();
        if (state == TEXNODE_LOADED) break;
        TexCacheNode* prev = node->prev;
        if (state == TEXNODE_FAILED) DeleteTexCache(node);  // its key may be loaded again later
        node = prev;
      }
      candidate[p] = node;
      // An age of 100 scores 401, 201 and 101 in lists 1, 2 and 3, so at equal age list 1 goes
      // first. The added 1 keeps a real score apart from the 0 that means unscored.
      if (node) score[p] = (useCounter_ - node->stamp) * kWeights[p] / 10 + 1;
    }
  }
  ReflashMemory();
}

void CTexCache::ReflashMemory() {
  TRACE_SCOPE("CTexCache::ReflashMemory");
  if (!useAllocator_) return;
  std::lock_guard lock(mutex_);
  // Rewinds the blocks without erasing them: live tile data still lies in the space now marked
  // free, so nothing else may allocate until the loop below ends.
  for (int block = 1; block <= blockCount_; ++block) blocks_[block].free = blocks_[block].size;
  currentBlock_ = 0;
  PointAllocatorHere();
  // The all-list is in allocation order, so every copy lands at or before its source.
  for (TexCacheNode* node = allHead_; node; node = node->allNext) {
    if (node->texture) node->texture->ReflashTexMem(NewFunc);
  }
}

// F is the room from the current block onwards as a share of the reserved blocks, W the room left
// behind it as a share of the bytes in use. With 1 MB free in block 1, 2 MB free in the current
// block 2 and 5 MB in use, F is 25% and W is 20%.
std::string CTexCache::GetMemoryState() {
  TRACE_SCOPE("CTexCache::GetMemoryState");
  std::lock_guard lock(mutex_);
  size_t freeAhead = 0;
  size_t freeBehind = 0;
  for (int block = 1; block <= blockCount_; ++block) {
    (block >= currentBlock_ ? freeAhead : freeBehind) += blocks_[block].free;
  }
  const double mega = 1 << 20;
  // Setting the lowest bit avoids a division by zero while there are no blocks.
  const double reserved = static_cast<double>((static_cast<size_t>(blockCount_) * kTexBlockSize) | 1);
  const double inUse = std::max<double>(1, bytes_.load());
  char text[128];
  std::snprintf(text, sizeof text, "%.3fM/%.1fM(T:%dM,F:%.2f%%,W:%.2f%%)  ", bytes_.load() / mega, budget_ / mega,
                blockCount_ * 4, freeAhead / reserved * 100, freeBehind / inUse * 100);
  return text;
}
