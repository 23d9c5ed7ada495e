// The game-control object: the queue of received messages, the dispatcher that hands each
// queued message to the handler of its id, and the one buffer in which requests are built.
// Messages are queued as they arrive and handled once per frame by DispatchQueuedMsgs, so
// every handler runs at the same point of the frame loop. Each message family declares its
// request builders (SEND_...) and handlers (MSG_...) in its own header (net/<Family>Family.h),
// and the game-control object derives from every family. The builders that only build bytes
// are defined in net/; the handlers and the operations that drive windows and managers are
// defined in protocol/, one file per message family, each of which enters its handlers in the
// dispatcher with a CMsgFamily object.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "net/ActorFamily.h"
#include "net/ArenaFamily.h"
#include "net/CharServerFamily.h"
#include "net/ChatFamily.h"
#include "net/EventFamily.h"
#include "net/ExchangeFamily.h"
#include "net/FriendFamily.h"
#include "net/GameEntryFamily.h"
#include "net/GardenFamily.h"
#include "net/GuildFamily.h"
#include "net/HouseFamily.h"
#include "net/InternetFamily.h"
#include "net/ItemFamily.h"
#include "net/LoginFamily.h"
#include "net/MapFamily.h"
#include "net/MessengerFamily.h"
#include "net/MsgHeader.h"
#include "net/NpcBoxFamily.h"
#include "net/OwnCharFamily.h"
#include "net/PetFamily.h"
#include "net/QuestFamily.h"
#include "net/ServerDialogFamily.h"
#include "net/ShopFamily.h"
#include "net/SkillFamily.h"
#include "net/TeamFamily.h"
#include "net/TradeFamily.h"
#include "platform/Types.h"

class CGameControl : public CItemFamily,
                     public CExchangeFamily,
                     public CNpcBoxFamily,
                     public CPetFamily,
                     public CSkillFamily,
                     public CLoginFamily,
                     public CCharServerFamily,
                     public CGameEntryFamily,
                     public COwnCharFamily,
                     public CMapFamily,
                     public CActorFamily,
                     public CInternetFamily,
                     public CServerDialogFamily,
                     public CGardenFamily,
                     public CChatFamily,
                     public CGuildFamily,
                     public CTeamFamily,
                     public CFriendFamily,
                     public CQuestFamily,
                     public CTradeFamily,
                     public CShopFamily,
                     public CArenaFamily,
                     public CHouseFamily,
                     public CMessengerFamily,
                     public CEventFamily {
 public:
  static constexpr int kMaxQueuedMsgs = 8196;
  static constexpr std::size_t kQueuePoolSize = 131072;
  static constexpr std::size_t kRequestBufferSize = 65536;

  using MsgHandler = void (CGameControl::*)(const char* msg, int length);
  struct MsgHandlerEntry {
    WORD id;
    MsgHandler handler;
  };
  // Enters a family's handlers in the dispatcher at static initialisation. Every id has one
  // handler: an id entered twice keeps the first and is listed by DuplicateHandlerIds.
  class CMsgFamily {
   public:
    explicit CMsgFamily(std::span<const MsgHandlerEntry> handlers);
  };
  static std::vector<WORD> DuplicateHandlerIds();
  static bool HasHandler(WORD id) { return FindHandler(id) != nullptr; }

  CGameControl();
  CGameControl(const CGameControl&) = delete;
  CGameControl& operator=(const CGameControl&) = delete;

  // Queues a received message; false (with a debug line) when the index or the pool is full.
  bool PushMsg(const void* msg, int length);
  // Handles every queued message in arrival order, including those queued meanwhile, then
  // empties the queue.
  void DispatchQueuedMsgs();
  // Drops everything queued.
  void ClearQueue();
  int QueuedMsgCount() const { return static_cast<int>(count_); }

  // Calls the handler of one message; messages under 6 bytes, id 0 and ids without a
  // handler are ignored.
  void GCL_DoMsg(const char* msg, int length);

  // Builds a request in the request buffer (header, then the body) and sends it framed on
  // connection 0. Returns what the connection returns, or -1 when it would exceed the buffer
  // or no connection exists.
  int SendRequest(const MsgHeader& header, const void* body = nullptr, std::size_t bodyLength = 0);

  // Server-message handlers of the transport.
  void MSG_Change_Dyndec(const char* msg, int length);
  void MSG_Ignore(const char* msg, int length);

 private:
  struct QueueEntry {
    DWORD offset;
    DWORD length;
  };

  static MsgHandler FindHandler(WORD id);

  // The state of the families that keep one (a family holds none itself).
  friend class CItemFamily;
  friend class CGameEntryFamily;
  friend class CShopFamily;
  bool m_bClothesWndSent = false;
  DWORD m_dwClothesWndTick = 0;
  bool m_bMapLeaveReportsSent = false;
  std::int32_t m_nServerVersion = 0;
  WORD m_wServerNumber = 0;
  ItemPromptGuard m_itemPrompt;

  std::array<QueueEntry, kMaxQueuedMsgs> index_{};
  DWORD count_ = 0;
  std::vector<char> pool_;
  std::vector<char> request_;
};

// The one game-control object, set by the start-up while it exists.
extern CGameControl* g_pGameControl;
