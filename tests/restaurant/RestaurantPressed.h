// The restaurant's windows pressed as a player uses them: the game stage with the kit's
// installation, the questions opened as the player sees them, and the own restaurant's window,
// its pages and its employees made ready the way the player reaches them.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "RestaurantRig.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmployee.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantWnd.h"
#include "ui/AutoTip.h"
#include "ui/ChoiceEdit.h"
#include "ui/MsgBoxS.h"

namespace restaurant_rig {

class RestaurantPressed : public RestaurantStageRig {
 protected:
  RestaurantPressed() { openBoxes_ = true; }  // the questions open as the player sees them

  static CRestaurant& Own() { return g_RestaurantData.GetRestaurant(true); }
  // The own or the visited restaurant's window, as the reply that enters it opens it.
  CRestaurantWnd* OpenRestaurant(bool own) {
    g_RestaurantData.m_bOwn = own ? 1 : 0;
    root_->Msg(CRestaurantWnd::kId, 1, 0);
    root_->Msg(CRestaurantWnd::kId, 100, 0);
    FrameWithPicturesLoaded();
    return Find<CRestaurantWnd>();
  }
  CRestaurantWnd* OpenOwnRestaurant() { return OpenRestaurant(true); }
  // The one open message box, which must ask a text starting so, answered by pointer.
  void AnswerTheBox(std::string_view starts, bool ok) {
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string asked = boxes[0]->GetRequest().strText;
    EXPECT_TRUE(asked.starts_with(starts)) << "the box asks something else";
    ClickOn(ok ? boxes[0]->m_pOkButton : boxes[0]->m_pCancelButton);
    Frame();
    EXPECT_TRUE(std::ranges::none_of(g_MsgBoxMgr.GetOpenBoxes(),
                                     [&](const CCtrlMsgBoxS* box) { return box->GetRequest().strText == asked; }))
        << "the box stays open";
  }
  // An employee of the own restaurant named Bob, with unspent CP and trainings left.
  static void HireBob(DWORD id, DWORD unspent, WORD trainingsLeft) {
    constexpr std::size_t kUnspentAt = 36 + 4 * 5, kTrainingsLeftAt = 62;
    std::string wire(CRestaurantEmployee::kWireSize, '\0');
    std::memcpy(&wire[0], &id, sizeof id);
    wire.replace(4, 3, "Bob");
    std::memcpy(&wire[kUnspentAt], &unspent, sizeof unspent);
    std::memcpy(&wire[kTrainingsLeftAt], &trainingsLeft, sizeof trainingsLeft);
    Own().m_employees[id].ReadFrom(wire.data(), wire.size());
  }
  // The wire record of an employee: its id, name, position (1 chef, 2 waiter), current stamina,
  // 40 points in each attribute (体力 40: at most 8000 stamina), the dishes it knows and a
  // limit of five dishes.
  static std::string EmployeeRecord(DWORD id, const char* name, BYTE position, DWORD stamina = 100,
                                    std::initializer_list<WORD> dishes = {}) {
    std::string wire(CRestaurantEmployee::kWireSize, '\0');
    std::memcpy(&wire[0], &id, sizeof id);
    wire.replace(CRestaurantEmployee::kNameAt, std::strlen(name), name);
    wire[CRestaurantEmployee::kLevelAt] = 5;
    std::memcpy(&wire[CRestaurantEmployee::kStaminaAt], &stamina, sizeof stamina);
    wire[CRestaurantEmployee::kDishLimitAt] = 5;
    for (std::size_t i = 0; i < 5; ++i) wire[CRestaurantEmployee::kAttrAt + 4 * i] = 40;
    std::size_t at = CRestaurantEmployee::kRecipeAt;
    for (WORD dish : dishes) {
      std::memcpy(&wire[at], &dish, sizeof dish);
      at += sizeof dish;
    }
    wire[CRestaurantEmployee::kPositionAt] = static_cast<char>(position);
    wire[CRestaurantEmployee::kTalentAt] = 30;
    return wire;
  }
  static void Hire(DWORD id, const char* name, BYTE position, DWORD stamina = 100,
                   std::initializer_list<WORD> dishes = {}) {
    const std::string wire = EmployeeRecord(id, name, position, stamina, dishes);
    Own().m_employees[id].ReadFrom(wire.data(), wire.size());
  }
  // One item of a reply body: 16-bit type, 16-bit length, the bytes.
  static std::string TlvItem(WORD type, const std::string& bytes) {
    const WORD length = static_cast<WORD>(bytes.size());
    std::string item(reinterpret_cast<const char*>(&type), sizeof type);
    item.append(reinterpret_cast<const char*>(&length), sizeof length);
    return item + bytes;
  }
  // The tip the restaurant state showed last, or empty.
  static std::string LastTip() {
    const auto& tips = g_AutoTip.GetTips();
    return tips.empty() || tips.back().lines.empty() ? std::string() : tips.back().lines.front().text;
  }
  // The open drop-down's texts, and a click on one of its rows.
  static std::vector<std::string> ChoiceTexts() {
    std::vector<std::string> texts;
    for (const CEditPoper::Choice& choice : CEditPoper::GetChoices()) texts.push_back(choice.text);
    return texts;
  }
  void PickChoice(int row) {
    CEditPoper* list = CEditPoper::s_pInstance;
    ASSERT_TRUE(list != nullptr && list->m_bShow == 1) << "no list is open";
    ClickAt(list->m_nScreenX + 10, list->m_nScreenY + row * CEditPoper::kRowHeight + 3);
    Frame();
  }
  // The page of a class that one of the own restaurant's page buttons opens, or null.
  template <typename Page>
  Page* OpenOwnPage(int pageButton) {
    CRestaurantWnd* window = OpenOwnRestaurant();
    if (window == nullptr) return nullptr;
    ClickOn(window->GetPageButton(pageButton));
    FrameWithPicturesLoaded();
    return dynamic_cast<Page*>(window->GetPage());
  }
  CRestaurantEmployeeManage* OpenStaffPage() {
    constexpr int kStaffButton = 2;
    return OpenOwnPage<CRestaurantEmployeeManage>(kStaffButton);
  }
  std::size_t RequestsOf(WORD sub) const {
    std::size_t count = 0;
    for (const Sent& sent : SentOf(886)) count += sent.header.at6 == sub ? 1 : 0;
    return count;
  }
};

}  // namespace restaurant_rig
