// Random play of the item and trade code against a small server: the player picks, drops,
// splits, merges and uses goods, offers and withdraws them and gold in a trade, while the
// client refuses moves (the 500 ms guard, the busy byte, the input hold) and the server refuses,
// answers late or not at all, ends trades every way and drops the connection. After every step
// the goods the client shows (bag, equipment, safe box, offer, mouse, the good in flight and
// the waiting list) add up, id by id and count by count, to what the server holds; so does the
// gold. The server's holdings change as its messages arrive, in the order it sent them.
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "items/GoodInFlight.h"
#include "support/ItemsFixture.h"

namespace itemstest {
namespace {

constexpr int kBag = 47;
constexpr int kEquip = 4;
constexpr int kSafeBox = 30;
constexpr int kOffer = 11;

using Counts = std::map<DWORD, int>;

std::string Message(WORD id, std::int32_t value = 0, WORD p1 = 0, WORD p2 = 0, WORD p3 = 0,
                    const std::string& body = {}) {
  MsgHeader header{};
  header.value = value;
  header.id = id;
  header.at6 = p1;
  header.at8 = p2;
  header.at10 = p3;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

int Pieces(const CGoodRecord& good) { return good.GetMoveCount(); }

// What the server holds and the messages it has sent that have not arrived yet.
class Server {
 public:
  struct Reply {
    std::uint64_t due;
    std::vector<std::string> messages;
    std::function<void()> effect;  // what the server's holdings become as the messages arrive
  };

  std::map<DWORD, GoodWire> goods;
  std::int64_t gold = 0;
  bool trading = false;
  std::deque<Reply> sent;
  DWORD nextId = 5000;

  Counts Holdings() const {
    Counts counts;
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
    // The bag nearly full: stacks that merge, plain goods that can be used or worn.
    for (int slot = 0; slot < 40; ++slot) {
      const bool stack = slot % 4 == 0;
      Own(Put(kBag, slot, {.id = 100u + slot, .stdMode = WORD(stack ? 255 : 10), .count = WORD(stack ? 8 : 1)}));
    }
    Own(Put(kEquip, 0, {.id = 200, .stdMode = 10, .count = 1}));
    Own(Put(kSafeBox, 0, {.id = 300, .stdMode = 255, .count = 5}));
  }

  void Own(const CGoodRecord& good) { server_.goods[good.Wire().id] = good.Wire(); }

  Counts Shown() const {
    Counts counts;
    for (int pack : {kBag, kEquip, kSafeBox, kOffer})
      for (int i = 0; i < CCtrlGoodIcon::FindPackMax(pack); ++i)
        if (!At(pack, i).IsEmpty()) counts[At(pack, i).Wire().id] += Pieces(At(pack, i));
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
        if (refuse || !whole) return Send({Message(601, h.value, route, 0, 1)});
        if (dst == CGameControl::kPackUse)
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
        if (!server_.trading) return;
        return Send({Message(refuse ? 676 : 675)});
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
    for (const Request& request : requests_) Answer(request);
    requests_.clear();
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

  void PlayStep() {
    const int packs[] = {1, 6, kEquip, kSafeBox};
    const int pack = packs[random_() % 4];
    const int slot = static_cast<int>(random_() % 7);
    CCharacter& self = self_->m_character;
    self.m_record.busyByte = random_() % 10 == 0 ? 1 : 0;
    self.m_nInputHold = random_() % 10 == 0 ? 1 : 0;
    switch (random_() % 16) {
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
      default:
        now_ += CGoodInFlight::kLapse;  // no answer comes: the good in flight lapses
        break;
    }
    self.m_record.busyByte = 0;
    self.m_nInputHold = 0;
    AnswerRequests();
    now_ += 100 + random_() % 700;
    self_->m_helper.CheckSubmit();
    DeliverDue();
  }

  Server server_;
  std::mt19937 random_;
};

TEST_P(Conservation, RandomPlayShowsWhatTheServerHolds) {
  for (int step = 0; step < 600; ++step) {
    PlayStep();
    ASSERT_EQ(Shown(), server_.Holdings()) << "step " << step;
    ASSERT_EQ(ShownGold(), server_.gold) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Conservation, ::testing::Range(1u, 17u));

}  // namespace
}  // namespace itemstest
