// The pet beauty contest's vote list: the entries the server sends (each a 44-byte record,
// possibly followed by bytes this client skips), the four group lists, and the window that
// shows the entries ten a page with the player's own ones blinking.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TagClass.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;

#pragma pack(push, 1)
struct PetRunWire {
  std::uint32_t id;
  char owner[16];
  char pet[16];
  WORD received;  // "得票"
  WORD cast;      // "投票"
  BYTE group;     // the low two bits
  BYTE reserved[3];
};
#pragma pack(pop)
static_assert(sizeof(PetRunWire) == 44, "a contest entry is 44 bytes");

class CPetRunRecord : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CPetRunRecord);

 public:
  static constexpr DWORD kOwn = 1;

  // Copies at most 44 bytes of the source (the rest zero), ends both names and marks the
  // player's own entries; answers the source advanced by the length.
  const BYTE* AssignData(const BYTE* source, std::size_t length);
  const PetRunWire& Wire() const { return m_wire; }
  int Group() const { return m_wire.group & 3; }
  bool IsOwn() const { return (m_flags & kOwn) != 0; }

 private:
  PetRunWire m_wire{};
  DWORD m_flags = 0;
};

class CPetRunMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CPetRunMgr);

 public:
  static constexpr int kAllList = 4;
  static constexpr std::size_t kRecordBytes = sizeof(PetRunWire);

  // Replaces the list by the records of the data, one every recordSize bytes; a record size
  // below 44 refuses the data (the list stays) and only whole records are read.
  bool AssignRecords(const BYTE* data, std::size_t recordSize, std::size_t length);
  // Copies one record over every held record of its id.
  void UpdateRecord(const BYTE* data, std::size_t length);
  int GetCount(int list) const;
  // A record of list 4 by index; the group lists answer none.
  const CPetRunRecord* GetRecord(int list, int index) const;
  void Clear();

 private:
  std::vector<CPetRunRecord> m_records;
  std::array<std::vector<int>, 4> m_groups;
};

extern CPetRunMgr g_PetRunMgr;

class CPetRunWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPetRunWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 880;
  static constexpr int kRowsPerPage = 10;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  void Draw() override;

  void Update();
  // The row under a window-relative point, on the 16-pixel pitch the rows are drawn at.
  static int RowAtPoint(int x, int y);
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetSelected() const { return m_nSelected; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }

 private:
  int m_nList = CPetRunMgr::kAllList;
  int m_nPageCount = 0;
  int m_nPage = 0;
  int m_nSelected = -1;
  int m_nCount = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
};
