// The voucher exchange at an exchange NPC: players sell vouchers of a currency other than gold
// (a face value for a price in gold) and buy the vouchers others offer. The mode names the
// currency: 0 the point coupons (money type 2), 1 reputation (type 4), 2 prize coupons (type
// 8); modes 3-5 name none. The offers arrive as a text of decimal fields separated by a zero
// byte: the number of fields per record, then the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"

// One offer of the list.
class CYuanBao : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CYuanBao);

 public:
  static constexpr DWORD kSelected = 1;
  virtual void Clear();
  // Takes the record's fields: offer id, face value, price, fourth value (further ones are
  // ignored); the unit price follows.
  virtual void AssignData(const DWORD* fields, std::size_t count);
  void SetFlag(DWORD bit, bool on) { m_dwStatus = on ? (m_dwStatus | bit) : (m_dwStatus & ~bit); }
  bool TestFlag(DWORD bit) const { return (m_dwStatus & bit) != 0; }

  DWORD m_dwId = 0;
  DWORD m_dwFace = 0;
  DWORD m_dwPrice = 0;
  DWORD m_dwFourth = 0;
  DWORD m_dwUnitPrice = 0;
  DWORD m_dwStatus = 0;
};

// One face value the player may sell, with its price and the count to sell.
class CYuanBaoProtoType : public CYuanBao {
  DECLARE_TAGCLASS(CYuanBaoProtoType);

 public:
  void Clear() override;
  DWORD m_dwCount = 0;
};

class CYuanBaoMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CYuanBaoMgr);

 public:
  static constexpr int kFaceValues = 4;
  static constexpr int kLeastFields = 4;
  static constexpr char kSeparator = '\0';

  CYuanBaoMgr();
  void Clear();
  void Init() { InitProto(0); }
  // Rebuilds the four face values: 100, 250, 500 and 1000 for mode 1, else 1, 5, 10 and 30.
  void InitProto(int mode);
  // Reads an offer list; a list whose records have fewer than four fields is refused (left
  // empty). Only whole records are read; the offers are sorted by face value, price and
  // fourth value.
  void InitData(const char* text, std::size_t length);
  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }
  int GetFieldCount() const { return m_nFields; }

  // Sets the bit of one offer; for bit 0 every other offer gets the opposite (one selection).
  void SetStatus(int index, DWORD bit, bool on);
  void SetProtoPrice(int index, std::int64_t price);
  // Sets the count to sell of one face value, cut to what the balance of the mode's currency
  // allows beside the other counts (with an alert in the modes 0 to 2).
  void SetProtoNum(int index, std::int64_t count);

  int GetCount() const { return static_cast<int>(m_offers.size()); }
  CYuanBao* GetYuanBao(int index);
  CYuanBaoProtoType* GetYuanBaoProto(int index);

  // The money type of the mode's currency; gold (0) for the modes without one of their own.
  static int CurrencyOfMode(int mode);
  // The texts sent to the NPC: the ids of the selected offers; "3" and each face value's
  // value, price and count. Empty when there is nothing to send.
  std::string BuildPurchaseText() const;
  std::string BuildSaleText() const;
  // The sum of count × price over the face values.
  std::int64_t SaleTotal() const;

 private:
  int m_nMode = 0;
  int m_nFields = 0;
  std::vector<CYuanBao> m_offers;
  CYuanBaoProtoType m_protos[kFaceValues];
};

// The decimal fields of a zero-separated text, each cut to 32 bits (a longer number reads as
// 0xFFFFFFFF); a field without digits reads 0.
std::vector<DWORD> SplitNumberFields(const char* text, std::size_t length, char separator);

// The interface picture of a face value in the icon's mode (0 small, 1 large), 0 for none.
int YuanBaoPicture(int iconMode, DWORD face);

CYuanBaoMgr& GetYuanBaoMgr();
