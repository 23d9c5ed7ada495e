// The client's memory of the garden side game: the garden the garden window shows (the
// player's own or another player's), a copy of the player's own garden summary, the seed,
// fruit and tool-card stores, the weather, the friend, news, task, rank and background lists,
// and the latest research and plant level-up results. The server owns all of it: the garden
// replies (message 884, ParseMsg) fill it and the garden windows read it in place every frame.
// Changes reach the garden window (auto window 4453) through the root window's Msg, which
// passes them on only while the window is open. One global object, UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "garden/GardenWeather.h"
#include "platform/Types.h"

class ITexture;

#pragma pack(push, 1)
// The summary of one garden.
struct GardenInfo {
  DWORD accWealth;             // "累计财富：%s"
  DWORD wealth;                // "财富：%s"
  BYTE unknown8[4];
  DWORD love;                  // "爱心：%u"
  WORD level;                  // 1-6
  BYTE background;
  WORD portrait1;
  WORD portrait2;
  BYTE flags;                  // bit 0 decoration, bit 1 portrait look, bit 2 next level's row, bit 3 notify button
  BYTE guideDone;              // 0: the own garden starts the garden guide
  DWORD levelUpSeconds;        // of the running garden level-up
  BYTE stealLevel;             // picking skill, from 0
  WORD stamina;
  DWORD stealExp;
  DWORD genePoints;
  DWORD researchesToday;
  DWORD genePointsPerResearch;
  DWORD doubleStaminaSeconds;
  DWORD totalVisits;
  DWORD visitsYesterday;
  DWORD fruitsPicked;
  DWORD timesHelped;
  DWORD honey;
  DWORD geneFragments;
};
static_assert(sizeof(GardenInfo) == 76, "a garden summary is 76 bytes");

// One land plot of the shown garden: plots 1-10 ordinary land, 11-15 love land.
struct GardenLandRecord {
  BYTE plot;
  BYTE level;   // from 0
  BYTE water;   // 0-3
  WORD state;   // bits 0-1 land state (0 closed, 1 open, 2 withered), 2 bugs, 3 weeds, 4 love land, 5 level-up
  DWORD exp;
  DWORD expNext;
  DWORD levelUpSeconds;

  // Bits of `state` above the land state, and the full `water`.
  static constexpr WORD kBugs = 0x4;
  static constexpr WORD kWeeds = 0x8;
  static constexpr WORD kLoveLand = 0x10;
  static constexpr WORD kLevelingUp = 0x20;
  static constexpr BYTE kFullWater = 3;
};
static_assert(sizeof(GardenLandRecord) == 17, "a land record is 17 bytes");

// The crop standing on one plot.
struct GardenCropRecord {
  WORD plantId;
  BYTE plot;
  DWORD growSeconds;
  WORD yield;
  WORD remain;
  char sower[16];
  BYTE flags;  // bit 0 already picked by the viewer
  WORD geneChangeId;
};
static_assert(sizeof(GardenCropRecord) == 30, "a crop record is 30 bytes");

struct GardenSeedEntry {
  WORD seedId;
  WORD count;
};
static_assert(sizeof(GardenSeedEntry) == 4);

struct GardenSeedListEntry {
  WORD plantId;
  WORD value;  // the plant's seed level in that garden
};
static_assert(sizeof(GardenSeedListEntry) == 4);

struct GardenFruitEntry {
  WORD plantId;
  DWORD count;
  DWORD price;
};
static_assert(sizeof(GardenFruitEntry) == 10);

// A card of the tool-card shop (template id, wealth price) or exchange list (template id,
// love price at byte 8), as received.
struct GardenToolCardEntry {
  DWORD templateId;
  DWORD price;     // shop list
  WORD lovePrice;  // exchange list
};
static_assert(sizeof(GardenToolCardEntry) == 10);

struct GardenFriendEntry {
  char name[16];
  BYTE flags;  // bit 1 love land for the viewer, bit 0 ripe crops
};
static_assert(sizeof(GardenFriendEntry) == 17);

struct GardenBackgroundEntry {
  WORD id;
  BYTE validity[4];
};
static_assert(sizeof(GardenBackgroundEntry) == 6);
#pragma pack(pop)

struct GardenTaskEntry {
  WORD rewardKind;  // 1 love, 2 wealth, 3 experience balls, 4 transgenic seeds
  WORD rewardAmount;
  WORD state;       // 0 open, 1 done
  std::string text;
};

struct GardenTipText {
  DWORD slot;
  std::string text;
};

// What the garden state hands the garden window for one of its children: data (a text or a
// number), the child's window id, the message type, a value and the text's length.
struct GardenWindowMsg {
  LPARAM data = 0;
  WORD target = 0;
  WORD type = 0;
  WORD value = 0;
  WORD length = 0;
};

using GardenRankEntry73 = std::array<BYTE, 73>;
using GardenRankEntry75 = std::array<BYTE, 75>;
using GardenRankEntry84 = std::array<BYTE, 84>;

class CGardenMgr {
 public:
  static constexpr int kGardenWnd = 4453;
  static constexpr int kLandTexCount = 30;
  static constexpr std::size_t kOwnerNameBytes = 16;
  static constexpr std::size_t kPresentFriendBytes = 20;
  static constexpr std::size_t kNewsBytes = 1024;
  static constexpr std::size_t kResearchBytes = 20;
  static constexpr std::size_t kPlantLvlupBytes = 9;

  CGardenMgr();
  CGardenMgr(const CGardenMgr&) = delete;
  CGardenMgr& operator=(const CGardenMgr&) = delete;

  // The state of a new log-in, except the ranks, results, weather, fruit store, present
  // friends, own seed list, backgrounds, steal-card flag and estimate level.
  void ResetGarden();
  // The player leaves the game: ResetGarden and the garden guide stops.
  void OutGame();
  // A garden reply (message 884), header included.
  void ParseMsg(const char* msg, int length);
  // Tells the garden window (4453) about a change; the root window drops it while the window
  // is closed.
  static void NotifyGardenWnd(int type, LPARAM param = 0);

  // Land textures of package 91: the garden window loads them when it is created and releases
  // them when it goes.
  void InitLandTex();
  void ClearLandTex();
  ITexture* GetLandTex(const GardenLandRecord& land, int row) const;

  bool GetLand(int plot, GardenLandRecord& out) const;
  bool GetCrop(int plot, GardenCropRecord& out) const;
  bool HasCrop(int plot) const { return m_crops.count(static_cast<WORD>(plot)) != 0; }
  bool IsLandOpen(int plot) const;
  bool IsLandPlough(int plot) const;
  bool IsLandWaterFull(int plot) const;
  bool IsPlantMature(int plot) const;
  bool GetSeedStoreEntry(WORD seedId, GardenSeedEntry& out) const;
  bool GetSeedListEntry(WORD plantId, GardenSeedListEntry& out) const;
  int GetSeedListValue(WORD plantId) const;
  bool GetOwnSeedListEntry(WORD plantId, GardenSeedListEntry& out) const;
  int GetOwnSeedListValue(WORD plantId) const;
  bool IsPlantLevelReached(WORD plantId) const;
  // Whether the bag holds a steal card ("幻影助收卡") in one of its six forms.
  static bool HasStealCard();
  // The frame behind a plant picture by seed level or count.
  static int GetFruitPileTex(int value);
  // The weather periods from the wall clock; the weather values stay.
  void InitWeatherTimes();
  // The periods from a start time: record 0 starts at t, the others at the boundaries after.
  void SetWeatherTimes(std::int64_t t);

  bool IsOwnGarden() const { return m_bOwnGarden; }
  const char* GetOwnerName() const { return m_ownerName; }

  // Rank lists and results.
  std::vector<GardenRankEntry73> m_wealthRank;
  std::vector<GardenRankEntry75> m_stealRank;
  std::vector<GardenRankEntry75> m_helpRank;
  std::vector<GardenRankEntry75> m_visitRank;
  std::map<std::string, std::vector<GardenRankEntry84>> m_plantRanks;
  BYTE m_research[kResearchBytes] = {};
  BYTE m_plantLvlup[kPlantLvlupBytes] = {};
  CGardenWeather m_weather[4];
  // The shown garden and the own garden.
  GardenInfo m_shownInfo{};
  GardenInfo m_ownInfo{};
  std::map<WORD, GardenLandRecord> m_lands;
  std::map<WORD, GardenCropRecord> m_crops;
  std::vector<GardenSeedEntry> m_seedStore;
  std::vector<GardenFruitEntry> m_fruitStore;
  std::list<GardenTipText> m_tipTexts;
  std::vector<GardenToolCardEntry> m_toolCardShop;
  std::vector<GardenToolCardEntry> m_toolCardExchange;
  std::vector<GardenFriendEntry> m_friends[3];
  std::vector<std::string> m_presentFriends;
  std::vector<std::string> m_news;
  std::vector<GardenTaskEntry> m_tasks;
  std::vector<GardenSeedListEntry> m_seedList;
  std::vector<GardenSeedListEntry> m_ownSeedList;
  std::vector<GardenBackgroundEntry> m_backgrounds;
  bool m_bSkinA = false;  // reply 540
  bool m_bSkinB = false;  // reply 537
  bool m_bSkinC = false;  // reply 539
  // Set by the garden window just before a picking request that uses a steal card.
  bool m_bStealCard = false;
  WORD m_wEstimateLevel = 2;
  // The garden window's Christmas-tree and money-tree hints (replies 538 and 541).
  bool m_bChristmasTreeHint = false;
  bool m_bMoneyTreeHint = false;

 private:
  struct LandTex {
    ITexture* texture = nullptr;
    WORD number = 0;
  };

  // The own-garden decision for a new owner name.
  void SetOwnerName(const char* data, std::size_t length);
  // The info item of a reply for the shown garden, also for the own garden while it is shown.
  void SetShownInfo(const char* data, std::size_t length);
  void PartitionSeedList(const char* data, std::size_t length);

  // The reply handlers (GardenReplies.cpp); each reads the body from offset 12 up to the length.
  void OnGardenData(const char* msg, int length);
  void OnGardenInfo(const char* msg, int length);
  void OnBuySeed(const char* msg, int length);
  void OnSeedShop(const char* msg, int length);
  void OnSeedStore(const char* msg, int length);
  void OnFruitStore(const char* msg, int length);
  void OnReap(const char* msg, int length);
  void OnSteal(const char* msg, int length);
  void OnFruitCountChange(const char* msg, int length);
  void OnTipsConfig(const char* msg, int length);
  void OnFriendList(const char* msg, int length);
  void OnToolCardList(const char* msg, int length);
  void OnGetRecord(const char* msg, int length);
  void OnGetRank(const char* msg, int length);
  void OnGetGardenPresentFriends(const char* msg, int length);
  void OnUseBackgroundCard(const char* msg, int length);
  void OnGetWeather(const char* msg, int length);
  void OnEstimateLevel(const char* msg, int length);
  void OnOwnGardenInfo(const char* msg, int length);
  void OnGetResearchResult(const char* msg, int length);
  void OnGetPlantLvlup(const char* msg, int length);
  void OnTaskList(const char* msg, int length);
  void OnGetStealLvlup(const char* msg, int length);
  void OnGardenRgList(const char* msg, int length);
  void OnGardenHint(const char* msg, int length);
  void OnGardenDecNumber(const char* msg, int length);
  void OnNoGuildTime(const char* msg, int length);
  void On_RP_REAP_LOVE_LAND(const char* msg, int length);
  void OnSkinFlag(const char* msg, int length);
  void OnTreeHint(const char* msg, int length);

  bool m_bOwnGarden = true;
  char m_ownerName[kOwnerNameBytes] = {};
  std::array<LandTex, kLandTexCount> m_landTex[2];
};

extern CGardenMgr g_GardenMgr;
