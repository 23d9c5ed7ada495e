// The partner windows' world: the protocol fixture with the own name "Me", the partner and
// social slots installed and every request recorded; records of indexed fields are built by
// Item, and requests are read by id, header and body. The windows open on the kit's screen and
// are clicked there through the main input queue.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "social/PartnerLink.h"
#include "social/SocialServices.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"

class PartnerTest : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    // The windows open with the kit's skins on an 800 by 600 screen, as in the program.
    g_pGameData->SetCharName("Me");
    // Entering the game stage sends the connect text: the log-in data come first.
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetLoginTicket(12);
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Me");
    EnterGameStage();
    InstallSocialServices();
    InstallPartnerLink();
    RecordRequests();
  }

  // The first shown window of a class under the root (a window closed from its own handler
  // stays, hidden, until the next frame).
  template <typename Window>
  Window* Shown() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* window = dynamic_cast<Window*>(child); window != nullptr && !CCtrlLifetime::IsRetired(window)) return window;
    return nullptr;
  }
  // An item {u16 field, u16 length, data}.
  static std::string Item(WORD field, const std::string& data) {
    std::string item(4, '\0');
    const WORD length = static_cast<WORD>(data.size());
    std::memcpy(item.data(), &field, 2);
    std::memcpy(item.data() + 2, &length, 2);
    return item + data;
  }
  template <typename T>
  static std::string Value(T value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  }
  static WORD IdOf(const std::string& request) {
    WORD id = 0;
    std::memcpy(&id, request.data() + 4, 2);
    return id;
  }
  static MsgHeader HeaderOf(const std::string& request) {
    MsgHeader header{};
    std::memcpy(&header, request.data(), sizeof header);
    return header;
  }
  static std::string BodyOf(const std::string& request) { return request.substr(12); }
  // The requests of one id, taken out of the record.
  std::vector<std::string> Take(WORD id) {
    std::vector<std::string> taken;
    std::vector<std::string> kept;
    for (std::string& request : requests_) (IdOf(request) == id ? taken : kept).push_back(std::move(request));
    requests_ = std::move(kept);
    return taken;
  }
  // The item value of a field in a search body, or empty.
  static std::string ItemValue(const std::string& body, WORD field) {
    for (std::size_t at = 0; at + 4 <= body.size();) {
      WORD number = 0;
      WORD length = 0;
      std::memcpy(&number, body.data() + at, 2);
      std::memcpy(&length, body.data() + at + 2, 2);
      if (number == field) return body.substr(at + 4, length);
      at += 4 + length;
    }
    return {};
  }
  static WORD WordItem(const std::string& body, WORD field) {
    const std::string value = ItemValue(body, field);
    WORD word = 0;
    std::memcpy(&word, value.data(), std::min<std::size_t>(value.size(), 2));
    return word;
  }
  std::vector<std::string> AlertTexts() { return TakeAlertTexts(); }
  // The button standing at a place of a window.
  static const CControl* ButtonAt(const CControlContainer* window, int x, int y) {
    for (const CControl* child = window != nullptr ? window->m_pFirstChild : nullptr; child != nullptr;
         child = child->m_pNext)
      if (dynamic_cast<const CCtrlButtonS*>(child) != nullptr && child->m_nX == x && child->m_nY == y) return child;
    ADD_FAILURE() << "no button at " << x << "," << y;
    return nullptr;
  }
  void ClickIn(const CControl* window, int x, int y) { screen_->ClickIn(window, x, y); }
  void ClickOn(const CControl* control) { screen_->ClickOn(control); }
};
