// The list pages of the hands-free settings window. The pick list (CHandsFreeType) holds one
// folder per item type of autopick.xml whose lines say which ground items are picked up; the
// supply list (CAutoDrugType) holds the two semi-finished potion lists whose lines say which
// of them may be drunk. A line shows a tick and the item's name; a click on it flips the
// setting, and the name under the pointer shows as the folder's tip.
#pragma once

#include <string>
#include <vector>

#include "ui/CtrlClubItem.h"
#include "ui/CtrlFolderR.h"

// A folder of ticked lines below its switch; the derived folder names the lines and owns
// what a tick means.
class CTickListFolder : public CCtrlFolderR {
 public:
  // The tick pictures of a line. Not 506 and 507: those are the looks of the switch button (type
  // 2) of many windows.
  static constexpr int kTickOff = 9991;
  static constexpr int kTickOn = 9992;

  FolderHeadExtent GetHeadExtent() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The line at a point of the folder (closed: none), or -1.
  int LineAt(int y) const;
  // The names the lines show, in order.
  virtual std::vector<std::string> Lines() const = 0;

 protected:
  virtual bool IsTicked(const std::string& name) const = 0;
  virtual void Flip(const std::string& name) = 0;

 private:
  int LinesTop() const;
};

class CHandsFreeItem : public CTickListFolder {
  DECLARE_TAGCLASS(CHandsFreeItem);

 public:
  std::vector<std::string> Lines() const override;

 protected:
  bool IsTicked(const std::string& name) const override;
  void Flip(const std::string& name) override;
};

class CAutoDrugItem : public CTickListFolder {
  DECLARE_TAGCLASS(CAutoDrugItem);

 public:
  // 0 the HP list, 1 the MP list.
  explicit CAutoDrugItem(int index = 0) : m_nIndex(index) {}
  int GetIndex() const { return m_nIndex; }
  std::vector<std::string> Lines() const override;

 protected:
  bool IsTicked(const std::string& name) const override;
  void Flip(const std::string& name) override;

 private:
  int m_nIndex;
};

class CHandsFreeType : public CCtrlClubItem {
  DECLARE_TAGCLASS(CHandsFreeType);

 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 220;
  static constexpr int kListTop = 18;

  void OnOpenItem() override;
};

class CAutoDrugType : public CCtrlClubItem {
  DECLARE_TAGCLASS(CAutoDrugType);

 public:
  static constexpr int kWidth = 126;
  static constexpr int kHeight = 218;

  void OnOpenItem() override;
};
