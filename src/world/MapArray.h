// The actor and ground-item registry of the current map: every other character and every
// ground item, found by id through ordered maps and by tile through 900 buckets (one per
// pair x mod 30, y mod 30). Nodes come from the "CSimpleCharacterNode" and "CSimpleGoodNode"
// pools; the registry is emptied on every map change. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/Types.h"
#include "world/ActionQueue.h"
#include "world/SimpleCharacter.h"

// The number of king steps between two tiles.
inline int Chebyshev(int ax, int ay, int bx, int by) { return std::max(std::abs(ax - bx), std::abs(ay - by)); }

class CSimpleGoodNode {
 public:
  static constexpr int kNameBytes = 32;

  // Pool allocation and construction; null when the pool gives nothing.
  static CSimpleGoodNode* New();
  static void Delete(CSimpleGoodNode* node);
  // Returns every block of the pool at once.
  static void FreeAll();

  CSimpleGoodNode();
  ~CSimpleGoodNode();

  void SetId(DWORD id);
  // Copies a text of at most 31 bytes, else stores an empty name; answers the position after
  // the text's terminator.
  const char* SetName(const char* text);
  void SetColour(DWORD argb) { m_dwColour = argb; }
  void SetKind(DWORD kind) { m_dwKind = kind; }
  void SetDrawOffset(int x, int y);

  DWORD m_dwId = 0;
  DWORD m_dwKind = 0;
  int32_t m_nTileX = 0;
  int32_t m_nTileY = 0;
  char m_szName[kNameBytes] = {};
  DWORD m_dwColour = 0xff800080;
  int32_t m_nPhase = 0;
  DWORD m_dwSpare = 0;
  SActionState m_action{};
  CSimpleGoodNode* m_pNext = nullptr;
  CSimpleGoodNode* m_pPrev = nullptr;
};

class CMapArray {
 public:
  static constexpr int kBucketSide = 30;
  static constexpr int kBucketCount = kBucketSide * kBucketSide;

  struct Bucket {
    CSimpleGoodNode* firstGood;
    CSimpleCharacter* firstCharacter;
    DWORD flags;
    DWORD value;
  };

  CMapArray();
  ~CMapArray();
  CMapArray(const CMapArray&) = delete;
  CMapArray& operator=(const CMapArray&) = delete;

  CSimpleCharacter* AddCharacter(int x, int y, DWORD id, int mustExist);
  CSimpleGoodNode* AddGood(int x, int y, DWORD id, int mustExist);
  int DeleteCharacter(DWORD id);
  int DeleteGood(DWORD id);
  CSimpleCharacter* GetCharacter(DWORD id) const;
  CSimpleGoodNode* GetGood(DWORD id) const;
  CSimpleCharacter* FindCharacterByName(const char* name, int kind) const;
  void SetBucketValue(int x, int y, DWORD value);
  DWORD GetBucketValue(int x, int y) const;
  void SetBucketFlag(int x, int y, int bit, bool on);
  bool TestBucketFlag(int x, int y, int bit) const;
  void Clear();

  const Bucket& GetBucket(int x, int y) const { return m_buckets[BucketIndex(x, y)]; }
  const std::map<DWORD, CSimpleCharacter*>& GetCharacters() const { return m_characters; }
  const std::map<DWORD, CSimpleGoodNode*>& GetGoods() const { return m_goods; }

  static int BucketIndex(int x, int y);

 private:
  bool UnlinkCharacter(CSimpleCharacter* node);
  bool UnlinkGood(CSimpleGoodNode* node);

  Bucket m_buckets[kBucketCount];
  std::map<DWORD, CSimpleCharacter*> m_characters;
  std::map<DWORD, CSimpleGoodNode*> m_goods;
};

// The registry of the client data block; Find gives null while the block does not exist.
CMapArray& GetMapArray();
CMapArray* FindMapArray();
