// house.world: the player's own house. Its cottage stands on the map when the world takes the
// connection; entering it (a double click on the cottage, or the enter of its house menu)
// shows the house with the furniture it holds. Inside, a piece of furniture good from the bag
// is placed (it leaves the bag), a placed piece is moved, the furniture goes back to the bag for
// re-placing (as the furniture good of its element), and a step onto the door cell leaves the
// house back to the map. The settings window changes the house's name, introduction, permission
// and keep-offline switch. The house keeps what it holds for the next visit. The cottage's
// ring menu asks for the house's details (3) and gets the house record; the furniture
// catalogue, opened, asks for the house assistant's advice (33) and for the book (27), which
// opens its contents.
//   house id=N name=TEXT map=TEXT x=N y=N [lights=0|1]   the cottage: its id is the house's id
//   door x=N y=N                                          the cell inside that leads out
//   piece id=N element=N name=TEXT x=N y=N [direction=N]  furniture standing in the house
//   furniture item=N element=N                            a good that is placed as this element
//   assistant text=TEXT                                   the assistant's advice in the catalogue
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "housing/Doodad.h"
#include "net/Tlv.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace testserver {

namespace {

constexpr WORD kWalkGranted = 416;
constexpr WORD kMapName = 54;
constexpr WORD kHouseOper = 1428;
constexpr WORD kDoodad = 1426;
constexpr WORD kDoodadGone = 1427;
constexpr WORD kApplySettings = 4;
constexpr WORD kSettingsApplied = 5;
constexpr WORD kReplaceAll = 8;
constexpr WORD kEnterRequest = 0;
constexpr WORD kPlaceRequest = 1;
constexpr WORD kMoveRequest = 2;
constexpr WORD kEnterHouse = 7;
constexpr WORD kAskDetails = 3;       // the house id; answered by the house record, under the same code
constexpr WORD kAskAssistant = 33;    // answered by the advice, under the same code
constexpr WORD kAskBook = 27;         // answered under the same code: the contents open
constexpr WORD kTagHouseId = 0;
constexpr WORD kTagName = 1;
constexpr WORD kTagOwner = 2;
constexpr WORD kTagLights = 14;
// What the settings window changes: the name, the introduction, who may enter, kept while away.
constexpr WORD kTagIntro = 3;
constexpr WORD kTagPermission = 5;
constexpr WORD kTagKeepOffline = 31;
constexpr std::size_t kIntroBytes = 255;
constexpr BYTE kNpcKind = 2;
constexpr WORD kCottageWeapon = 2 << 8;  // the mark that makes an NPC a cottage
constexpr WORD kPieceDura = 3000;

class CHouseFamily : public IWorldFamily {
 public:
  explicit CHouseFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "house.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "house") LoadHouse(record);
      else if (record.kind == "door") LoadDoor(record);
      else if (record.kind == "piece") LoadPiece(record);
      else if (record.kind == "furniture") LoadFurniture(record, catalog);
      else if (record.kind == "assistant") LoadAssistant(record);
      else record.Fail("unknown line \"" + record.kind + "\"");
    }
    if (houseId_ == 0 && !pieces_.empty()) throw WorldError(std::string(File()) + ": furniture without a house");
  }

  void Start(IWorldOutput& out) override {
    if (houseId_ == 0) return;
    SimpleCharacterRecord cottage{};
    cottage.id = houseId_;
    cottage.nameColour = kFigureNameColour;
    cottage.serverTileX = static_cast<WORD>(cottageX_);
    cottage.serverTileY = static_cast<WORD>(cottageY_);
    CopyText(cottage.texts.name, cottageName_);
    // Text 4 of a cottage is its owner's name: the plates inside the house read it.
    CopyText(cottage.texts.partnerRelation, player_.name);
    cottage.looks.kind = kNpcKind;
    cottage.looks.weapon = kCottageWeapon;
    MsgHeader header{};
    header.id = kAppear;
    header.value = static_cast<std::int32_t>(houseId_);
    header.at6 = static_cast<WORD>(cottageX_);
    header.at8 = static_cast<WORD>(cottageY_);
    out.Send(header, RecordBytes(cottage));
    // The player's record names the cottage as his own house.
    SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, cottageState), houseId_), out);
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id == kWalk || h.id == kRun) return inside_ && h.at8 == doorX_ && h.at10 == doorY_ && Leave(out);
    if (h.id != kHouseOper) return false;
    switch (h.at10) {
      case kEnterRequest: return Enter(message.body, out);
      case kPlaceRequest: return inside_ && Place(message.body, out);
      case kMoveRequest: return inside_ && Move(message.body, out);
      case kApplySettings: return ApplySettings(message.body, out);
      case kReplaceAll: return inside_ && ReplaceAll(out);
      case kAskDetails: return Details(message.body, out);
      case kAskAssistant: return Reply(kAskAssistant, assistant_, out);
      case kAskBook: return Reply(kAskBook, {}, out);
      default: return false;
    }
  }

 private:
  void LoadHouse(const WorldRecord& record) {
    record.Allow({"id", "name", "map", "x", "y", "lights"});
    if (houseId_ != 0) record.Fail("a second house");
    houseId_ = static_cast<DWORD>(record.Number("id", 1, 0x7FFFFFFF));
    cottageName_ = record.Text("name");
    if (cottageName_.size() >= sizeof(CharacterTexts::name)) record.Fail("name= takes at most 15 bytes");
    map_ = record.Text("map");
    cottageX_ = static_cast<int>(record.Number("x", 0, 0xFFFF));
    cottageY_ = static_cast<int>(record.Number("y", 0, 0xFFFF));
    lights_ = static_cast<char>(record.NumberOr("lights", 0, 1, 1));
  }

  void LoadAssistant(const WorldRecord& record) {
    record.Allow({"text"});
    if (!assistant_.empty()) record.Fail("a second assistant");
    assistant_ = record.Text("text");
  }

  void LoadDoor(const WorldRecord& record) {
    record.Allow({"x", "y"});
    doorX_ = static_cast<int>(record.Number("x", 0, 0xFFFF));
    doorY_ = static_cast<int>(record.Number("y", 0, 0xFFFF));
  }

  void LoadPiece(const WorldRecord& record) {
    record.Allow({"id", "element", "name", "x", "y", "direction"});
    DoodadRecord piece{};
    piece.id = static_cast<DWORD>(record.Number("id", 1, 0x7FFFFFFF));
    piece.element = static_cast<WORD>(record.Number("element", 1, 0xFFFF));
    const std::string name = record.Text("name");
    if (name.size() >= sizeof piece.name) record.Fail("name= takes at most 15 bytes");
    CopyText(piece.name, name);
    piece.cellX = static_cast<WORD>(record.Number("x", 0, 0xFFFF));
    piece.cellY = static_cast<WORD>(record.Number("y", 0, 0xFFFF));
    piece.direction = static_cast<BYTE>(record.NumberOr("direction", 0, 2, 0));
    piece.dura = piece.duraMax = kPieceDura;
    if (FindPiece(piece.id) != nullptr) record.Fail("piece " + std::to_string(piece.id) + " is there twice");
    pieces_.push_back(piece);
  }

  void LoadFurniture(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"item", "element"});
    const long item = record.Number("item", 1, 0xFFFF);
    const int element = static_cast<int>(record.Number("element", 1, 0xFFFF));
    catalog.Refer("item", item, record);
    const GoodTemplate* known = goods_.Template(item);
    if (known == nullptr) return;  // the catalog names it once the world is read
    GoodTemplate furniture = *known;
    furniture.ac1 = element;
    goods_.Define(furniture);
    furnitureOf_.emplace(static_cast<WORD>(element), item);
  }

  DoodadRecord* FindPiece(DWORD id) {
    const auto found = std::find_if(pieces_.begin(), pieces_.end(), [&](const DoodadRecord& p) { return p.id == id; });
    return found == pieces_.end() ? nullptr : &*found;
  }

  static bool ReadPosition(const std::string& body, DoodadPosition& position) {
    if (body.size() < sizeof position) return false;
    std::memcpy(&position, body.data(), sizeof position);
    return true;
  }

  static void SetPosition(DoodadRecord& piece, const DoodadPosition& position) {
    piece.cellX = position.cellX;
    piece.cellY = position.cellY;
    piece.subX = position.subX;
    piece.subY = position.subY;
    piece.direction = position.direction;
  }

  // The house a request's body names (its u32 id): true when it is the player's.
  bool NamesTheHouse(const std::string& body) const {
    DWORD id = 0;
    if (houseId_ == 0 || body.size() < sizeof id) return false;
    std::memcpy(&id, body.data(), sizeof id);
    return id == houseId_;
  }

  static bool Reply(WORD code, const std::string& body, IWorldOutput& out) {
    MsgHeader reply{};
    reply.id = kHouseOper;
    reply.at6 = code;
    out.Send(reply, body);
    return true;
  }

  bool Details(const std::string& body, IWorldOutput& out) const {
    return NamesTheHouse(body) && Reply(kAskDetails, HouseRecord(), out);
  }

  bool Enter(const std::string& body, IWorldOutput& out) {
    if (!NamesTheHouse(body)) return false;
    Reply(kEnterHouse, HouseRecord(), out);
    for (const DoodadRecord& piece : pieces_) SendPiece(piece, out);
    inside_ = true;
    return true;
  }

  // The house record as the client reads it: id, name, owner, lights and the settings made.
  std::string HouseRecord() const {
    std::string record = TlvItem(kTagHouseId, RecordBytes(houseId_)) + TlvItem(kTagName, cottageName_) +
                         TlvItem(kTagOwner, player_.name) + TlvItem(kTagLights, std::string(1, lights_));
    for (const auto& [tag, value] : settings_) record += TlvItem(tag, value);
    return record;
  }

  // The settings window's changes: a name that fits the cottage's plate, an introduction, the
  // permission and the keep-offline switch (one byte each); anything else refuses them all. The
  // house record comes back with them.
  bool ApplySettings(const std::string& body, IWorldOutput& out) {
    std::vector<TlvView> items;
    TlvSplitBuffer(body.data(), body.size(), items);
    const auto fits = [](const TlvView& item) {
      switch (item.type) {
        case kTagName: return item.length > 0 && item.length < sizeof(CharacterTexts::name);
        case kTagIntro: return item.length <= kIntroBytes;
        case kTagPermission:
        case kTagKeepOffline: return item.length == 1;
        default: return false;
      }
    };
    if (houseId_ == 0 || items.empty() || !std::all_of(items.begin(), items.end(), fits)) return false;
    for (const TlvView& item : items) {
      const std::string value(item.data, item.length);
      if (item.type == kTagName) {
        cottageName_ = value;
      } else {
        settings_[item.type] = value;
      }
    }
    MsgHeader applied{};
    applied.id = kHouseOper;
    applied.at6 = kSettingsApplied;
    out.Send(applied, HouseRecord());
    return true;
  }

  // Every piece placed from a furniture good (one a furniture line names its element) goes back
  // to the bag as that good, so that the player places them anew; the floor, walls and other
  // fittings stay. Nothing moves when the bag lacks the room.
  bool ReplaceAll(IWorldOutput& out) {
    const auto movable = [this](const DoodadRecord& piece) {
      return placedFrom_.contains(piece.id) || furnitureOf_.contains(piece.element);
    };
    const auto count = std::count_if(pieces_.begin(), pieces_.end(), movable);
    if (count == 0 || goods_.FreeSlots(CWorldGoods::kBagPack) < count) return false;
    for (const DoodadRecord& piece : pieces_) {
      if (!movable(piece)) continue;
      out.Send(Header(kDoodadGone, static_cast<std::int32_t>(piece.id)), {});
      const auto placed = placedFrom_.find(piece.id);
      GiveIntoBag(goods_, placed != placedFrom_.end() ? placed->second : furnitureOf_.at(piece.element), 1, out);
    }
    std::erase_if(pieces_, movable);
    placedFrom_.clear();
    return true;
  }

  // A furniture good of the bag becomes a piece of the house with the good's id.
  bool Place(const std::string& body, IWorldOutput& out) {
    DoodadPosition position{};
    if (!ReadPosition(body, position)) return false;
    HeldGood* good = goods_.Find(position.id);
    if (good == nullptr || good->pack != CWorldGoods::kBagPack || FindPiece(position.id) != nullptr) return true;
    const GoodTemplate* kind = goods_.Template(good->item);
    if (kind->ac1 == 0) return true;  // not furniture: the client keeps it in the bag
    DoodadRecord piece{};
    piece.id = position.id;
    piece.element = static_cast<WORD>(kind->ac1);
    CopyText(piece.name, kind->name);
    piece.dura = piece.duraMax = kPieceDura;
    SetPosition(piece, position);
    placedFrom_[piece.id] = good->item;
    goods_.Take(good->instance, good->count);
    SendTakenGood(position.id, out);
    pieces_.push_back(piece);
    SendPiece(piece, out);
    return true;
  }

  bool Move(const std::string& body, IWorldOutput& out) {
    DoodadPosition position{};
    if (!ReadPosition(body, position)) return false;
    DoodadRecord* piece = FindPiece(position.id);
    if (piece == nullptr) return true;
    SetPosition(*piece, position);
    SendPiece(*piece, out);
    return true;
  }

  // The step onto the door is granted; the map's name then takes the player out of the house.
  bool Leave(IWorldOutput& out) {
    MsgHeader granted{};
    granted.id = kWalkGranted;
    out.Send(granted, {});
    MsgHeader map{};
    map.id = kMapName;
    out.Send(map, map_);
    inside_ = false;
    return true;
  }

  static void SendPiece(const DoodadRecord& piece, IWorldOutput& out) {
    MsgHeader header{};
    header.id = kDoodad;
    header.value = static_cast<std::int32_t>(piece.id);
    out.Send(header, RecordBytes(piece));
  }

  const WorldPlayer& player_;
  CWorldGoods& goods_;
  DWORD houseId_ = 0;
  std::string cottageName_;
  std::string assistant_;
  std::string map_;
  int cottageX_ = 0;
  int cottageY_ = 0;
  char lights_ = 1;
  int doorX_ = -1;
  int doorY_ = -1;
  std::vector<DoodadRecord> pieces_;
  bool inside_ = false;
  std::map<WORD, long> furnitureOf_;          // the good each element is placed from
  std::map<DWORD, long> placedFrom_;          // the good each piece the player placed was
  std::map<WORD, std::string> settings_;      // house record items the settings window set
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeHouseFamily(WorldState& state) { return std::make_unique<CHouseFamily>(state); }

}  // namespace testserver
