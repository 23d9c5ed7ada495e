// The pet service windows' base: it follows the released pet every frame (which of the two
// pet slots holds it and its id), owns an optional OK button, and sends the service request
// with a body its subclass writes into the shared 1024-byte pet request buffer. The factory
// picks a window by pet skill; InitPetData keeps what a service reply brings for its window.
#pragma once

#include <cstddef>

#include "ui/Edit.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CInputEdit;

// Writes a request body into the shared pet request buffer, refusing what would not fit.
class PetSkillBodyWriter {
 public:
  PetSkillBodyWriter();
  bool Put(const void* data, std::size_t length);
  bool PutDword(DWORD value) { return Put(&value, sizeof value); }
  // Rewrites four bytes already written at an offset.
  void PatchDword(std::size_t offset, DWORD value);
  std::size_t Size() const { return m_nSize; }
  std::size_t Room() const;

 private:
  std::size_t m_nSize = 0;
};

class CPetMiscWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS_ABSTRACT(CPetMiscWndQ);

 public:
  static constexpr int kCmd = 796;
  static constexpr int kServiceRequest = 5;
  // The skins of the stall and parcel lists, the advertisement and the training (apart from the
  // quit page's 30).
  static constexpr int kListSkin = 28;
  static constexpr int kAdSkin = 29;
  static constexpr int kTrainSkin = 450;

  CPetMiscWndQ();
  ~CPetMiscWndQ() override;

  // The window of a service code (a bit among bits 5-29 names skill bit + 1, else the code is
  // the skill); null for a skill without a window.
  static CPetMiscWndQ* CreatePetMiscWnd(int code, int value);
  static int SkillOfCode(int code);
  // A pet trade reply (skill 4) fills the NPC goods list with its whole 156-byte records.
  static void InitPetData(int skill, const BYTE* body, std::size_t length);
  // The service window made or focused last, null when it is gone.
  static CPetMiscWndQ* GetCurrent() { return s_pCurrent; }

  bool SetFocus() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;

  virtual void OnInputUpdata(CInputEdit*) {}
  // Writes the request body; its length (0: nothing to send).
  virtual std::size_t OnOk() { return 0; }

  void SetOKButton(int x, int y, int skin);
  void SendSkill();
  // Follows the released pet of the two pet slots (see Draw).
  void TrackPet();

  DWORD GetPetId() const { return m_dwPetId; }
  int GetPetSlot() const { return m_nPetSlot; }
  int GetSkill() const { return m_nSkill; }
  int GetOpenValue() const { return m_nOpenValue; }
  CCtrlButtonS* GetOkButton() const { return m_pOkButton; }

 protected:
  DWORD m_dwPetId = 0;
  int m_nPetSlot = -1;
  int m_nSkill = 0;
  CCtrlButtonS* m_pOkButton = nullptr;
  BYTE m_bCloseOnOk = 1;
  int m_nOpenValue = 0;

 private:
  static CPetMiscWndQ* s_pCurrent;
};

// A number field of at most 7 digits; other characters are ignored. Losing the focus tells
// the service window.
class CInputEdit : public CCtrlEdit {
  DECLARE_TAGCLASS(CInputEdit);

 public:
  static constexpr int kMaxDigits = 7;
  CInputEdit();
  void InsertChar(BYTE byte) override;
  void InsertStr(const char* text) override;
  void OnKillFocus() override;
};

// The own character record's pet load and limit (16-bit at 184 and 186), and "%3.2f%%" of
// their ratio or "----" without a limit.
std::string PetLoadText(int load);
// The colour of that text: the warning colour once the pet carries more than its limit.
DWORD PetLoadColour(int load);
int PetLoadNow();
int PetLoadLimit();
