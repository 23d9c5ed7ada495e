// What each window of the sweep draws where it opens on the data kit's installation, drawn
// alone on a cleared screen: no control's rectangle lies over part of another's (an edit's text
// above all) unless the window means it, and every text the window or its controls write stays
// readable: nothing drawn after it covers its letters, it stands out from what lies behind it and
// it is not written over another text of its colour. Every edit lies in a well, every close
// button inside its window at a size that reads, every slider and scroll bar shows one thumb on
// its track.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Colours.h"
#include "core/TagClass.h"
#include "housing/FurnitureContentWnd.h"
#include "support/FakePageLibrary.h"
#include "support/GameStageRig.h"
#include "sweep/DrawnTexts.h"
#include "sweep/SweepTables.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/WindowS.h"
#include "ui/richtext/RichTextViewer.h"
#include "world/AutoCompositeWnd.h"

namespace drawnplaces {
namespace {

using sweep::Opening;
using namespace drawntexts;

// Overlaps the windows make on purpose, beside those the sweep itself excuses.
struct Cover {
  const char* className;
  const char* covered;
  const char* covering;
  const char* reason;
};
constexpr char kRestaurantRoom[] =
    "the restaurant is a room: its tables and the boss stand one before the other under the room's front layer";
const Cover kExcusedCovers[] = {
    {"CHundredGridWnd", "CCtrlGoodIcon@*", "CCtrlButtonS@*",
     "a cell's button hides the prize under it until the cell is dug"},
    {"CRestaurantWnd", "CControl@0,0", "CCtrlButtonS@*", "the page buttons stand on the room's front layer"},
    {"CRestaurantWnd", "CRestaurantSTableCtrl@*", "*", kRestaurantRoom},
    {"CRestaurantWnd", "CRestaurantDTableCtrl@*", "*", kRestaurantRoom},
    {"CRestaurantWnd", "CRestaurantBossCtrl@*", "*", kRestaurantRoom},
    {"CExtraMsgWnd", "CChannelViewer@*", "CCtrlButtonS@*",
     "the switch and hang-up buttons stand in the viewer's tab row, between its last tab and its function button"},
    {"CHealthNoticeWnd", "CCtrlMultiEdit@*", "CCtrlButtonS@*",
     "the OK button stands in the foot of the notice's text box, below the lines a notice fills"},
    {"CClothesWnd", "CCtrlEdit@24,328", "CCtrlButtonS@141,323",
     "the name edit holds 12 bytes at most, 72 pixels that end left of the reset button standing in its span"},
    {"CShopOperateWndQ", "CCtrlButtonS@278,97", "CCtrlMultiEdit@30,95",
     "the description box's last 2 pixels lie over the edit toggle's left edge; its text wraps in whole "
     "characters, 240 of the 250 pixels, and never reaches the toggle"},
    {"CGardenExchangeWnd", "CCtrlButtonS@120,220", "CCtrlScroll@50,190",
     "the slider takes the height of the standard thumb, 32 pixels, whose last 2 rows reach into the button row "
     "below it where the thumb passes over the button"},
    {"CTalkNameWndQ", "CCtrlScroll@140,20", "CCtrlButtonS@120,168",
     "the page button stands over the last 4 pixels of the list's bar, whose track runs to the window's bottom "
     "margin"},
    {"CPetSaleWndQ", "CCtrlScroll@*", "CInputEdit@*",
     "a price field holds 7 digits at most, 42 pixels that end left of the list's scroll bar standing in its span; "
     "its well ends there too"},
};

// Texts a check finds covered, crossed or unreadable where the window means it, by window and
// check, each with its reason; a finding that names colours excuses only texts of those colours.
struct Finding {
  const char* className;
  const char* check;
  const char* reason;
  std::vector<DWORD> colours = {};
};
constexpr char kNumberHint[] =
    "the hint bubble that asks for a number stands over the rules' last lines until the player chooses one";
constexpr char kEditHint[] = "the hint bubble over the first edit stands over the title until the player fills it";
constexpr char kLightingRect[] =
    "a window without a skin stands on the lighting rectangle, the interface's first derived shade (dark brown "
    "from the default interface colour) at alpha 0xA0 over whatever lies behind it; the window writes these "
    "colours there, and no picture of the installation lies under them";
const Finding kExcusedTexts[] = {
    {"CFurEleChangeWnd", "text drawn over", kEditHint},
    {"CGuessDigitWnd", "text drawn over", kNumberHint},
    {"CPigPlayWnd", "text drawn over", kNumberHint},
    {"CPowerUpgradeWnd", "text drawn over", kEditHint},
    {"CPointingTransportWnd", "text over text",
     "the map hint written from 477,39 runs over the recent points' title centred at 585,42 until the player opens "
     "the map list; both places are the window's own"},
    {"CSearchDefault", "text over text",
     "the page's bottom line leaves gaps of spaces that its three help links fill in its colour; no letter of the "
     "line lies on a link's"},
    {"CAutoCompositeWnd", "text unreadable", kLightingRect, {CAutoCompositeWnd::kTabColour}},
    {"CLinkeItemBuyWnd", "text unreadable", kLightingRect, {kRed}},
    {"CLinkeItemSaleWnd", "text unreadable", kLightingRect, {kRed}},
    {"CUseLuckyWnd", "text unreadable", kLightingRect, {kBlack, kRed}},
    {"CMessageWndS", "bar",
     "the pane's bar lays its skin's three track pieces, whose stretched middle piece is framed: the track ends in "
     "a band of the frame's colour at each end, under the thumb's end places"},
    {"CFurnitureContentWnd", "text unreadable",
     "the list writes black entries, cyan headers and purple links in one column, in rows the book decides: black "
     "and purple read together only on a ground of relative luminance 0.6 or more, cyan only on 0.29 or less; on "
     "the kit's mid-grey ground the black and the cyan read, the purple links do not",
     {CFurnitureContentWnd::kPurple}},
};

// Windows that a host window opens over part of its own face, as the host means: the texts the
// host and its other parts write under them are hidden, and only those are spared the check that
// nothing covers a text.
struct HostCover {
  const char* className;
  const char* reason;
};
constexpr char kGardenFunctionWindow[] =
    "the garden centres its function windows on itself, and their cards, reels and cells need more than the 640 "
    "pixels between its seed rank column and the mirror of that column: they lie over the column (the beehive and "
    "the research rules over the wealth and love line too), as over the plots the garden hides while they are open";
const HostCover kHostCovers[] = {
    {"CGardenCellWnd", kGardenFunctionWindow},     {"CGardenFruitWnd", kGardenFunctionWindow},
    {"CGardenResearchRuleWnd", kGardenFunctionWindow}, {"CGardenResearchWnd", kGardenFunctionWindow},
    {"CGardenSeedInfoWnd", kGardenFunctionWindow}, {"CGardenShopWnd", kGardenFunctionWindow},
};

bool CoversItsHost(const std::string& className) {
  return std::ranges::any_of(kHostCovers, [&](const HostCover& entry) { return className == entry.className; });
}

// Whether a finding of the check in the window, on a text of `colour` when the check is about a
// text, is excused.
bool IsExcusedFinding(const std::string& className, const std::string& check,
                      std::optional<DWORD> colour = std::nullopt) {
  return std::ranges::any_of(kExcusedTexts, [&](const Finding& entry) {
    return className == entry.className && check == entry.check &&
           (entry.colours.empty() ||
            (colour && std::ranges::find(entry.colours, *colour | 0xFF000000) != entry.colours.end()));
  });
}

// A control named "Class@*" stands for every control of that class in the window, "*" for any.
bool Names(const char* listed, const std::string& control) {
  const std::string name = listed;
  if (name == "*") return true;
  if (name.ends_with("@*")) return control.starts_with(name.substr(0, name.size() - 1));
  return control == name;
}

bool IsExcusedCover(const std::string& className, const std::string& covered, const std::string& covering) {
  return sweep::IsExcusedOverlap(className, covered, covering) || IsExcusedFinding(className, "covered") ||
         std::ranges::any_of(kExcusedCovers, [&](const Cover& entry) {
           return className == entry.className && Names(entry.covered, covered) && Names(entry.covering, covering);
         });
}

// ---- The controls a window places ----

struct Placed {
  CControl* control;
  std::vector<int> path;  // child indices from the window down; a lower index is drawn later
  RECT drawn{};           // where it draws
};

void CollectPlaced(CControl& parent, std::vector<int>& path, std::vector<Placed>& placed) {
  auto* container = dynamic_cast<CControlContainer*>(&parent);
  if (container == nullptr || dynamic_cast<CRichTextViewer*>(&parent) != nullptr) return;
  int index = 0;
  for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext, ++index) {
    if (child->m_bShow == 0) continue;
    path.push_back(index);
    if (child->m_nWidth > 0 && child->m_nHeight > 0) placed.push_back({child, path});
    CollectPlaced(*child, path, placed);
    path.pop_back();
  }
}

// Whether `a` is drawn after `b`: at the first place their paths part, the lower index.
bool DrawnAfter(const Placed& a, const Placed& b) {
  const auto [ia, ib] = std::ranges::mismatch(a.path, b.path);
  if (ia == a.path.end() || ib == b.path.end()) return ia != a.path.end();
  return *ia < *ib;
}

RECT RectOf(const CControl& c) { return {c.m_nScreenX, c.m_nScreenY, c.m_nScreenX + c.m_nWidth, c.m_nScreenY + c.m_nHeight}; }

bool Overlap(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::string Key(const CControl& window, const CControl& control) {
  return sweep::ControlKey(control.GetRuntimeClass()->m_lpszClassName, control.m_nScreenX - window.m_nScreenX,
                           control.m_nScreenY - window.m_nScreenY);
}

std::string Describe(const CControl& window, const CControl& control) {
  std::ostringstream out;
  out << Key(window, control) << " " << control.m_nWidth << "x" << control.m_nHeight;
  return out.str();
}

// Whether a text noted is `text`, written at its place.
auto SamePlace(const TextRecorder::Written& text) {
  return [&text](const TextRecorder::Written& other) {
    return other.text == text.text && other.after.box.left == text.after.box.left &&
           other.after.box.top == text.after.box.top;
  };
}

class DrawnPlaces : public TextRig, public ::testing::WithParamInterface<Opening> {
 protected:
  void TearDown() override {
    FakePageLibrary::Remove();  // what an opening installed for the browser control
    TextRig::TearDown();
  }

  static CCtrlWindowS* FindWindow(CControl& parent, const std::string& className) {
    auto* container = dynamic_cast<CControlContainer*>(&parent);
    for (CControl* child = container != nullptr ? container->m_pFirstChild : nullptr; child != nullptr;
         child = child->m_pNext) {
      auto* window = dynamic_cast<CCtrlWindowS*>(child);
      if (window != nullptr && className == child->GetRuntimeClass()->m_lpszClassName) return window;
      if (CCtrlWindowS* inner = FindWindow(*child, className)) return inner;
    }
    return nullptr;
  }

  // The window opened as the game opens it, its pictures loaded and its first moves over.
  CCtrlWindowS* Open(const Opening& opening) {
    if (opening.prepare != nullptr) opening.prepare();
    if (opening.opener != nullptr) {
      FrameWithPicturesLoaded();
      if (CControl* opener = opening.opener()) ClickOn(opener);
    } else if (opening.command != 0) {
      root_->Msg(opening.command, opening.word, opening.param);
    }
    if (opening.reply != nullptr) opening.reply();
    Frame();
    FrameWithPicturesLoaded();
    constexpr int kSettleFrames = 20;
    for (int i = 0; i < kSettleFrames; ++i) Frame();
    return FindWindow(*root_, opening.className);
  }

  // Where the control draws: the bounds of the pixels it changes drawn alone on a cleared
  // screen; an edit's whole text area, where its text goes once typed.
  RECT DrawnBox(CControl& control) {
    if (dynamic_cast<const CCtrlEdit*>(&control) != nullptr || dynamic_cast<const CCtrlMultiEdit*>(&control) != nullptr)
      return RectOf(control);
    constexpr LONG kMargin = 16;
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    const DWORD ground = ReadPatch(graphic_->GetDevice(), {0, 0, 1, 1}).pixels.at(0);
    control.Draw();
    const RECT own = RectOf(control);
    const RECT area = {std::max<LONG>(own.left - kMargin, 0), std::max<LONG>(own.top - kMargin, 0),
                       std::min<LONG>(own.right + kMargin, screen_.cx), std::min<LONG>(own.bottom + kMargin, screen_.cy)};
    const Patch patch = ReadPatch(graphic_->GetDevice(), area);
    RECT box = {area.right, area.bottom, area.left, area.top};
    for (LONG y = area.top; y < area.bottom; ++y)
      for (LONG x = area.left; x < area.right; ++x)
        if (patch.At(x, y) != ground)
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    return box;
  }

  void CheckCovers(const std::string& name, CCtrlWindowS& window) {
    std::vector<int> path;
    std::vector<Placed> placed;
    CollectPlaced(window, path, placed);
    for (Placed& p : placed) p.drawn = DrawnBox(*p.control);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Placed* a = &placed[i];
        const Placed* b = &placed[j];
        if (a->control->IsAncestorOf(b->control) || b->control->IsAncestorOf(a->control)) continue;
        if (!Overlap(a->drawn, b->drawn)) continue;
        if (DrawnAfter(*b, *a)) std::swap(a, b);  // a lies over b
        const std::string covered = Key(window, *b->control);
        const std::string covering = Key(window, *a->control);
        if (IsExcusedCover(name, covered, covering)) continue;
        const bool edit = dynamic_cast<const CCtrlEdit*>(b->control) != nullptr;
        ADD_FAILURE() << "SWEEP | " << name << " | " << Describe(window, *b->control) << " | covered: "
                      << (edit ? "its text area lies" : "what it draws lies") << " partly under what "
                      << Describe(window, *a->control) << " draws";
      }
    }
  }

  // The window drawn by the root as in a frame, the other windows under the root hidden, its
  // texts noted as they are written; what the root writes itself, drawn first with no window
  // shown, is left out. For a window that its host opens over part of the host's face, the texts
  // the host writes with the window hidden are noted apart.
  void DrawAlone(CCtrlWindowS& window) {
    CControl* own = &window;
    while (own->m_pParent != nullptr && own->m_pParent != root_) own = own->m_pParent;
    std::vector<CControl*> shown;
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (child->m_bShow != 0) shown.push_back(child);
    const auto drawn = [&](const CControl* top) {
      for (CControl* child : shown) child->m_bShow = child == top ? 1 : 0;
      graphic_->EndFrame(nullptr, nullptr);
      graphic_->BeginFrame(nullptr, rendertest::kBackground);
      graphic_->ClearScreen(nullptr, rendertest::kBackground);
      fonts_->written.clear();
      fonts_->recording = true;
      root_->Draw();
      fonts_->recording = false;
      return fonts_->written;
    };
    const std::vector<TextRecorder::Written> rootsOwn = drawn(nullptr);
    hostsOwn_.clear();
    if (own != &window && CoversItsHost(window.GetRuntimeClass()->m_lpszClassName)) {
      window.m_bShow = 0;
      hostsOwn_ = drawn(own);
      window.m_bShow = 1;
    }
    drawn(own);
    std::erase_if(fonts_->written,
                  [&](const TextRecorder::Written& text) { return std::ranges::any_of(rootsOwn, SamePlace(text)); });
    for (CControl* child : shown) child->m_bShow = 1;
  }

  void CheckTexts(const std::string& name) {
    constexpr double kLeastContrast = 2.5;
    for (const TextRecorder::Written& text : fonts_->written) {
      if (text.after.pixels.empty()) continue;
      const int letters = text.Letters();
      const int lost = text.Lost(ReadPatch(graphic_->GetDevice(), text.after.box));
      const DWORD ground = text.Ground();
      const std::string where = " \"" + text.text + "\" at " + std::to_string(text.after.box.left) + "," +
                                std::to_string(text.after.box.top);
      const bool hostsOwn = std::ranges::any_of(hostsOwn_, SamePlace(text));
      if (letters > 0 && lost * 5 > letters && !hostsOwn && !IsExcusedFinding(name, "text drawn over", text.colour))
        ADD_FAILURE() << "SWEEP | " << name << " | - | text drawn over:" << where << ": " << lost << " of its "
                      << letters << " pixels are covered by what the window draws after it";
      if (!text.outlined && Contrast(text.colour | 0xFF000000, ground) < kLeastContrast &&
          !IsExcusedFinding(name, "text unreadable", text.colour))
        ADD_FAILURE() << "SWEEP | " << name << " | - | text unreadable:" << where << " in " << std::hex
                      << text.colour << " on " << ground << std::dec;
      if (text.OverTextOfItsColour() && !IsExcusedFinding(name, "text over text", text.colour))
        ADD_FAILURE() << "SWEEP | " << name << " | - | text over text:" << where
                      << " is written over pixels of its own colour already there";
    }
  }

  CControl& TopWindow(CCtrlWindowS& window) {
    CControl* own = &window;
    while (own->m_pParent != nullptr && own->m_pParent != root_) own = own->m_pParent;
    return *own;
  }

  RECT OnScreen(RECT box) const {
    return {std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0), std::min<LONG>(box.right, screen_.cx),
            std::min<LONG>(box.bottom, screen_.cy)};
  }

  // On the window drawn alone: every edit a player can type into or pick in lies in a well, a
  // ground of its own that is not the window's body, so that a player sees where to type before
  // typing; the typed text reads on it. An edit that shows its ground only while it has the focus
  // (the panel's chat line, which the player opens with Enter) is looked at with the focus.
  void CheckEditWells(const std::string& name, CCtrlWindowS& window) {
    constexpr double kLeastContrast = 2.5;
    const DWORD body = Dominant(ReadPatch(graphic_->GetDevice(), OnScreen(RectOf(window))));
    std::vector<int> path;
    std::vector<Placed> placed;
    CollectPlaced(window, path, placed);
    for (const Placed& p : placed) {
      auto* edit = dynamic_cast<CCtrlEdit*>(p.control);
      if (edit == nullptr || edit->m_nHeight < 6 || !edit->IsEnabled()) continue;
      DWORD ground = Dominant(ReadPatch(graphic_->GetDevice(), OnScreen(RectOf(*edit))));
      if (ground == body && !edit->HasFocus()) {
        CControl* focus = root_->GetFocus();
        edit->SetFocus();
        DrawAlone(window);
        ground = Dominant(ReadPatch(graphic_->GetDevice(), OnScreen(RectOf(*edit))));
        (focus != nullptr ? focus : static_cast<CControl*>(&window))->SetFocus();
        DrawAlone(window);
      }
      if (ground == body)
        ADD_FAILURE() << "SWEEP | " << name << " | " << Describe(window, *edit)
                      << " | edit without a well: it stands on the window's body colour " << std::hex << body << std::dec;
      else if (Contrast(edit->m_dwTextColor | 0xFF000000, ground) < kLeastContrast)
        ADD_FAILURE() << "SWEEP | " << name << " | " << Describe(window, *edit) << " | typed text unreadable: "
                      << std::hex << edit->m_dwTextColor << " on its well " << ground << std::dec;
    }
  }

  // The window's close button lies inside it and is drawn as a button, not squashed to a bar.
  void CheckCloseButton(const std::string& name, CCtrlWindowS& window) {
    CCtrlButtonS* close = window.m_pCloseBtn;
    if (close == nullptr || close->m_bShow == 0) return;
    constexpr LONG kLeastSide = 10;
    const RECT drawn = DrawnBox(*close);
    const RECT own = RectOf(window);
    const bool inside = drawn.left >= own.left && drawn.top >= own.top && drawn.right <= own.right &&
                        drawn.bottom <= own.bottom;
    const bool reads = drawn.right - drawn.left >= kLeastSide && drawn.bottom - drawn.top >= kLeastSide;
    if (!inside || !reads)
      ADD_FAILURE() << "SWEEP | " << name << " | " << Describe(window, *close) << " | close button "
                    << (inside ? "" : "outside its window ") << (reads ? "" : "too small to read ") << "(drawn "
                    << drawn.left - own.left << "," << drawn.top - own.top << " to " << drawn.right - own.left << ","
                    << drawn.bottom - own.top << " in a window of " << window.m_nWidth << "x" << window.m_nHeight << ")";
  }

  // The pixels across a bar at a place along it, on the window drawn alone.
  std::vector<DWORD> AcrossBar(const CCtrlScroll& bar, int along) {
    const RECT line = bar.m_bVertical != 0
                          ? RECT{bar.m_nScreenX, bar.m_nScreenY + along, bar.m_nScreenX + bar.m_nWidth,
                                 bar.m_nScreenY + along + 1}
                          : RECT{bar.m_nScreenX + along, bar.m_nScreenY, bar.m_nScreenX + along + 1,
                                 bar.m_nScreenY + bar.m_nHeight};
    return ReadPatch(graphic_->GetDevice(), OnScreen(line)).pixels;
  }

  // Every slider and scroll bar shows its thumb and its track (its own, or the groove of the
  // window's skin under it), and nothing else at its ends: with the thumb at one end, the other
  // end shows the track as the track's middle does. The bar is given a range for the look and
  // put back; where the window sets the bar's place itself as it draws, the thumb is looked for
  // where it stands after drawing.
  void CheckBars(const std::string& name, CCtrlWindowS& window) {
    std::vector<int> path;
    std::vector<Placed> placed;
    CollectPlaced(window, path, placed);
    CControl& top = TopWindow(window);
    for (const Placed& p : placed) {
      auto* bar = dynamic_cast<CCtrlScroll*>(p.control);
      if (bar == nullptr) continue;
      const int length = bar->m_bVertical != 0 ? bar->m_nHeight : bar->m_nWidth;
      const int thumb = bar->m_bVertical != 0 ? bar->m_nThumbHeight : bar->m_nThumbWidth;
      if (bar->GetTrackLength() < 2 * thumb) continue;  // a thumb that nearly fills the bar has no ends to see
      const int range = bar->GetRange();
      const int position = bar->GetPos();
      const int start = bar->m_nButtonSize + thumb / 2;
      const int end = length - bar->m_nButtonSize - thumb / 2 - 1;
      constexpr int kLookRange = 100;
      bar->SetRange(kLookRange);
      std::string fault;
      for (const int wanted : {0, kLookRange}) {
        bar->SetPos(wanted);
        graphic_->ClearScreen(nullptr, rendertest::kBackground);
        top.Draw();
        const int thumbPlace = bar->ThumbOffset() + thumb / 2;
        const bool nearStart = thumbPlace < length / 2;
        const int farEnd = nearStart ? end : start;
        const int away = nearStart ? length * 3 / 4 : length / 4;  // the track, clear of the thumb
        const std::vector<DWORD> track = AcrossBar(*bar, away);
        const std::vector<DWORD> atThumb = AcrossBar(*bar, thumbPlace);
        const std::vector<DWORD> atFarEnd = AcrossBar(*bar, farEnd);
        bar->m_bShow = 0;
        graphic_->ClearScreen(nullptr, rendertest::kBackground);
        top.Draw();
        const std::vector<DWORD> withoutBar = AcrossBar(*bar, away);
        bar->m_bShow = 1;
        const bool groove = std::ranges::adjacent_find(withoutBar, std::not_equal_to{}) != withoutBar.end();
        if (atThumb == track) fault = "no thumb to be seen";
        else if (track == withoutBar && !groove) fault = "no track";
        else if (atFarEnd != track) fault = "something beside the track at an end";
        if (!fault.empty()) break;
      }
      bar->SetRange(range);
      bar->SetPos(position);
      if (!fault.empty() && !IsExcusedFinding(name, "bar"))
        ADD_FAILURE() << "SWEEP | " << name << " | " << Describe(window, *bar) << " | bar: " << fault;
    }
  }

  void Check(const Opening& opening) {
    struct Tidy {
      void (*tidy)();
      ~Tidy() {
        if (tidy != nullptr) tidy();
      }
    } const tidy{opening.tidy};
    CCtrlWindowS* window = Open(opening);
    // A window that closes by itself while it settles (an effect) leaves nothing to read; the
    // sweep checks that it opens.
    if (window == nullptr) return;
    CheckCovers(opening.className, *window);
    DrawAlone(*window);
    SaveScreen(opening.className);
    CheckTexts(opening.className);
    CheckEditWells(opening.className, *window);
    CheckCloseButton(opening.className, *window);
    CheckBars(opening.className, *window);
  }

  std::vector<TextRecorder::Written> hostsOwn_;  // the host's texts under a window that covers them
};

TEST_P(DrawnPlaces, ControlsLieApartAndTextsStayReadable) { Check(GetParam()); }

std::vector<Opening> InTheGame(sweep::Shard shard) {
  std::vector<Opening> openings = sweep::Openings(shard);
  std::erase_if(openings, [](const Opening& opening) { return opening.stage != sweep::Stage::kGame; });
  return openings;
}

std::string OpeningName(const ::testing::TestParamInfo<Opening>& info) {
  return std::string(info.param.className) + info.param.variant;
}

INSTANTIATE_TEST_SUITE_P(Hud, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kHud)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Trade, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kTrade)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Items, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kItems)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Social, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kSocial)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Arena, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kArena)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Home, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kHome)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Auto, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kAuto)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Garden, DrawnPlaces, ::testing::ValuesIn(InTheGame(sweep::Shard::kGarden)), OpeningName);

}  // namespace
}  // namespace drawnplaces
