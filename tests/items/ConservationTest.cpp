// Random play of the item and trade code against a small server, on the game's root window:
// the player picks, drops, splits, merges and uses goods, offers and withdraws them and gold in
// a trade, drops goods to the ground (with and without the drop alert), takes an NPC's goods
// into the buy basket and back, closes the buy list, opens the mall with a shop good on the
// mouse, splits stacks into the basket (full or not), puts goods into the compose frame and
// the client buffer and closes them with the bag full, while the client refuses moves (the
// 500 ms guard, the busy byte, the input hold) and the server refuses, answers late or not at
// all, gives goods, ends trades every way and drops the connection. After every step the goods
// the client shows (bag, equipment, safe box, offer, basket, NPC list, compose frame, buffer,
// mouse, the good in flight and the waiting list) add up, id by id and count by count, to what
// the server holds and the NPC offers; so does the gold. The server's holdings change as its
// messages arrive, in the order it sent them.
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "ItemMessages.h"
#include "items/CtrlSplitWndQ.h"
#include "items/GoodInFlight.h"
#include "items/QueryResourceSendWnd.h"
#include "mainwnd/MainWnd.h"
#include "protocol/ExchangeHelpers.h"
#include "quests/NpcTradeWnd.h"
#include "support/ItemsFixture.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

constexpr int kBag = 47;
constexpr int kEquip = 4;
constexpr int kSafeBox = 30;
constexpr int kOffer = 11;
constexpr int kBasket = 13;
constexpr int kNpcGoods = 18;
constexpr int kCompose = 21;
constexpr int kBuffer = 40;
constexpr int kFirstFreeId = 5000;

using Counts = std::map<DWORD, int>;

int Pieces(const CGoodRecord& good) { return good.GetMoveCount(); }

// The goods whose shown count differs from the held one: "id shown/held" each.
std::string Differences(const Counts& shown, const Counts& held) {
  Counts all = shown;
  for (const auto& [id, count] : held) all[id] += 0;
  std::string text;
  for (const auto& [id, unused] : all) {
    const int a = shown.contains(id) ? shown.at(id) : 0;
    const int b = held.contains(id) ? held.at(id) : 0;
    if (a != b) text += std::to_string(id) + " " + std::to_string(a) + "/" + std::to_string(b) + "; ";
  }
  return text;
}

// What the server holds, what the NPC offers, and the messages the server has sent that have
// not arrived yet.
class Server {
 public:
  struct Reply {
    std::uint64_t due;
    std::vector<std::string> messages;
    std::function<void()> effect;  // what the server's holdings become as the messages arrive
  };

  std::map<DWORD, GoodWire> goods;
  Counts offered;  // the NPC's goods list
  std::int64_t gold = 0;
  bool trading = false;
  std::deque<Reply> sent;
  DWORD nextId = kFirstFreeId;

  Counts Holdings() const {
    Counts counts = offered;
    for (const auto& [id, wire] : goods) counts[id] += wire.count == 0 ? 1 : wire.count;
    return counts;
  }
  std::string Placed(DWORD id, int pack, int slot) const {
    const GoodWire& wire = goods.at(id);
    return Message(200, 0, static_cast<WORD>(pack), 1, static_cast<WORD>(slot),
                   std::string(reinterpret_cast<const char*>(&wire), sizeof wire));
  }
};

class Conservation : public ItemsWorld<PlainRoot>, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    ItemsWorld<PlainRoot>::SetUp();
    random_.seed(GetParam());
    self_->m_bySafeBoxSize = 30;
    self_->m_character.m_record.money = 1000;
    server_.gold = 1000;
    // The bag nearly full: stacks that merge, plain goods that can be used or worn, furniture.
    for (int slot = 0; slot < 40; ++slot) {
      const bool stack = slot % 4 == 0;
      const WORD mode = stack ? 255 : slot == 39 ? CGoodRecord::kFurnitureStdMode : 10;
      Own(Put(kBag, slot, {.id = 100u + slot, .stdMode = mode, .count = WORD(stack ? 8 : 1)}));
    }
    Own(Put(kEquip, 0, {.id = 200, .stdMode = 10, .count = 1}));
    Own(Put(kSafeBox, 0, {.id = 300, .stdMode = 255, .count = 5}));
    // The NPC's list: two stacks and two goods sold piece by piece, each for 1 gold.
    Shop().resize(4);
    const GoodSpec list[] = {{.id = 900, .stdMode = 255, .count = 6, .price = 1},
                             {.id = 901, .stdMode = 255, .count = 9, .price = 1},
                             {.id = 902, .stdMode = 10, .count = 3, .price = 1},
                             {.id = 903, .stdMode = 10, .count = 1, .price = 1}};
    for (std::size_t i = 0; i < Shop().size(); ++i) {
      Make(Shop()[i], list[i]);
      server_.offered[list[i].id] = list[i].count;
    }
    g_ClientGoodBufMgr.InitBuf(2, false);
    main_ = std::make_unique<CMainWnd>();
    g_pControl = main_.get();
    main_->Msg(kCmdStageInGame, 0, 0);
    main_->Msg(781, 1, 0);  // the buy list
  }
  void TearDown() override {
    main_.reset();
    g_pControl = root_.get();
    ItemsWorld<PlainRoot>::TearDown();
  }

  void Own(const CGoodRecord& good) { server_.goods[good.Wire().id] = good.Wire(); }

  Counts Shown() const {
    Counts counts;
    for (int pack : {kBag, kEquip, kSafeBox, kOffer, kBasket, kNpcGoods, kCompose, kBuffer})
      for (const CGoodRecord& good : CCtrlGoodIcon::PackRecords(pack))
        if (!good.IsEmpty()) counts[good.Wire().id] += Pieces(good);
    if (Mouse().state != 0) counts[Mouse().good.Wire().id] += Pieces(Mouse().good);
    const CSelfHelper::SubmitRecord& flight = self_->m_helper.GetSubmit();
    if (self_->m_helper.IsSubmitting() && !flight.goodInPlace) counts[flight.good.Wire().id] += Pieces(flight.good);
    for (const CGoodRecord& good : game_->m_tradeData.GetWaitingGoods()) counts[good.Wire().id] += Pieces(good);
    return counts;
  }
  std::int64_t ShownGold() const {
    return std::int64_t{self_->m_character.m_record.money} + game_->m_tradeData.m_nOwnGold;
  }

  void Deliver(const std::string& message) { control_->GCL_DoMsg(message.data(), static_cast<int>(message.size())); }
  void Send(std::vector<std::string> messages, std::function<void()> effect = [] {}) {
    // Most answers come at once; some come late, after the good in flight has lapsed.
    const std::uint64_t delay = random_() % 5 == 0 ? 6000 : 0;
    server_.sent.push_back({now_ + delay, std::move(messages), std::move(effect)});
  }
  void DeliverDue() {
    while (!server_.sent.empty() && server_.sent.front().due <= now_) {
      Server::Reply reply = std::move(server_.sent.front());
      server_.sent.pop_front();
      reply.effect();
      for (const std::string& message : reply.messages) Deliver(message);
    }
  }

  // The server's answer to each request the client sent.
  void Answer(const Request& request) {
    const MsgHeader& h = request.header;
    const DWORD id = static_cast<DWORD>(h.value);
    const bool refuse = random_() % 4 == 0;
    const bool silent = random_() % 8 == 0;
    if (silent) return;
    switch (h.id) {
      case 1000: {
        const int src = request.Byte(6);
        const int dst = request.Byte(7);
        WORD moved = 0;
        if (request.body.size() >= 6) std::memcpy(&moved, request.body.data() + 4, sizeof moved);
        const auto held = server_.goods.find(id);
        const bool whole = held != server_.goods.end() && (moved == 0 || moved >= std::max<WORD>(1, held->second.count));
        const WORD route = static_cast<WORD>(src | dst << 8);
        // Nothing of the player's goes onto an NPC's list.
        if (refuse || !whole || dst == kNpcGoods) return Send({Message(601, h.value, route, 0, 1)});
        if (dst == CGameControl::kPackUse || dst == CGameControl::kPackGround)
          return Send({Message(601, h.value, route, 0, 0), Message(202, h.value)}, [this, id] { server_.goods.erase(id); });
        return Send({Message(601, h.value, route, 0, 0), server_.Placed(id, dst, request.Byte(9))});
      }
      case 4112: {
        const DWORD other = request.Dword(6);
        const auto first = server_.goods.find(id);
        if (refuse || first == server_.goods.end()) return;
        if (other == 0) {
          // A part of the stack into a free bag record: a good of its own.
          const WORD part = h.at10;
          if (part == 0 || first->second.count <= part) return;
          const DWORD created = server_.nextId++;
          return Send({}, [this, id, created, part] {
            if (!server_.goods.contains(id) || server_.goods[id].count <= part) return;
            server_.goods[id].count = static_cast<WORD>(server_.goods[id].count - part);
            server_.goods[created] = server_.goods[id];
            server_.goods[created].id = created;
            server_.goods[created].count = part;
            for (DWORD placed : {id, created}) Deliver(server_.Placed(placed, 1, 0));
          });
        }
        if (!server_.goods.contains(other)) return;
        return Send({}, [this, id, other] {
          if (!server_.goods.contains(id) || !server_.goods.contains(other)) return;
          server_.goods[id].count = static_cast<WORD>(server_.goods[id].count + server_.goods[other].count);
          server_.goods.erase(other);
          Deliver(Message(202, static_cast<std::int32_t>(other)));
          Deliver(server_.Placed(id, 1, 0));
        });
      }
      case 1026:
        // A good the player does not own (an NPC's) is never taken into the offer.
        if (!server_.trading) return;
        return Send({Message(refuse || !server_.goods.contains(id) ? 676 : 675)});
      case 1027:
        if (!server_.trading || refuse) return;
        return Send({Message(677)});
      case 1029:
        if (!server_.trading || refuse || h.value > server_.gold) return;
        return Send({Message(684, h.value, static_cast<WORD>(server_.gold - h.value),
                             static_cast<WORD>((server_.gold - h.value) >> 16), 0)});
      case 1028:
        server_.trading = false;
        return;
      default:
        return;
    }
  }
  void AnswerRequests() {
    std::vector<Request> requests = std::move(requests_);
    requests_.clear();
    for (const Request& request : requests) Answer(request);
  }

  // The offer's goods leave with a successful trade, and so does the offered gold. A part of a
  // stack takes only its pieces: the rest stays where the stack lies.
  void Succeed() {
    for (int i = 0; i < 9; ++i) {
      const CGoodRecord& offered = At(kOffer, i);
      const auto held = server_.goods.find(offered.Wire().id);
      if (offered.IsEmpty() || held == server_.goods.end()) continue;
      if (held->second.count > Pieces(offered))
        held->second.count = static_cast<WORD>(held->second.count - Pieces(offered));
      else
        server_.goods.erase(held);
    }
    server_.gold -= game_->m_tradeData.m_nOwnGold;
    server_.trading = false;
    Deliver(Message(687));
  }

  // A good the server gives: it fills a free bag record, or waits for one.
  void Give() {
    const DWORD id = server_.nextId++;
    GoodWire wire{};
    wire.id = id;
    wire.StdMode = 10;
    wire.count = 1;
    server_.goods[id] = wire;
    Deliver(server_.Placed(id, 1, 0));
  }

  // A stack split into the basket through the split dialog, the basket full or not.
  void SplitIntoBasket(int pack, int slot) {
    CGoodRecord* stack = pack == kNpcGoods ? &Shop()[static_cast<std::size_t>(slot % 4)] : &At(pack, slot);
    if (Mouse().state != 0 || !CCtrlGoodIcon::IsSplitableGood(stack, true)) return;
    if (pack == kNpcGoods) slot %= 4;
    const int count = stack->Wire().count;
    // A shop stack gives all or leaves at least two pieces: a single piece left in the list is
    // only copied when taken.
    const int part = pack == kNpcGoods && random_() % 2 == 0 ? count : 1 + static_cast<int>(random_() % (count - 1));
    if (pack == kNpcGoods && count - part == 1) return;
    int& basket = CCtrlGoodIcon::PackCount(kBasket);
    const int held = basket;
    const bool full = random_() % 3 == 0;
    if (full) basket = CCtrlGoodIcon::FindPackMax(kBasket);
    main_->Msg(CCtrlGoodIcon::kCmdSplitDialog, static_cast<WPARAM>(slot) << 16 | static_cast<WPARAM>(pack),
               reinterpret_cast<LPARAM>(stack));
    auto* dialog = static_cast<CCtrlSplitWndQ*>(main_->m_pSplitWnd);
    if (dialog != nullptr) {
      main_->Msg(CCtrlGoodIcon::kCmdSplitLimit, static_cast<WPARAM>(count), CCtrlSplitWndQ::kTargetBasket);
      dialog->GetEdit()->SetText(std::to_string(part).c_str());
      dialog->Msg(kNtClicked, 0, CtrlParam(dialog->GetOkButton()));
    }
    if (full) basket = held;
  }

  // The good on the mouse let go over the world view by the player's pointer; the drop alert or
  // the furniture question is answered either way. Notices left open from earlier steps are
  // closed first, and so is the cart's confirmation (a split that filled the basket opened it):
  // while it is open it holds the focus and takes every click.
  void DropOnTheGround() {
    g_MsgBoxMgr.ClearAllExistMsgBox();
    main_->Msg(CQueryResourceSendWnd::kCommands[CQueryResourceSendWnd::kBuyCart], 0, 0);
    ASSERT_EQ(main_->GetSonCtrl(TAGCLASS(CQueryResourceSendWnd)), nullptr);
    g_pGameData->GetConfig().m_bDropGoodAlert = random_() % 3 == 0 ? 1 : 0;
    CRootPointer(*main_).ClickIn(*main_->m_pGameWnd, 400, 300);
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    const int question = box != nullptr ? box->GetRequest().nOkCmd : 0;
    // Without a question the good went (or the refusal's notice shows).
    if (question != 1577 && question != 1578) return;
    box->Msg(kNtClicked, 0, CtrlParam(random_() % 4 == 0 ? box->m_pCancelButton : box->m_pOkButton));
  }

  // The basket is the buy list's while that is open (opening it empties the basket).
  bool BuyListOpen() const { return main_->GetSonCtrl(TAGCLASS(CNpcTradeWndS)) != nullptr; }

  // The id of a good the buffer is asked to take: the good in flight or one of the bag's.
  DWORD BufferCandidate() {
    if (self_->m_helper.IsSubmitting() && random_() % 2 == 0) return self_->m_helper.GetSubmit().good.Wire().id;
    return At(kBag, static_cast<int>(random_() % 43)).Wire().id;
  }

  void PlayStep() {
    const int packs[] = {1, 6, kEquip, kSafeBox};
    const int pack = packs[random_() % 4];
    const int slot = static_cast<int>(random_() % 7);
    CCharacter& self = self_->m_character;
    self.m_record.busyByte = random_() % 10 == 0 ? 1 : 0;
    self.m_nInputHold = random_() % 10 == 0 ? 1 : 0;
    const unsigned action = random_() % 28;
    lastAction_ = static_cast<int>(action);
    switch (action) {
      case 0: case 1: case 2: case 3:
        Icon(pack, slot)->TackMouse();
        break;
      case 4:
        if (Mouse().state == 0 && !At(pack, slot).IsEmpty())
          CCtrlGoodIcon::SplitOnMouse(&At(pack, slot), pack, slot, 1 + static_cast<int>(random_() % 3));
        break;
      case 5:
        if (pack == 1) Icon(pack, slot)->UseItem();
        break;
      case 6:
        CCtrlGoodIcon::ReturnItems(0, 0);
        break;
      case 7: case 8:
        if (game_->m_tradeData.m_bOpen) Icon(kOffer, slot % 3)->ReserveItem();
        break;
      case 9:
        if (game_->m_tradeData.m_bOpen)
          control_->SEND_Trade_Money_Tackin(static_cast<std::int32_t>(random_() % 1200), 0);
        break;
      case 10:
        if (!game_->m_tradeData.m_bOpen && !server_.trading) {
          server_.trading = true;
          Deliver(Message(673, 0, 0, 0, 0, "partner"));
        }
        break;
      case 11:
        // The close button, the count-down and an NPC trade all end it with 1028.
        if (game_->m_tradeData.m_bOpen) control_->SEND_Trade_End();
        break;
      case 12:
        if (server_.trading) {
          server_.trading = false;
          Send({Message(681)});
        }
        break;
      case 13:
        // The trade may succeed while an offer still waits for its answer: the server took
        // only what it had confirmed.
        if (server_.trading && server_.sent.empty()) Succeed();
        break;
      case 14:
        if (random_() % 4 == 0) {
          server_.sent.clear();
          server_.trading = false;
          Deliver(Message(65533));
        }
        break;
      case 15:
        now_ += CGoodInFlight::kLapse;  // no answer comes: the good in flight lapses
        break;
      case 16: case 17:
        Icon(kNpcGoods, slot % 4)->TackMouse();
        break;
      case 18: case 19:
        if (BuyListOpen()) Icon(kBasket, slot % 4)->ReserveItem();
        break;
      case 20:
        // The buy list closes and opens again.
        main_->Msg(781, 0, 0);
        main_->Msg(781, 1, 0);
        break;
      case 21:
        // The mall opens (a good on the mouse goes back) and closes.
        main_->Msg(876, 1, 0);
        main_->Msg(876, 0, 0);
        main_->Msg(781, 1, 0);
        break;
      case 22:
        if (BuyListOpen()) SplitIntoBasket(random_() % 2 == 0 ? kNpcGoods : 1, slot);
        break;
      case 23:
        if (Mouse().state != 0) DropOnTheGround();
        break;
      case 24:
        g_ClientGoodBufMgr.PutGood(BufferCandidate(), false);
        break;
      case 25:
        if (random_() % 2 == 0)
          g_ClientGoodBufMgr.FreeBuf();
        else
          CCtrlGoodIcon::ReturnItems(kCompose, 0);  // the compose window closes
        break;
      case 26:
        Icon(kCompose, slot % 3)->ReserveItem();
        break;
      default:
        Give();
        break;
    }
    main_->Draw();  // answered boxes and closed dialogs go
    self.m_record.busyByte = 0;
    self.m_nInputHold = 0;
    AnswerRequests();
    now_ += 100 + random_() % 700;
    self_->m_helper.CheckSubmit();
    DeliverDue();
  }

  Server server_;
  int lastAction_ = -1;
  std::mt19937 random_;
  // The NPC's goods list where the program keeps it, behind pack 18.
  static std::vector<CGoodRecord>& Shop() { return TalkRecord().m_goodsMenu; }
  std::unique_ptr<CMainWnd> main_;
};

TEST_P(Conservation, RandomPlayShowsWhatTheServerHolds) {
  CCtrlGoodIcon::PackMode(kCompose) = 10;
  for (int step = 0; step < 600; ++step) {
    PlayStep();
    ASSERT_EQ(Differences(Shown(), server_.Holdings()), "") << "step " << step << " action " << lastAction_;
    ASSERT_EQ(ShownGold(), server_.gold) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Conservation, ::testing::Range(1u, 17u));

}  // namespace
}  // namespace itemstest
