/*
 * Keeps the map's characters and ground items reachable in two ways: by id through ordered maps,
 * and by tile through a wrapping square of buckets, each heading one doubly linked chain per node
 * type. Adding a known id moves its node to the front of the new tile's chain, and deleting takes
 * the node out of both before it is freed. Clear empties both indexes first and frees the nodes
 * afterwards. Each bucket also carries a value and 32 flag bits for its tiles.
 */
#include "world/MapArray.h"

#include <cstring>
#include <new>

#include "core/FixedPool.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/FeedbackReport.h"
#include "platform/Time.h"
#include "social/KeboVorel.h"

namespace {

// Built on first use and shared by all registries, which is why a registry may release its blocks
// only when no node is in use anywhere.
CFixedPool& GoodPool() {
  static CFixedPool pool(sizeof(CSimpleGoodNode), 64, 32, "CSimpleGoodNode");
  return pool;
}

// The first failed unlink of a character in the run is reported; later ones are not.
void ReportUnlinkFailure() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  char text[128];
  std::snprintf(text, sizeof(text), "%s(%d):MapArray错误!", ".\\MapArray", 272);
  SendFeedbackReport(text);
}

int Remainder30(int value) {
  const int remainder = value % CMapArray::kBucketSide;
  // The % operator keeps the sign of a negative value, which would index before the array. With a
  // side of 30, -1 becomes 29 and 31 becomes 1.
  return remainder < 0 ? remainder + CMapArray::kBucketSide : remainder;
}

void ReportDisappearance(const CSimpleCharacter* node) {
  if (node->GetKind() != kNodePlayer) return;
  g_KeboVorel.KEBO_someOneDisappear(node->GetName().c_str());
}

// Unlinks a node from its chain: with a previous node it is cut out; as a first node it
// leaves the bucket of its tile, or of any bucket that holds it first.
template <typename Node>
bool Unlink(CMapArray::Bucket* buckets, Node* node, Node* CMapArray::Bucket::*first, int tileX, int tileY) {
  // Having a previous node is what tells an inner node from a first one, so the links must be
  // right before this runs. Both links are null after a successful unlink.
  if (node->m_pPrev != nullptr) {
    node->m_pPrev->m_pNext = node->m_pNext;
    if (node->m_pNext != nullptr) node->m_pNext->m_pPrev = node->m_pPrev;
    node->m_pNext = node->m_pPrev = nullptr;
    return true;
  }
  CMapArray::Bucket* home = &buckets[CMapArray::BucketIndex(tileX, tileY)];
  if (home->*first != node) {
    // The node's tile fields can differ from the tile it was linked under, so the search goes on
    // through all buckets. False means the node heads no chain, and nothing has been changed.
    home = nullptr;
    for (int i = 0; i < CMapArray::kBucketCount && home == nullptr; ++i)
      if (buckets[i].*first == node) home = &buckets[i];
    if (home == nullptr) return false;
  }
  home->*first = node->m_pNext;
  if (node->m_pNext != nullptr) node->m_pNext->m_pPrev = nullptr;
  node->m_pNext = nullptr;
  return true;
}

template <typename Node>
void LinkFirst(Node*& first, Node* node) {
  // Overwrites both links, so the node must already be out of any other chain; otherwise its old
  // neighbours would still point to it.
  node->m_pPrev = nullptr;
  node->m_pNext = first;
  if (first != nullptr) first->m_pPrev = node;
  first = node;
}

}  // namespace

// Needs g_pClientData to be set; callers that may run without it use FindMapArray and test for
// null.
CMapArray& GetMapArray() { return g_pClientData->m_mapArray; }

CMapArray* FindMapArray() { return g_pClientData != nullptr ? &g_pClientData->m_mapArray : nullptr; }

// Ground items.

CSimpleGoodNode* CSimpleGoodNode::New() {
  TRACE_SCOPE("CSimpleGoodNode::New");
  void* memory = GoodPool().Alloc();
  return memory != nullptr ? new (memory) CSimpleGoodNode() : nullptr;
}

void CSimpleGoodNode::Delete(CSimpleGoodNode* node) {
  TRACE_SCOPE("CSimpleGoodNode::Delete");
  if (node == nullptr) return;
  // The node was built by placement new in pool memory, so its destructor is called by hand before
  // the block goes back.
  node->~CSimpleGoodNode();
  GoodPool().Free(node);
}

void CSimpleGoodNode::FreeAll() { GoodPool().FreeAll(); }

CSimpleGoodNode::CSimpleGoodNode() : m_nPhase(Rand() % 100) {}

CSimpleGoodNode::~CSimpleGoodNode() { FreeTargetChain(m_action.hitChain); }

void CSimpleGoodNode::SetId(DWORD id) {
  m_dwId = id;
  // Id 0 marks the node as empty and wipes its name and kind too.
  if (id != 0) return;
  m_szName[0] = 0;
  m_dwKind = 0;
}

const char* CSimpleGoodNode::SetName(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t length = std::strlen(text);
  // A name that does not fit with its terminator is stored as empty, not cut short. The result
  // points past the terminator of the source either way, so packed strings can be read in turn:
  // after "abc" it is text + 4.
  if (length < kNameBytes)
    std::memcpy(m_szName, text, length + 1);
  else
    m_szName[0] = 0;
  return text + length + 1;
}

void CSimpleGoodNode::SetDrawOffset(int x, int y) {
  m_action.extra[0] = x;
  m_action.extra[1] = y;
}

// The registry.

CMapArray::CMapArray() { std::memset(m_buckets, 0, sizeof(m_buckets)); }

CMapArray::~CMapArray() {
  TRACE_SCOPE("CMapArray::~CMapArray");
  Clear();
}

// Tiles a whole side apart share a bucket. With a side of 30, (31, 2) and (1, 2) both give 32, so
// a chain can hold nodes of different tiles and its readers must check the node's own tile.
int CMapArray::BucketIndex(int x, int y) { return Remainder30(x) * kBucketSide + Remainder30(y); }

bool CMapArray::UnlinkCharacter(CSimpleCharacter* node) {
  if (Unlink(m_buckets, node, &Bucket::firstCharacter, node->m_nTileX, node->m_nTileY)) return true;
  ReportUnlinkFailure();
  return false;
}

bool CMapArray::UnlinkGood(CSimpleGoodNode* node) {
  return Unlink(m_buckets, node, &Bucket::firstGood, node->m_nTileX, node->m_nTileY);
}

// Finds or creates the node of an id and puts it first in the chain of the tile's bucket. The
// node's tile fields are not written here. With mustExist set, an unknown id gives null instead of
// a new node.
CSimpleCharacter* CMapArray::AddCharacter(int x, int y, DWORD id, int mustExist) {
  TRACE_SCOPE("CMapArray::AddCharacter");
  Bucket& bucket = m_buckets[BucketIndex(x, y)];
  CSimpleCharacter* node = GetCharacter(id);
  if (node == nullptr) {
    if (mustExist != 0) return nullptr;
    node = NewSimpleCharacter();
    if (node == nullptr) return nullptr;
    node->SetId(id);
    // Set only on creation, so moving between tiles keeps the first arrival time.
    node->m_dwArrivalTick = GetTickCount();
    m_characters[id] = node;
  } else {
    if (bucket.firstCharacter == node && node->m_pPrev == nullptr) return node;
    // Linking a node that could not be unlinked would corrupt two chains, so the call gives up;
    // the id stays registered.
    if (!UnlinkCharacter(node)) return nullptr;
  }
  LinkFirst(bucket.firstCharacter, node);
  return node;
}

CSimpleGoodNode* CMapArray::AddGood(int x, int y, DWORD id, int mustExist) {
  TRACE_SCOPE("CMapArray::AddGood");
  Bucket& bucket = m_buckets[BucketIndex(x, y)];
  CSimpleGoodNode* node = GetGood(id);
  if (node == nullptr) {
    if (mustExist != 0) return nullptr;
    node = CSimpleGoodNode::New();
    if (node == nullptr) return nullptr;
    node->SetId(id);
    m_goods[id] = node;
  } else {
    if (bucket.firstGood == node && node->m_pPrev == nullptr) return node;
    if (!UnlinkGood(node)) return nullptr;
  }
  LinkFirst(bucket.firstGood, node);
  return node;
}

int CMapArray::DeleteCharacter(DWORD id) {
  TRACE_SCOPE("CMapArray::DeleteCharacter");
  auto found = m_characters.find(id);
  // When the unlink fails the node stays registered and alive, because a chain might still lead to
  // it.
  if (found == m_characters.end() || !UnlinkCharacter(found->second)) return 0;
  CSimpleCharacter* node = found->second;
  // The id goes before the node is freed, so a lookup during the freeing cannot return it. The
  // report reads the name and therefore comes before the free.
  m_characters.erase(found);
  ReportDisappearance(node);
  FreeSimpleCharacter(node);
  return 1;
}

int CMapArray::DeleteGood(DWORD id) {
  TRACE_SCOPE("CMapArray::DeleteGood");
  auto found = m_goods.find(id);
  if (found == m_goods.end() || !UnlinkGood(found->second)) return 0;
  CSimpleGoodNode::Delete(found->second);
  m_goods.erase(found);
  return 1;
}

CSimpleCharacter* CMapArray::GetCharacter(DWORD id) const {
  auto found = m_characters.find(id);
  return found != m_characters.end() ? found->second : nullptr;
}

CSimpleGoodNode* CMapArray::GetGood(DWORD id) const {
  auto found = m_goods.find(id);
  return found != m_goods.end() ? found->second : nullptr;
}

CSimpleCharacter* CMapArray::FindCharacterByName(const char* name, int kind) const {
  TRACE_SCOPE("CMapArray::FindCharacterByName");
  if (name == nullptr || name[0] == 0) return nullptr;
  // Walks the whole registry in ascending id order, so of several characters with the same name
  // and kind the lowest id is returned.
  for (const auto& [id, node] : m_characters) {
    if (node->GetKind() == kind && node->GetName() == name) return node;
  }
  return nullptr;
}

void CMapArray::SetBucketValue(int x, int y, DWORD value) {
  // Negative tiles are turned away here, although BucketIndex would wrap them onto a valid bucket
  // and change the value of other tiles.
  if (x < 0 || y < 0) return;
  m_buckets[BucketIndex(x, y)].value = value;
}

DWORD CMapArray::GetBucketValue(int x, int y) const {
  return x < 0 || y < 0 ? 0 : m_buckets[BucketIndex(x, y)].value;
}

void CMapArray::SetBucketFlag(int x, int y, int bit, bool on) {
  if (x < 0 || y < 0 || bit < 0 || bit > 31) return;
  DWORD& flags = m_buckets[BucketIndex(x, y)].flags;
  if (on)
    flags |= 1u << bit;
  else
    flags &= ~(1u << bit);
}

bool CMapArray::TestBucketFlag(int x, int y, int bit) const {
  if (x < 0 || y < 0 || bit < 0 || bit > 31) return false;
  return (m_buckets[BucketIndex(x, y)].flags >> bit) & 1;
}

void CMapArray::Clear() {
  TRACE_SCOPE("CMapArray::Clear");
  // Players are reported while their nodes still exist, since the report needs their names.
  for (const auto& [id, node] : m_characters) ReportDisappearance(node);
  // Each node gives back its queued actions, hit chains, texture layers and magic case before
  // the pool blocks go; the registry is empty by then, so the hit chains they apply reach no
  // node that is being freed.
  std::map<DWORD, CSimpleCharacter*> characters;
  std::map<DWORD, CSimpleGoodNode*> goods;
  characters.swap(m_characters);
  goods.swap(m_goods);
  std::memset(m_buckets, 0, sizeof(m_buckets));
  for (const auto& [id, node] : characters) FreeSimpleCharacter(node);
  for (const auto& [id, node] : goods) CSimpleGoodNode::Delete(node);
  // The blocks go back to the heap once no node of any registry is in use.
  if (GetSimpleCharacterPool().GetUsedCount() == 0) GetSimpleCharacterPool().FreeAll();
  // Another registry may still hold ground items from the same pool, and its nodes would lose
  // their memory if the blocks went now.
  if (GoodPool().GetUsedCount() == 0) CSimpleGoodNode::FreeAll();
}
