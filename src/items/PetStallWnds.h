// What the server reports about a pet that is not the player's own: another player's pet
// (figure, name, level, attributes and skills) and pet stalls: another pet's stall with the
// player's basket below it, the own pet's stall and a confirmation view of up to four goods.
#pragma once

#include <string>

#include "items/IconGrid.h"
#include "items/PetMiscWndQ.h"
#include "items/PetServiceWnds.h"
#include "items/PetSkillPanel.h"

class CCtrlButtonS;

class COtherPetWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(COtherPetWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~COtherPetWndQ() override;
  static constexpr int kCmd = 783;
  void OnCreate() override;
  void Update();
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;
  int GetMode() const { return m_nMode; }
  CPetSkillPanel& Skills() { return m_skills; }

  static int s_nFrameCounter;

 private:
  CPetSkillPanel m_skills;
  CCtrlButtonS* m_pToggle = nullptr;
  int m_nMode = 0;
  int m_nFrame = 0;
};

// The stall views of modes 2 (the own pet's stall) and 3 (a confirmation of up to four goods).
class COtherPetSaleWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(COtherPetSaleWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 784;
  COtherPetSaleWndQ(int mode = 2, DWORD petId = 0);
  ~COtherPetSaleWndQ() override;
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t pair);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;
  int GetPack() const { return m_nMode == 3 ? 20 : 19; }
  CIconGrid& Grid() { return m_grid; }
  bool Answered() const { return m_bAnswered; }

 private:
  void Answer(int code);

  int m_nMode;
  DWORD m_dwObjectId;
  std::string m_strTitle;
  bool m_bAnswered = false;
  CIconGrid m_grid;
};

// Another pet's stall on top, the player's basket (pack 13) below, and the buy button.
class COPetSaleWndS : public CPetTradeWndQ {
  DECLARE_TAGCLASS(COPetSaleWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 784;
  static constexpr int kCmdSplitToMouse = 3075;
  explicit COPetSaleWndS(DWORD petId = 0);
  ~COPetSaleWndS() override;
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t petId);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  std::size_t OnOk() override;
  void OnClickCloseButton() override;
  // The basket's price, as the buying checks read it.
  DWORD GetTotal() const { return m_dwTotal; }
  WORD GetSellerWord() const { return m_wSellerWord; }
  const std::string& GetSeller() const { return m_strSeller; }

 private:
  DWORD m_dwObjectId;
  std::string m_strSeller;
  WORD m_wSellerWord = 0;
  DWORD m_dwTotal = 0;
};

// The last pet-skill reply's body as the handler keeps it ({u32 length, bytes, 0}).
std::string LastPetSkillBody();
