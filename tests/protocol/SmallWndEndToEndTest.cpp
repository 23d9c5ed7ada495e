// The small in-game windows against the scripted game server: a common dialog answered with
// typed text, the teleporter opened by its two lists and a team teleport to a cell, the revive
// count-down given up, and a newbie prompt opened (tools/testserver/scripts/small_windows.script).
#include <cstring>

#include "Packages.h"
#include "hud/CommonDlgWnd.h"
#include "hud/CountDownWnd.h"
#include "hud/NewbiePromptMsgMgr.h"
#include "hud/PointingTransportWnd.h"
#include "hud/SmallWndServices.h"
#include "hud/TransportPointList.h"
#include "render/Stream.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/WindowSAuto.h"
#include "world/MapCellGrid.h"

using namespace testserver;

namespace {

// The preview of number 7: a 493 x 375 picture over a 493 x 375 map, so that a view point is
// its cell.
constexpr int kPreview = 7;

// Plays one scripted session in which server messages open windows one after another and the test
// answers each. SetUp writes a small picture and map header to disk and installs the stream and
// cell grid behind their global pointers before anything connects. The test waits with Pump until
// a window exists, then drives it through direct messages. The waits must follow the order of the
// script.
class SmallWndEndToEnd : public ProtocolTest {
 protected:
  static constexpr WORD kSide[2] = {493, 375};
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallSmallWndServices();
    // The raster starts with six bytes: two zero bytes, then width and height as words at offset
    // 2. The pixels follow at two bytes each, 493 * 375 * 2 = 369750 bytes.
    std::string raster(6, '\0');
    std::memcpy(raster.data() + 2, kSide, sizeof kSide);
    raster.append(std::size_t{kSide[0]} * kSide[1] * 2, '\x44');
    datakit::CSglWriter minimaps;
    minimaps.SetEntry(kPreview, raster);
    ASSERT_TRUE(minimaps.WriteTo(install_.Root() / "data" / "mmap.sgl"));
    const MapFileHeader header{16, 3, kSide[0], kSide[1]};
    // Only the header is written; no cell data follows it.
    install_.Write("Data/Map/7.nmp", std::string(reinterpret_cast<const char*>(&header), sizeof header));
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
  }
  void TearDown() override {
    // The base goes first, while the stream and grid still exist. Each global pointer is then
    // cleared before its object is destroyed, so it never dangles.
    ProtocolTest::TearDown();
    g_pMapCellGrid = nullptr;
    grid_.reset();
    g_pStream = nullptr;
    stream_.reset();
  }
  // The first child of the root of a class.
  template <typename Window>
  Window* Find() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      // A hidden child is passed over, so a window counts as found only while it is shown.
      // Grandchildren are not searched.
      if (auto* window = dynamic_cast<Window*>(child); window != nullptr && window->m_bShow) return window;
    }
    return nullptr;
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }

  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CMapCellGrid> grid_;
};

TEST_F(SmallWndEndToEnd, EachWindowOpensFromItsMessageAndAnswersExactly) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  g_pGameData->m_simpleData.m_teamMemberNames = {"mate"};
  StartServer(LoadScript("small_windows.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  ASSERT_TRUE(Pump([&] { return Find<CCommonDlgWnd>() != nullptr; })) << Errors();
  CCommonDlgWnd* dialog = Find<CCommonDlgWnd>();
  EXPECT_EQ(dialog->GetStyle().strText, "Name?");
  for (const char c : std::string("xyz")) dialog->GetEdit()->OnChar(static_cast<BYTE>(c));
  // The click notice goes straight to the dialog with the button as its parameter, so no pointer
  // position is involved.
  dialog->Msg(kNtClicked, 0, CtrlParam(dialog->GetOkButton()));

  ASSERT_TRUE(Pump([&] { return *root_->FindAutoWndSlot(CPointingTransportWnd::kId) != nullptr; })) << Errors();
  auto* teleporter = static_cast<CPointingTransportWnd*>(*root_->FindAutoWndSlot(CPointingTransportWnd::kId));
  EXPECT_EQ(g_TransportPointList.m_chosen.mapId, 205);
  EXPECT_FLOAT_EQ(teleporter->GetView().GetZoom(), 1.0f);
  teleporter->StartTargetMode();
  // At zoom 1 a view point is its cell, so an offset of 120, 87 from the view origin picks cell
  // 120, 87.
  const POINT cell{CPointingTransportWnd::kViewOrigin.x + 120, CPointingTransportWnd::kViewOrigin.y + 87};
  // The point travels in one parameter, x in the low 16 bits and y above them. The shift binds
  // tighter than the or.
  root_->Msg(CPointingTransportWnd::kId, CPointingTransportWnd::kChooseAt, cell.x | cell.y << 16);
  ASSERT_TRUE(teleporter->IsTargetChosen());
  ASSERT_TRUE(Pump([&] { return *root_->FindAutoWndSlot(CPTLearderWnd::kId) != nullptr; }));
  root_->Msg(CPTLearderWnd::kId, CPTLearderWnd::kSendTeam, 0);

  ASSERT_TRUE(Pump([&] { return *root_->FindAutoWndSlot(CCountDownWnd::kId) != nullptr; })) << Errors();
  auto* countDown = static_cast<CCountDownWnd*>(*root_->FindAutoWndSlot(CCountDownWnd::kId));
  EXPECT_EQ(countDown->GetDuration(), 20000u);
  countDown->Msg(kNtClicked, 0, CtrlParam(countDown->GetQuitButton()));

  ASSERT_TRUE(Pump([&] { return *root_->FindAutoWndSlot(CNewbiePromptMsgMgr::kWndId) != nullptr; })) << Errors();
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_byKind, 1);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_wPicture, 3);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_wStep, 4);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_strText, "Click the map");

  // The client closes first and the server is given time to finish, so that the errors read next
  // cover the whole script.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
  // The prompt manager is global, so it is put back to its default state for later tests.
  g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr{};
}

}  // namespace
