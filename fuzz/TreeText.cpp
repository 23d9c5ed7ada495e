// Trace texts from the server as a folder body: lines cut into pieces and task elements read,
// laid out and hit-tested at every row, then replaced by a second text (hover kept by position).
#include <memory>
#include <string>

#include "ui/TreeNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CTreeFolder root;
  auto* folder = static_cast<CTreeFolder*>(root.AddChild(std::make_unique<CTreeFolder>()));
  folder->SetTitleAndText("t", text);
  root.Layout(0, 0);
  for (int row = 0; row < root.m_nRows && row < 64; ++row) CTreeNode::SetHover(root.HitTest(25, row * 18 + 9));
  folder->SetText(text + "\n<Npc Name=\"a\"/>");
  root.Layout(0, 0);
  CTreeNode::SetHover(nullptr);
  return 0;
}
