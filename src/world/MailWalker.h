// The mail walker: takes the own character to a postman, along the postman's recorded route
// where it has one, and opens the postman's dialogue on arrival. Its routes come from the
// route thread. One global object, registered with the stuck watch.
#pragma once

#include "world/RouteWalker.h"

class CMailWalker : public CRouteWalker {
 public:
  // The helper's sending of a mail of this kind sends the walker to a postman.
  static constexpr int kMailKind = 3;

  static constexpr DWORD kDialogueWaitMs = 15000;

  CMailWalker();
  ~CMailWalker() override;

  void SetLabel(const char* label) override;
  void OnArrived() override;
  void OnStuck(int map, int x, int y) override;

  // Clears the three flags.
  void Restart();
  // Whether the text contains the destination's name.
  bool IsTargetNpc(const char* text) const;
  // The first postman whose kind mask meets the mask and whose name the text contains.
  const WalkDestRecord* FindPostman(const char* text, int mask) const;
  // Whether a talk title names the destination or the postman of the mail being sent.
  bool IsMailNpc(const char* name) const;
  // The postman record of the current destination; null when none.
  const WalkDestRecord* GetJob() const;
  // Legs along the destination's recorded route from the entry point nearest the own tile.
  bool PlanRecordedRoute(int map, int x, int y, const WalkDestRecord& destination);

  bool m_bTimeUsed = false;
  bool m_bCertificate = false;
  bool m_bBagFull = false;

 protected:
  bool MakeLegs(int map, int x, int y, const WalkDestRecord& record) override;
};

// The one mail walker of the process.
CMailWalker& GetMailWalker();
