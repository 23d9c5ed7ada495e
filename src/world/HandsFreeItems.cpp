/*
 * Shows the item names of the automatic pickup and supply settings as folders of lines that can be
 * ticked. Opening a page creates its folders under the page's root. The shared folder class does
 * the measuring, drawing and hit testing, and asks the derived class for the names, the state of a
 * tick and the flip. Names and ticks are fetched anew from the settings manager at each use, so
 * the folders keep no copy that could go stale.
 */
#include "world/HandsFreeItems.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "world/XmlAutoPickMgr.h"

IMPLEMENT_TAGCLASS(CHandsFreeItem, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CAutoDrugItem, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CHandsFreeType, CCtrlClubItem)
IMPLEMENT_TAGCLASS(CAutoDrugType, CCtrlClubItem)

namespace {

constexpr int kItemNameX = 18;
constexpr int kSwitchSkin = 2;
constexpr int kRootMargin = 5;
constexpr const char* kDrugCaptions[2] = {"半成品红药", "半成品蓝药"};

// Creates a folder of the root with the tip of its switch and its caption beside the switch,
// where the lines' names start.
void AddFolder(CCtrlFolderR* root, CCtrlFolderR* folder, const char* caption, const char* tip) {
  folder->Create(root, caption, kSwitchSkin);
  if (CCtrlButtonS* knob = folder->GetSwitch()) {
    knob->SetTips(tip);
    knob->PlaceCaptionAt(kItemNameX);
  }
}

}  // namespace

// ---- Ticked lines ----------------------------------------------------------------------------

int CTickListFolder::LinesTop() const { return GetSwitch() != nullptr ? GetSwitch()->m_nHeight : 0; }

// The lines take the height below the switch and the view's width.
FolderHeadExtent CTickListFolder::GetHeadExtent() {
  // Without a view the width is 0, while the height still follows from the number of lines.
  const int width = GetView() != nullptr ? GetView()->m_nWidth - kIndent : 0;
  return {static_cast<int>(Lines().size()) * GetRowHeight(), 0, width, 0};
}

// Only the height counts, so a row reacts over its full width. With a switch 20 high and rows of
// 16, y 53 gives (53 - 20) / 16 = 2, the third line; a point on the switch or below the last line
// gives -1.
int CTickListFolder::LineAt(int y) const {
  if (!IsOpen() || y < LinesTop()) return -1;
  const int line = (y - LinesTop()) / GetRowHeight();
  return line < static_cast<int>(Lines().size()) ? line : -1;
}

void CTickListFolder::OnDraw() {
  TRACE_SCOPE("CTickListFolder::OnDraw");
  if (!IsOpen()) return;
  const CControl* view = GetView();
  const std::vector<std::string> lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int y = LinesTop() + static_cast<int>(i) * GetRowHeight();
    // The view's bounds are in screen coordinates, so the line is converted for the test, while
    // the drawing calls below take the position within the folder.
    const int screenY = m_nScreenY + y;
    // A line that would stick out of the view at the top or bottom is left out whole.
    if (view != nullptr && (screenY < view->m_nScreenY || screenY + GetRowHeight() > view->m_nScreenY + view->m_nHeight))
      continue;
    DrawTextureByNum(0, y, IsTicked(lines[i]) ? kTickOn : kTickOff, tk::kInterfacePackage, kWhite);
    DrawString(kItemNameX, y + 1, lines[i].c_str(), kWhite, 0, 0, 0, 1);
  }
}

bool CTickListFolder::OnMouseMove(int x, int y) {
  const int line = LineAt(y);
  const std::vector<std::string> lines = Lines();
  // Off the lines the tip is cleared, or the name of the last line would remain.
  SetTips(line >= 0 ? lines[static_cast<std::size_t>(line)].c_str() : nullptr);
  return CCtrlFolderR::OnMouseMove(x, y);
}

bool CTickListFolder::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CTickListFolder::OnLeftButtonUp");
  // The base class handles the click first, so LineAt judges by the open state it leaves behind.
  // Its answer is returned even when a line was flipped.
  const bool handled = CCtrlFolderR::OnLeftButtonUp(x, y);
  const int line = LineAt(y);
  if (line >= 0) Flip(Lines()[static_cast<std::size_t>(line)]);
  return handled;
}

// ---- The pick list: the items of one type ------------------------------------------------------

std::vector<std::string> CHandsFreeItem::Lines() const {
  std::vector<std::string> names;
  // The switch's caption is the key to the type, so it must stay equal to the type name that
  // OnOpenItem gave it. An unknown type yields no lines.
  const char* caption = GetSwitch() != nullptr ? GetSwitch()->GetText() : nullptr;
  if (const CXmlAutoPickType* type = GetAutoPickMgr().FindType(caption))
    for (const CXmlAutoPickItem& item : type->m_items) names.push_back(item.m_name);
  return names;
}

// The setting is looked up by name alone, so an item listed under two types has the same tick in
// both.
bool CHandsFreeItem::IsTicked(const std::string& name) const { return GetAutoPickMgr().IsItemPickOn(name.c_str()) != 0; }

void CHandsFreeItem::Flip(const std::string& name) {
  TRACE_SCOPE("CHandsFreeItem::Flip");
  GetAutoPickMgr().SetItemPickOn(name.c_str(), !IsTicked(name));
}

// ---- The supply list: one semi-finished potion list --------------------------------------------

std::vector<std::string> CAutoDrugItem::Lines() const {
  std::vector<std::string> names;
  // The index given at construction picks the potion list, and OnOpenItem pairs it with the
  // caption of the same index.
  for (const CXmlAutoPickItem& item : GetAutoPickMgr().GetSemiDrugs(m_nIndex)) names.push_back(item.m_name);
  return names;
}

bool CAutoDrugItem::IsTicked(const std::string& name) const { return GetAutoPickMgr().IsUseSemiOn(name.c_str()) != 0; }

void CAutoDrugItem::Flip(const std::string& name) {
  TRACE_SCOPE("CAutoDrugItem::Flip");
  GetAutoPickMgr().SetUseSemiOn(name.c_str(), IsTicked(name) ? 0 : 1);
}

// ---- The two list pages ------------------------------------------------------------------------

void CHandsFreeType::OnOpenItem() {
  TRACE_SCOPE("CHandsFreeType::OnOpenItem");
  if (!IsItemOpen()) return;
  ReSize(kWidth, kHeight);
  // Leaves the top 18 pixels of the page free above the folders.
  SetRootBelow(kListTop);
  GetRoot()->SetMargin(kRootMargin);
  // A type without a name is skipped, since its folder would have neither a caption nor a key to
  // find its items.
  for (const CXmlAutoPickType& type : GetAutoPickMgr().GetTypes())
    if (!type.m_name.empty()) AddFolder(GetRoot(), new CHandsFreeItem(), type.m_name.c_str(), "点选后自动捡取");
}

void CAutoDrugType::OnOpenItem() {
  TRACE_SCOPE("CAutoDrugType::OnOpenItem");
  if (!IsItemOpen()) return;
  ReSize(kWidth, kHeight);
  SetRootBelow(0);
  GetRoot()->SetMargin(kRootMargin);
  for (int index = 0; index < 2; ++index)
    AddFolder(GetRoot(), new CAutoDrugItem(index), kDrugCaptions[index], "勾上则会自动使用");
}
