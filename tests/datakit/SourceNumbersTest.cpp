// Everything the program asks of the installation by a number or a name its source fixes is in
// the sample installation: the pictures it draws from the interface and item packages, the
// effects it starts from the magic table, the looks of the button and slider types its windows
// make, the goods its buy prompts offer, the help pages its windows link; and the pictures the kit's own garden and restaurant
// tables name. The source is read once (SourceNumbers.h says which numbers count) and each
// number looked up in the installation the build's kit cache holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SourceNumbers.h"
#include "garden/XmlGardenMgr.h"
#include "gamedata/XmlSimItemMgr.h"
#include "render/Packages.h"
#include "render/Stream.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "ui/ButtonS.h"
#include "world/MagicShowControl.h"

namespace {

class KitHoldsWhatTheProgramNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    install_ = new TempInstall;
    written_ = kitcache::Write(install_->Root(), KitInstall::kDataKit);
    source_ = new kittest::SourceNumbers(kittest::ScanSourceNumbers(testpaths::SourceDir() / "src"));
    stream_ = new CStream;
  }
  static void TearDownTestSuite() {
    delete stream_;
    delete source_;
    delete install_;
  }
  void SetUp() override { ASSERT_TRUE(written_); }

  static bool HasPicture(int package, int number) {
    StreamHandle* handle = stream_->Open(package, number);
    if (handle == nullptr) return false;
    char first = 0;
    const bool read = stream_->Read(&first, 1, 1, handle) == 1;
    stream_->Close(handle);
    return read;
  }
  static std::string First(const std::set<std::string>& places) { return *places.begin(); }

  static TempInstall* install_;
  static bool written_;
  static kittest::SourceNumbers* source_;
  static CStream* stream_;
};

TempInstall* KitHoldsWhatTheProgramNames::install_ = nullptr;
bool KitHoldsWhatTheProgramNames::written_ = false;
kittest::SourceNumbers* KitHoldsWhatTheProgramNames::source_ = nullptr;
CStream* KitHoldsWhatTheProgramNames::stream_ = nullptr;

TEST_F(KitHoldsWhatTheProgramNames, PicturesTheProgramDraws) {
  EXPECT_GT(source_->interfacePictures.size(), 150u) << "the drawing calls were read";
  for (const auto& [number, places] : source_->interfacePictures)
    EXPECT_TRUE(HasPicture(kInterfacePackage, number)) << First(places) << " draws interface picture " << number;
  for (const auto& [number, places] : source_->itemPictures)
    EXPECT_TRUE(HasPicture(kItemPackage, number)) << First(places) << " draws item picture " << number;
}

TEST_F(KitHoldsWhatTheProgramNames, LooksOfTheButtonAndSliderTypesTheWindowsMake) {
  EXPECT_GT(source_->buttonTypes.size(), 100u) << "the windows' buttons were read";
  EXPECT_GE(source_->sliderTypes.size(), 3u) << "the windows' sliders were read";
  for (const auto* types : {&source_->buttonTypes, &source_->sliderTypes}) {
    for (const auto& [type, places] : *types) {
      const int first = CCtrlButtonS::ButtonTexIndex(type);
      for (int look = 0; look < 3; ++look)
        EXPECT_TRUE(HasPicture(kInterfacePackage, first + look))
            << First(places) << " makes type " << type << ", whose look " << first + look << " is missing";
    }
  }
}

TEST_F(KitHoldsWhatTheProgramNames, EffectsTheProgramStarts) {
  CMagicShowControl table;
  ASSERT_GT(table.LoadDescFile((install_->Root() / "data" / "magicfile.mag").string().c_str()), 0);
  EXPECT_GT(source_->effects.size(), 10u) << "the effect calls were read";
  for (const auto& [effect, places] : source_->effects)
    EXPECT_NE(table.GetEffectEntry(effect), nullptr) << First(places) << " starts effect " << effect;
}

TEST_F(KitHoldsWhatTheProgramNames, GoodsTheBuyPromptsOfferWithTheirPictures) {
  g_XmlSimItemMgr.LoadFile("../data/help/itemtemplate.pkt");
  EXPECT_GE(source_->offeredGoods.size(), 3u) << "the buy prompts were read";
  for (const auto& [good, places] : source_->offeredGoods) {
    const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(good);
    EXPECT_NE(item, nullptr) << First(places) << " offers good " << good << ", which the item templates lack";
    if (item != nullptr) {
      EXPECT_TRUE(HasPicture(kItemPackage, item->m_looks))
          << First(places) << " offers good " << good << " with picture " << item->m_looks;
    }
  }
}

TEST_F(KitHoldsWhatTheProgramNames, HelpPagesTheWindowsLink) {
  EXPECT_GT(source_->helpPages.size(), 5u) << "the help links were read";
  for (const auto& [page, places] : source_->helpPages)
    EXPECT_TRUE(std::filesystem::is_regular_file(install_->Root() / "data" / page)) << First(places) << " links " << page;
}

// The kit's tables name pictures by number too: the restaurant's washing events and NPC visit
// entries, its goods, the garden's tool animations and beehive cells.
TEST_F(KitHoldsWhatTheProgramNames, PicturesTheKitsTablesName) {
  g_XmlRestaurantMgr.LoadFile("../data/help/RestaurantMgr.xml");
  ASSERT_TRUE(g_XmlRestaurantMgr.IsLoaded());
  for (int type = 0; type < 2; ++type) {
    CWashEvent event;
    ASSERT_TRUE(g_XmlRestaurantMgr.GetWashEventByType(type, event)) << type;
    EXPECT_TRUE(HasPicture(kInterfacePackage, event.m_tex)) << "washing event " << type << " picture " << event.m_tex;
  }
  for (int id = 1;; ++id) {
    CNpcTime entry;
    if (!g_XmlRestaurantMgr.GetNpcTimeByID(id, entry)) {
      EXPECT_GT(id, 1) << "the NPC visit entries were read";
      break;
    }
    EXPECT_TRUE(HasPicture(kInterfacePackage, entry.m_tex)) << "NPC visit entry " << id << " picture " << entry.m_tex;
  }
  // The goods of the purchase pages and the quick buy, each in the package its cell draws it from.
  EXPECT_FALSE(g_XmlRestaurantMgr.m_goods.empty());
  for (const auto& [id, good] : g_XmlRestaurantMgr.m_goods)
    EXPECT_TRUE(HasPicture(CRestaurantGoodCtrl::GetGoodPackage(static_cast<WORD>(id)), good.m_tex))
        << "restaurant good " << id << " (" << good.m_name << ") picture " << good.m_tex;
  g_XmlGardenMgr.LoadFile("../data/help/GardenMgr.xml");
  ASSERT_TRUE(g_XmlGardenMgr.IsLoaded());
  EXPECT_FALSE(g_XmlGardenMgr.m_animations.empty());
  for (const auto& [tool, animation] : g_XmlGardenMgr.m_animations)
    EXPECT_TRUE(HasPicture(kInterfacePackage, animation.m_tex)) << "garden tool " << tool << " picture " << animation.m_tex;
  EXPECT_FALSE(g_XmlGardenMgr.m_cellTexs.empty());
  for (const auto& [id, cell] : g_XmlGardenMgr.m_cellTexs) {
    // The cell picture, hovered, activated and hovered-activated, in both hive styles.
    for (const int first : {cell.m_tex0, cell.m_tex1})
      for (int look = 0; look < 4; ++look)
        EXPECT_TRUE(HasPicture(kInterfacePackage, first + look)) << "beehive cell " << id << " picture " << first + look;
  }
}

}  // namespace
