// The activity notices the server pushes (message 276): a queue of notices not shown yet and
// the notice windows that are open. One notice window at a time: a window is asked of the root
// window (command 866 with the notice's kind) only while none is open or on its way, and the
// next notice follows when the open window goes. Open windows stack upwards from the bottom
// right corner. The notice windows themselves are classes of their own, made here by their
// registered names; a notice window takes its notice, tells its life state and glides to a
// place, a window of another class only moves there. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"

class CControl;

class CActivityBulletin : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CActivityBulletin);

 public:
  CActivityBulletin() = default;
  CActivityBulletin(const char* text, DWORD colour, short first, short second)
      : m_strWords(text != nullptr ? text : ""), m_dwColor(colour), m_sValue1(first), m_sValue2(second) {}

  // 3 cartoon (value 2 set), 2 picture (value 1 set), else 1 plain.
  int GetKind() const { return m_sValue2 != 0 ? 3 : m_sValue1 != 0 ? 2 : 1; }
  void Clear() { m_strWords.clear(); }

  std::string m_strWords;
  DWORD m_dwColor = 0;
  short m_sValue1 = 0;
  short m_sValue2 = 0;
};

class CActivityBulletinMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CActivityBulletinMgr);

 public:
  static constexpr int kCmdNotice = 866;
  static constexpr int kBottomMargin = 60;
  static constexpr int kRightMargin = 50;
  static constexpr int kCartoonRightMargin = 164;
  static constexpr int kMoveTime = 1000;
  static constexpr int kLeaving = 3;
  // The registered class of each window kind 1-3 (tests put classes of their own in).
  static const char* s_wndClasses[3];

  void PushActivity(const char* text, DWORD colour, int first, int second);
  void CheckAndPop();
  // The root window's command 866 with a kind: the window of that kind with the next notice,
  // or null for another kind or a class that is not part of the program.
  CControl* CreateWnd(int kind);
  CActivityBulletin PopActivity();
  void RemoveWnd(CControl* window);
  void ArrangeWndPos();
  void Clear();

  std::size_t QueueSize() const { return m_queue.size(); }
  std::size_t WindowCount() const { return m_windows.size(); }

  static const CActivityBulletin& DefaultNotice();

 private:
  struct OpenWnd {
    CControl* window;
    int kind;
  };
  struct Placed {
    CControl* window;
    POINT at;
  };
  static bool IsStacked(const OpenWnd& open);
  std::vector<Placed> StackPlaces(int bottom) const;
  int StackBottom() const;

  std::vector<CActivityBulletin> m_queue;
  std::vector<OpenWnd> m_windows;
};

extern CActivityBulletinMgr g_ActivityBulletinMgr;
