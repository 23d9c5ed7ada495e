/*
 * Lays out, draws and hit-tests the nodes of the trace trees, and holds the hover and selected
 * node that all trees share. SetText builds new nodes that have no place yet; Layout then walks
 * down from the root and gives each its x, row and size. Draw and HitTest only read those numbers,
 * so Layout has to run after a change of text, children or switch. Activate handles a click and
 * returns flags that tell the owner what to do next.
 */
#include "ui/TreeNode.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/XmlTaskTraceParse.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/RichTextServices.h"

namespace {

CTreeNode* s_pHover = nullptr;
CTreeNode* s_pSelected = nullptr;

constexpr int kSwitchClosed = 8104;
constexpr int kSwitchOpen = 8107;
constexpr int kIcon = 8101;

}  // namespace

// ---- CTreeNode ----------------------------------------------------------------------------

CTreeNode::~CTreeNode() {
  // No leave or unselect hook runs here; the pointer is dropped so that the next SetHover or
  // SetSelected does not call into a destroyed node.
  if (s_pHover == this) s_pHover = nullptr;
  if (s_pSelected == this) s_pSelected = nullptr;
}

CTreeNode* CTreeNode::GetHover() { return s_pHover; }
CTreeNode* CTreeNode::GetSelected() { return s_pSelected; }

void CTreeNode::SetHover(CTreeNode* node) {
  TRACE_SCOPE("CTreeNode::SetHover");
  if (node == s_pHover) return;
  CTreeNode* old = s_pHover;
  // The old node is told while it is still the hover node, the new one only after the change, so
  // GetHover inside either hook gives the node being called.
  if (old != nullptr) old->OnHoverLeave(node);
  s_pHover = node;
  if (node != nullptr) node->OnHoverEnter(old);
}

void CTreeNode::SetSelected(CTreeNode* node) {
  TRACE_SCOPE("CTreeNode::SetSelected");
  if (node == s_pSelected) return;
  CTreeNode* old = s_pSelected;
  if (old != nullptr) old->OnUnselect(node);
  s_pSelected = node;
  if (node != nullptr) node->OnSelect(old);
}

bool CTreeNode::IsInHitBox(int x, int y) const {
  // Takes tree coordinates, with row 0 at y 0, so the caller adds its scroll offset first. The
  // near edge is left out and the far one kept: row 2 with height 18 answers y 37 to 54, and row 3
  // takes over at 55. A node of width 0 is never hit.
  const int top = m_nRow * kRowHeight;
  return m_nX < x && x <= m_nX + m_nWidth && top < y && y <= top + m_nHeight;
}

CTreeNode* CTreeNode::HitTest(int x, int y) { return IsInHitBox(x, y) ? this : nullptr; }

void CTreeNode::DrawHover(int xOrigin, int yOrigin, int firstRow) {
  if (s_pHover != this) return;
  const int top = RowTop(yOrigin, firstRow);
  tk::DrawRect(kHoverOutline, xOrigin + m_nX, top, xOrigin + m_nX + m_nWidth, top + m_nHeight, 1);
}

void CTreeNode::Layout(int x, int row) {
  m_nX = x;
  m_nRow = row;
}

void CTreeNode::DrawIcon(int xOrigin, int yOrigin, int firstRow, int number) const {
  ITexture* icon = tk::GetTex(tk::kInterfacePackage, number);
  if (icon == nullptr) return;
  const int x = xOrigin + m_nX + (m_nWidth - icon->GetImageWidth()) / 2;
  const int y = RowTop(yOrigin, firstRow) + (m_nHeight - icon->GetImageHeight()) / 2;
  tk::DrawTextureNL(x, y, icon, 0xFFFFFFFF);
}

// ---- Switch and icon ----------------------------------------------------------------------

void CTreeSwitchNode::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  m_nWidth = kWidth;
  m_nHeight = kRowHeight;
  m_nRows = 1;
}

void CTreeSwitchNode::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  if (!IsRowVisible(firstRow, rowCount)) return;
  const int number = (m_bOpen != 0 ? kSwitchOpen : kSwitchClosed) + (GetHover() == this ? 1 : 0);
  DrawIcon(xOrigin, yOrigin, firstRow, number);
}

WORD CTreeSwitchNode::Activate() {
  TRACE_SCOPE("CTreeSwitchNode::Activate");
  // Only the flag flips here; the folder's rows and height stay as they were until the owner
  // answers kLayoutChanged with a Layout.
  m_bOpen = m_bOpen != 0 ? 0 : 1;
  return kLayoutChanged;
}

void CTreeIconNode::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  m_nWidth = CTreeSwitchNode::kWidth;
  m_nHeight = kRowHeight;
  m_nRows = 1;
}

void CTreeIconNode::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  if (!IsRowVisible(firstRow, rowCount)) return;
  DrawIcon(xOrigin, yOrigin, firstRow, kIcon + (GetHover() == this ? 1 : 0));
}

// ---- Text ---------------------------------------------------------------------------------

void CTreeTextNode::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  m_nWidth = m_strText.empty() ? 0 : STRLEN(m_strText.c_str(), m_nFont);
  m_nHeight = kRowHeight;
  m_nRows = 1;
}

void CTreeTextNode::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  if (!IsRowVisible(firstRow, rowCount)) return;
  DrawHover(xOrigin, yOrigin, firstRow);
  if (m_strText.empty()) return;
  // Centres the text by a fixed height per font: (18 - 12) / 2 puts font 1 down by 3 pixels,
  // another font by 2.
  const int textHeight = m_nFont == 1 ? 12 : 14;
  tk::DrawText(xOrigin + m_nX, RowTop(yOrigin, firstRow) + (kRowHeight - textHeight) / 2, m_strText.c_str(),
               m_dwColour, m_nFont, m_bLink, 0, 1);
}

WORD CTreeTextNode::Activate() {
  TRACE_SCOPE("CTreeTextNode::Activate");
  if (m_nKind == kNpc || m_nKind == kMonster) RichServices().walkToNpc(m_strText);
  return 0;
}

void CTreeTextNode::SetText(const std::string& piece) {
  TRACE_SCOPE("CTreeTextNode::SetText");
  if (piece.empty()) return;
  if (piece[0] != '<') {
    m_strText = piece;
    m_nKind = kPlain;
    return;
  }
  // Each piece is read on its own, so that nothing of an earlier piece carries over.
  CXmlTaskTraceParse parse;
  parse.ParseTaskXml(piece.c_str());
  const CTaskPart* part = parse.GetLastPart();
  if (part == nullptr) return;
  const std::string& kind = parse.GetLastKind();
  m_strText = part->m_name;
  m_dwColour = part->m_color;
  if (kind == "Npc" || kind == "Monster") {
    m_bLink = 1;
    m_nKind = kind == "Npc" ? kNpc : kMonster;
  } else {
    m_nKind = kind == "Location" ? kLocation : kPlain;
  }
}

// ---- Items --------------------------------------------------------------------------------

void CTextTreeItem::SetText(const std::string& line) {
  TRACE_SCOPE("CTextTreeItem::SetText");
  if (line == m_strText) return;
  m_strText = line;
  m_pieces.clear();
  std::string piece;
  const auto flush = [this, &piece] {
    auto node = std::make_unique<CTreeTextNode>();
    node->SetText(piece);
    m_pieces.push_back(std::move(node));
    piece.clear();
  };
  const char* at = line.c_str();
  const char* end = at + line.size();
  while (at < end) {
    // Walks by whole characters, so the bytes of a wide one stay in one piece and only single-byte
    // characters are tested as brackets. "Find <x/> now" gives "Find ", "<x/>" and " now". A "<"
    // that is never closed runs on to the next "<" or the end of the line.
    const int size = GbkCharSize(at, end);
    if (size == 1 && *at == '<' && !piece.empty()) flush();
    piece.append(at, static_cast<std::size_t>(size));
    if (size == 1 && *at == '>') flush();
    at += size;
  }
  if (!piece.empty()) flush();
}

void CTextTreeItem::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  int width = 0;
  for (const auto& piece : m_pieces) {
    // The width is known only after the piece's own Layout: pieces of 30 and 12 pixels from x 20
    // start at 20 and 50, and the item is 42 wide.
    piece->Layout(x + width, row);
    width += piece->m_nWidth;
  }
  m_nWidth = width;
  m_nHeight = kRowHeight;
  m_nRows = 1;
}

void CTextTreeItem::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  if (!IsRowVisible(firstRow, rowCount)) return;
  DrawHover(xOrigin, yOrigin, firstRow);
  for (const auto& piece : m_pieces) piece->Draw(xOrigin, yOrigin, firstRow, rowCount);
}

CTreeNode* CTextTreeItem::HitTest(int x, int y) {
  if (!IsInHitBox(x, y)) return nullptr;
  if (m_pieces.empty()) return this;
  for (const auto& piece : m_pieces) {
    if (piece->HitTest(x, y) == nullptr) continue;
    // A piece that is not plain answers for itself, a plain one with the whole line, so the hover
    // outline frames either that piece or the full line.
    if (piece->m_nKind != CTreeTextNode::kPlain) return piece.get();
    return this;
  }
  return nullptr;
}

// ---- Folders ------------------------------------------------------------------------------

void CTreeFolderNode::SetCaption(const std::string& caption, DWORD colour) {
  m_caption.m_strText = caption;
  m_caption.m_dwColour = colour;
}

void CTreeFolderNode::SetTitleAndText(const std::string& caption, const std::string& text) {
  TRACE_SCOPE("CTreeFolderNode::SetTitleAndText");
  SetCaption(caption, kCaptionColour);
  m_caption.m_nKind = CTreeTextNode::kCaption;
  SetText(text);
}

void CTreeFolderNode::SetText(const std::string& text) {
  TRACE_SCOPE("CTreeFolderNode::SetText");
  if (text == m_strText) return;
  m_strText = text;
  // Noted before the clear, because destroying a child also drops the shared hover and selected
  // pointers, and kept by position because the old nodes are gone afterwards.
  std::vector<BYTE> wasHover, wasSelected;
  for (const auto& child : m_children) {
    wasHover.push_back(child.get() == GetHover() ? 1 : 0);
    wasSelected.push_back(child.get() == GetSelected() ? 1 : 0);
  }
  m_children.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further line feed find gives npos, which min cuts to the text's size. "a\n\nb\n"
    // makes three items: "a", an empty one and "b".
    const std::size_t end = std::min(text.find('\n', at), text.size());
    auto item = std::make_unique<CTextTreeItem>();
    item->SetText(text.substr(at, end - at));
    m_children.push_back(std::move(item));
    at = end + 1;
  }
  for (std::size_t i = 0; i < m_children.size() && i < wasHover.size(); ++i) {
    if (wasHover[i] != 0) SetHover(m_children[i].get());
    if (wasSelected[i] != 0) SetSelected(m_children[i].get());
  }
}

CTreeNode* CTreeFolderNode::AddChild(std::unique_ptr<CTreeNode> child) {
  // The returned pointer is borrowed: it lasts until ClearChildren or a SetText with new text
  // empties the list.
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

void CTreeFolderNode::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  m_switch.Layout(x, row);
  m_caption.Layout(x + m_switch.m_nWidth, row);
  m_nWidth = m_switch.m_nWidth + m_caption.m_nWidth;
  m_nHeight = kRowHeight;
  m_nRows = 1;
  // A closed folder leaves its children's old places untouched, which is why HitTest and
  // DrawFolder check IsOpen too.
  if (!IsOpen()) return;
  for (const auto& child : m_children) {
    // The child's row count is read after its Layout, since a nested folder may be open or closed.
    // From row 0, children of 1 and 3 rows land on rows 1 and 2, and the folder ends with 5 rows
    // and, at 18 pixels each, height 90.
    child->Layout(x + m_switch.m_nWidth, row + m_nRows);
    m_nRows += child->m_nRows;
    m_nHeight += child->m_nHeight;
    m_nWidth = std::max(m_nWidth, m_switch.m_nWidth + child->m_nWidth);
  }
}

CTreeNode* CTreeFolderNode::HitTest(int x, int y) {
  // The folder never answers with itself: a point right of the caption, or in the indent beside a
  // child, gives null.
  if (CTreeNode* hit = m_switch.HitTest(x, y)) return hit;
  if (CTreeNode* hit = m_caption.HitTest(x, y)) return hit;
  if (!IsOpen()) return nullptr;
  for (const auto& child : m_children) {
    if (CTreeNode* hit = child->HitTest(x, y)) return hit;
  }
  return nullptr;
}

void CTreeFolderNode::DrawFolder(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  // The test covers just the header: with the caption row scrolled off, children may still be in
  // view, and they check their own rows.
  if (IsRowVisible(firstRow, rowCount)) {
    m_switch.Draw(xOrigin, yOrigin, firstRow, rowCount);
    m_caption.Draw(xOrigin, yOrigin, firstRow, rowCount);
  }
  if (!IsOpen()) return;
  for (const auto& child : m_children) child->Draw(xOrigin, yOrigin, firstRow, rowCount);
}

void CTreeFolder::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  DrawFolder(xOrigin, yOrigin, firstRow, rowCount);
}

void CTreeNoteFolder::SetTexts(const std::string& caption, const std::string& note, const std::string& text) {
  TRACE_SCOPE("CTreeNoteFolder::SetTexts");
  m_note.m_strText = note;
  m_note.m_dwColour = kCaptionColour;
  m_note.m_nKind = CTreeTextNode::kCaption;
  SetTitleAndText(caption, text);
}

void CTreeNoteFolder::Layout(int x, int row) {
  CTreeFolderNode::Layout(x, row);
  // Needs the widths set by the base Layout: with a caption of 60 pixels the note starts 20 + 60 +
  // 20 = 100 right of x.
  m_note.Layout(x + m_switch.m_nWidth + m_caption.m_nWidth + kNoteGap, row);
}

CTreeNode* CTreeNoteFolder::HitTest(int x, int y) {
  if (CTreeNode* hit = m_note.HitTest(x, y)) return hit;
  return CTreeFolderNode::HitTest(x, y);
}

void CTreeNoteFolder::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  DrawFolder(xOrigin, yOrigin, firstRow, rowCount);
  m_note.Draw(xOrigin, yOrigin, firstRow, rowCount);
}
