// The game-control object: the queue of received messages, the dispatcher that hands each
// queued message to the handler of its id, and the one buffer in which requests are built.
// Messages are queued as they arrive and handled once per frame by DispatchQueuedMsgs, so
// every handler runs at the same point of the frame loop. The request builders (SEND_...)
// that only build bytes are defined in net/; the handlers (MSG_...) and the operations that
// drive windows and managers are defined in protocol/, one file per message family, each of
// which enters its handlers in the dispatcher with a CMsgFamily object.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/MsgHeader.h"
#include "platform/Types.h"

class CGoodRecord;

class CGameControl {
 public:
  static constexpr int kMaxQueuedMsgs = 8196;
  static constexpr std::size_t kQueuePoolSize = 131072;
  static constexpr std::size_t kRequestBufferSize = 65536;

  using MsgHandler = void (CGameControl::*)(const char* msg, int length);
  using HandlerOverride = std::function<void(const char* msg, int length)>;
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

  // Replaces the handler of one id (nullptr restores the table's). Used by tests to watch
  // the dispatcher; the game itself only uses the table.
  void SetHandlerOverride(WORD id, HandlerOverride handler);

  // Builds a request in the request buffer (header, then the body) and sends it framed on
  // connection 0. Returns what the connection returns, or -1 when it would exceed the buffer
  // or no connection exists.
  int SendRequest(const MsgHeader& header, const void* body = nullptr, std::size_t bodyLength = 0);

  // Request builders.
  static constexpr WORD kMessageboxReplyId = 2014;
  static constexpr std::size_t kMaxMessageboxReply = 500;
  // The answer to a server-owned message box: the reply id in the header's value field and the
  // answer text as body while it is shorter than 500 bytes; a longer text or none sends the id
  // alone.
  int SEND_Messagebox_Reply(int replyId, const char* text);
  static std::string_view MessageboxReplyBody(const char* text);
  // 3030 with +6 = 100: a chat line for the channel its prefix names. Refused for a length
  // outside 0-10,000, without game data, for a text of blanks only, and for a '\' line that
  // names no emote (the chat says so); line ends go out as blanks, link data unchanged.
  int SEND_Message_Send(const char* text, int length);
  // 3030 with a zero header: a private line ("/" name message), at least 2 bytes and not only
  // blanks; it is echoed into the own chat and its target becomes the last private partner.
  int SEND_Message_Private(const char* text, int length);

  // Sees every request that is built, before it is sent (or refused for want of a
  // connection); for tests and tools that follow what the client asks of the server.
  using RequestObserver = std::function<void(const MsgHeader& header, const void* body, std::size_t length)>;
  void SetRequestObserver(RequestObserver observer) { requestObserver_ = std::move(observer); }

  // ---- Items ----
  static constexpr WORD kUseItemId = 1000;
  static constexpr int kPackUse = 253;
  static constexpr int kPackDestroy = 252;
  static constexpr int kPackGround = 254;
  // 1000: +0 the good's id; bytes +6..+9 source pack, target pack, source slot, target slot
  // (pack 47 is sent as 1); with pack 8 on either side +10 the shop number; target pack 253
  // puts the value into the u32 at +8; a non-zero value adds the body {i32 value, u16 count,
  // i32 target id}. Nothing is sent while the input hold or the busy byte is set; the move is
  // recorded as pending first, and a refused one says "你操作太快，请稍后再试".
  int SEND_Use_Item(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, int count,
                    int value, DWORD targetId);
  // 4112: +0 the first good, +6 (u32) the second, +10 (u16) a pack pair or a count, body u16.
  int SEND_Combine_Good(DWORD good, DWORD other, WORD position, WORD count);
  // 1026: +0 the good's id, +10 byte 1, body its name.
  int SEND_Trade_Object_Tackin(const CGoodRecord* good);
  // 1027: +0 the good's id, body its name; the good's way back to (pack, slot) is recorded
  // as the pending move whatever the recording answers.
  int SEND_Trade_Object_Tackout(const CGoodRecord* good, int pack, int slot);
  // 1056: +0 the exchange menu's object id, +10 (u16) the service mode, body {u32 good id,
  // u16 count (1 for 0)}.
  int SEND_Exchange_Put_Good(DWORD objectId, int mode, DWORD goodId, int count);
  // 886: the caller's header with the id written back into it, then the body.
  int SEND_Restaurant(MsgHeader& header, const void* body, std::size_t length);
  // 4113: +0 the target, +6 (u32) the tool, byte +10 the sub-code, then the body (a length of 0
  // takes the text length of a given body); plays interface sound 16.
  int SEND_JEWEL_OPERATE(DWORD target, DWORD tool, int subCode, const char* body, std::size_t length);
  // 948: +0 the object, byte +6 a, byte +7 b, +8 (i32) c, body i32 d; with b = 2 also i32 e and
  // u16 f.
  int SEND_Shop_Item_Operate(DWORD object, int a, int b, std::int32_t c, std::int32_t d, std::int32_t e = 0,
                             WORD f = 0);
  // The linked-sale request: its real body belongs to the linked-sale windows; nothing is sent.
  int SEND_LinkSale(int subCode, const void* body, std::size_t length);
  // 1799: the operation in the low byte of the object id.
  int SEND_TreasureGrid(int operation);
  // 291: +0 the player, +6 p1, +8 p2; a request within 2000 ms of the last one is dropped.
  static constexpr DWORD kClothesWndInterval = 2000;
  int SEND_ClothesWndOper(DWORD objectId, int p1, int p2);
  void ClearClothesWndGuard() { m_bClothesWndSent = false; }

  // 290: byte +10 the operation, body the data (its text length for a length of 0).
  int SEND_SAFEPACK_OPER(int operation, const char* data, std::size_t length);
  // 1442 and 1155: +0 a, +6 b.
  int SEND_TicketChange(std::int32_t a, int b);
  int SEND_UsePopMove(std::int32_t a, int b);
  // 69: a held good goes back first; then {u32 id, u16 slot} of every good of the bag (43),
  // the pet pack (18), the pets (2) and pack 7 (75), the count at +10.
  int SEND_Objects_Position();
  // The item and package replies.
  static constexpr int kMaxPackageMsg = 40960;
  void MSG_Package_All_Info(const char* msg, int length);
  void MSG_Package_Add_Object(const char* msg, int length);
  void MSG_Object_Take(const char* msg, int length);
  void MSG_Good_Move_Result(const char* msg, int length);
  void MSG_Package_Reject_Confirm(const char* msg, int length);
  void MSG_Object_Dura(const char* msg, int length);
  void MSG_Weapon_Level_Up(const char* msg, int length);
  void MSG_Garnish_Pet_Result(const char* msg, int length);
  void MSG_Good_Patch(const char* msg, int length);
  void MSG_ClothesOper(const char* msg, int length);
  void MSG_TicketChange(const char* msg, int length);
  void MSG_PopMove(const char* msg, int length);

  // ---- NPC talk menus and NPC exchange ----
  int SEND_Exchange_Get_Tex(std::int32_t npc, DWORD key);
  // 1014 in three forms: a count buys that many of the item; an item without a count buys
  // the NPC goods entry with its price (the option byte in its lowest byte); neither buys the
  // whole basket (pack 13).
  int SEND_Exchange_Buy_Ok(std::int32_t npc, DWORD itemId, int count, int option);
  // 1014 of the shop trade object's buy list, which is emptied once sent; options 1 and 2
  // carry the receiver and, when there is one, the gift message.
  int SEND_Exchange_Buy_New(std::int32_t npc, int option, const char* text1, const char* text2);
  int SEND_Exchange_Buy_Kind_Ok(std::int32_t npc, int a, int b, int c, int d);
  int SEND_Exchange_Submit_Goods(std::int32_t a, int value);
  int SEND_Exchange_Proxy_Sale(std::int32_t a, int b, DWORD c, int count);
  int SEND_Exchange_Proxy_Page(int a, int b, int c, const char* text);
  void MSG_Exchange_Talk_Menu(const char* msg, int length);
  void MSG_Exchange_Talk_End(const char* msg, int length);
  void MSG_Exchange_Buy_Menu(const char* msg, int length);
  void MSG_Exchange_Second_Buy_Menu(const char* msg, int length);
  void MSG_Exchange_Poison_Menu(const char* msg, int length);
  void MSG_Exchange_Sale_Window(const char* msg, int length);
  void MSG_Exchange_Repair_Window(const char* msg, int length);
  void MSG_Exchange_Storage_Window(const char* msg, int length);
  void MSG_Exchange_Forge_Window(const char* msg, int length);
  void MSG_Exchange_Getback_Window(const char* msg, int length);
  void MSG_Exchange_Tray_Wnd(const char* msg, int length);
  void MSG_Exchange_Slot_Value(const char* msg, int length);
  void MSG_Exchange_Sale_Ok(const char* msg, int length);
  void MSG_Exchange_Buy_Ok(const char* msg, int length);
  void MSG_Exchange_Repair_Success(const char* msg, int length);
  void MSG_Exchange_Sale_Fail(const char* msg, int length);
  void MSG_Exchange_Repair_Fail(const char* msg, int length);
  void MSG_Exchange_Buy_Fail(const char* msg, int length);
  void MSG_Exchange_Storage_Failed(const char* msg, int length);
  void MSG_Exchange_Getback_Fail(const char* msg, int length);
  void MSG_Exchange_Getback_Ok(const char* msg, int length);
  void MSG_Exchange_Forge_Percent(const char* msg, int length);
  void MSG_Exchange_Forge_Result(const char* msg, int length);
  void MSG_Exchange_Bless_Result(const char* msg, int length);
  void MSG_Exchange_Forge_Experience(const char* msg, int length);
  void MSG_Exchange_Poison_Need(const char* msg, int length);
  void MSG_Exchange_Put_Result(const char* msg, int length);
  void MSG_Exchange_Submit_Result(const char* msg, int length);
  void MSG_Bad_Good(const char* msg, int length);
  void MSG_Market_List(const char* msg, int length);

  // ---- NPC boxes and server forms ----
  static constexpr int kMaxNpcMsgbox = 1024;
  static constexpr std::size_t kMaxMessageSubmit = 8192;
  int SEND_Npc_Msgbox(std::int32_t npc, const char* text, int length);
  int SEND_Message_Submit(std::int32_t object, int a, int b, const char* text);
  int SEND_NpcUniData(const void* data, std::size_t length);
  int SEND_Mark_Result(std::int32_t value, const void* data, int length);
  int SEND_Image_Check_Result(DWORD answer);
  int SEND_Select_Player(int kind, const char* text, int length);
  void MSG_Npc_Msgbox(const char* msg, int length);
  void MSG_Return_Result(const char* msg, int length);
  void MSG_RECV_Request_Mark(const char* msg, int length);
  void MSG_RECV_Image_Check(const char* msg, int length);
  void MSG_RECV_Time_Count(const char* msg, int length);
  void MSG_Common_List(const char* msg, int length);

  // ---- Pets ----
  // The shared buffer in which pet windows prepare the body of a pet-skill request.
  static constexpr std::size_t kPetRequestBufferSize = 1024;
  static std::array<BYTE, kPetRequestBufferSize>& PetRequestBuffer();
  // 1299: +0 the object (pet, stall or own character), +6 a, +8 the skill code, +10 b (u16
  // each); the body is the first bodyLength bytes of the pet request buffer.
  // Nothing is sent (answer -1) while the pet skill table refuses the skill now.
  int SEND_PetSkill(DWORD object, int a, int skill, std::size_t bodyLength, int b);
  // 1299 with a body of the caller's (automatic composing); sent only when the pet-skill table
  // allows the skill, as SEND_PetSkill.
  int SEND_PetSkill_Data(DWORD object, int skill, const void* data, std::size_t length, int a);
  int SEND_PetUseSP(std::int32_t object, int a);
  int SEND_PetPack_Clear();
  // 1091: kind 1 {+0 a, +8 b}; kind 0 with a text: +6 = 1 and the text; kind 0 without: +0 a.
  int SEND_QueryResource(int kind, std::int32_t a, DWORD b, const char* text);
  int SEND_Adorn_SkillStar(int value);
  int SEND_PigDataRequest(DWORD value);
  int SEND_PigGold(int amount);
  void MSG_PetSkill(const char* msg, int length);
  void MSG_Player_Pet_State(const char* msg, int length);
  void MSG_Pet_Position(const char* msg, int length);
  void MSG_EggPack_ExtInfo(const char* msg, int length);
  void MSG_EggPack_ExtPartInfo(const char* msg, int length);
  void MSG_QueryResource(const char* msg, int length);
  void MSG_PigData(const char* msg, int length);
  void MSG_Skill_Refresh(const char* msg, int length);
  void MSG_Player_Use_Sword(const char* msg, int length);

  // ---- Skills ----
  // 1008: +0 the owner (own character or pet), +6 the magic id, +8 the key number (one byte).
  int SEND_ShortCut_Key_Change(int32_t owner, int id, int key);
  // 210: the 14-byte skill-key block; 211: the skill book (40-byte records); 3604: a pet
  // skill's learning fees and learn flag.
  void MSG_Skill_Key(const char* msg, int length);
  void MSG_Magic_Ability(const char* msg, int length);
  void MSG_PetSkillInfo(const char* msg, int length);

  // ---- Log-in server ----
  static constexpr std::size_t kMaxLoginBody = 255;
  // Connects connection 0 to the log-in server; sends nothing.
  bool SEND_Login_LoginInServer();
  // 209. Nothing is sent (-1) for a missing account or password, for a field holding '/' or a
  // control byte and for a body over 255 characters. The verification code goes only when it
  // has more than 3 characters.
  int SEND_Login_UserPwd(const char* account, const char* password, const char* code);
  // 209 with the passcode the server asked for after the password, whatever its length; an
  // empty passcode sends the password alone. Refused as above.
  int SEND_Login_UserPwdPasscode(const char* account, const char* password, const char* passcode);
  int SEND_Login_ServerName(const char* nick, const char* name);
  int SEND_Query_ServerPlayerNum();
  int SEND_Query_CodeGen();
  int SEND_SafeCard(const char* answer);
  int SEND_PasswordProtection(const char* answer);
  int SEND_PasswordReserve(const char* answer);
  // 898: the hardware-token digits asked for during play.
  int SEND_Token_Answer(const char* answer);
  void MSG_Login_UserPwdOK(const char* msg, int length);
  void MSG_TEVOA_Login_UserPwdOK(const char* msg, int length);
  void MSG_Login_UserPwdFail(const char* msg, int length);
  void MSG_TEVOA_Login_UserPwdFail(const char* msg, int length);
  void MSG_Login_CodeGenInfo(const char* msg, int length);
  void MSG_Query_PT(const char* msg, int length);
  void MSG_Query_Reserve(const char* msg, int length);
  void MSG_Authen_NeedFullInfo(const char* msg, int length);
  void MSG_ServerPlayerNum(const char* msg, int length);
  void MSG_Login_CharServer(const char* msg, int length);
  void MSG_Create_Account_Success(const char* msg, int length);
  void MSG_Create_Account_Fail(const char* msg, int length);
  void MSG_Password_Change_Ok(const char* msg, int length);
  void MSG_Password_Change_Fail(const char* msg, int length);
  void MSG_Username_Info(const char* msg, int length);
  void MSG_User_Full(const char* msg, int length);
  void MSG_Error_Login(const char* msg, int length);
  void MSG_AccountLockResURL(const char* msg, int length);

  // ---- Character server ----
  int SEND_Selchar_SelectCharServer();
  int SEND_Selchar_SelectChar(const char* code);
  int SEND_Create_Character(const void* data, int length);
  int SEND_IsValid_Char_Name(const char* name);
  int SEND_Delete_Character(const char* name);
  int SEND_Deleted_Char_Info();
  int SEND_Restore_Char(const char* name);
  void MSG_Selchar_CharList(const char* msg, int length);
  void MSG_Character_Info(const char* msg, int length);
  void MSG_Create_Character_Fail(const char* msg, int length);
  void MSG_Valid_Char_Name(const char* msg, int length);
  void MSG_Deleted_Char_Info(const char* msg, int length);
  void MSG_Restore_Char_Error(const char* msg, int length);
  void MSG_Restore_Char_Ok(const char* msg, int length);
  void MSG_Serial_Num(const char* msg, int length);
  void MSG_Serial_Result(const char* msg, int length);
  void MSG_Selchar_RunServer(const char* msg, int length);
  void MSG_CreateChar_Types(const char* msg, int length);
  void MSG_Otherchar_OrderInfo(const char* msg, int length);
  void MSG_Bill_Board(const char* msg, int length);
  void MSG_VoteList(const char* msg, int length);
  void MSG_VoteUpdate(const char* msg, int length);

  // ---- Game server: entry and session ----
  static constexpr DWORD kClientVersion = 0x02020203;  // "2.2.2.3", one component per byte
  // Connects connection 0 to the game server named by the character server; sends nothing.
  void ConnectGameServer();
  int SEND_Game_Connect();
  void SEND_Game_EnterGame();
  void SEND_Out_Game(int quiet);
  int SEND_Open_MapView();
  // The reports of the bag's goods positions (69) and the chat names (75) that go when the
  // player leaves a map, at most once per stay in it; entering a map (51) arms them again.
  void SendMapLeaveReports();
  void ArmMapLeaveReports() { m_bMapLeaveReportsSent = false; }
  void MSG_Game_Greeting(const char* msg, int length);
  void MSG_Get_ServerVersion(const char* msg, int length);
  void MSG_Kick_Out(const char* msg, int length);
  void MSG_Connect_Error(const char* msg, int length);
  void MSG_Version_NoMatch(const char* msg, int length);
  void MSG_Open_Web_Page(const char* msg, int length);

  // ---- Own character: replies and action requests ----
  // The movement and attack requests mark the own character waiting for the reply and note
  // the tick before which the world view asks nothing more.
  int SEND_Player_Walk(int x, int y);
  int SEND_Player_Run(int x, int y);
  int SEND_Player_Turn(int direction);
  int SEND_Player_Attack(int direction, std::int32_t target, int skill, int parameter);
  int SEND_Player_Attack_Magic(std::int32_t target, int x, int y, int skill);
  int SEND_Player_Attack_Item(std::int32_t item, int skill, int x, int y, std::int32_t target);
  int SEND_Player_Face_Action(int action, int parameter, std::int32_t target);
  int SEND_Player_Quest_Magic(int a, int b, DWORD c);
  // The rebirth request: bytes +6, +7 and +8 from the caller.
  int SEND_Rebirth_Drug(int a, int b, int c);
  // Set while a rebirth waits for the end of its effect (the effect sends the request).
  static inline bool s_bRebirthPending = false;
  // Nothing for n outside 1-55 or for a status the own character already holds.
  int SEND_Player_StatusEx(int n);
  // a 1-15 and b 1-3, else a diagnostic line and nothing sent.
  int SEND_Player_RankAppear(int a, int b);
  int SEND_Lock(int state, DWORD bit);
  int SEND_CharEquip_Oper(int a, int b);
  int SEND_Option_Choice(int choice);
  int SEND_DarkContract_Oper(std::int32_t operation, std::int32_t value);
  int SEND_Accel_Query();
  // Chat: a prepared body sent as it stands.
  int SEND_Message_Rest(const char* bytes, int length);
  // Riding: the object id of the pet to ride or leave (0: the own riding pet).
  int SEND_Pet_Ride(DWORD object);
  // NPCs: a menu link (its command text) or a picture point clicked.
  int SEND_Exchange_Menu_Click(DWORD npc, const char* command, bool picture = false, DWORD value = 0, int x = 0,
                               int y = 0);
  int SEND_Trade_End();
  // 874: a bare request for the pet slots' extension dates (the pet append window hides
  // until the answer comes).
  int SEND_EGGPACT_EXTDATE();
  // 74: a player's details; the body is the name without its terminator; nothing is sent
  // for a name of blanks only.
  int SEND_Require_Friend_Detail(const char* name);
  // 1044: a team-room operation in +10, the body (a leader's or member's name) unterminated.
  int SEND_TeamRoom_Oper(int operation, const char* body, std::size_t length);
  int SEND_Look_Player_Info(std::int32_t player, int a, int b, int c);
  // A pick-up of the ground items of a tile; nothing when the tile is more than one tile from
  // the own character on either axis.
  int SEND_Object_Pickup(int x, int y);
  // The player addresses an NPC; asks for another player's pet.
  int SEND_Exchange_Goin(std::int32_t npc);
  int SEND_Player_Pet_State(std::int32_t pet);
  // Gold between the stores: +0 the amount, +6 the word of the pair of stores.
  int SEND_Drop_Gold(std::int32_t amount, int word);
  void MSG_Player_Attribute(const char* msg, int length);
  void MSG_Player_Experience_Up(const char* msg, int length);
  void MSG_Player_Level_Up(const char* msg, int length);
  void MSG_Player_Action(const char* msg, int length);
  void MSG_Player_Action_Fail(const char* msg, int length);
  void MSG_AutoFight_State(const char* msg, int length);
  void MSG_Player_ExtList(const char* msg, int length);

  // ---- Maps, weather and music ----
  void MSG_Player_Position(const char* msg, int length);
  void MSG_Map_Name(const char* msg, int length);
  void MSG_Map_Change(const char* msg, int length);
  void MSG_Magic_Quick_Move_Position(const char* msg, int length);
  void MSG_Map_Jump_Success(const char* msg, int length);
  void MSG_Map_Jump(const char* msg, int length);
  void MSG_Map_Jump_Reconnect(const char* msg, int length);
  void MSG_Map_No_Small_Map(const char* msg, int length);
  void MSG_Map_Small_Map(const char* msg, int length);
  void MSG_Weather(const char* msg, int length);
  void MSG_MapMusic(const char* msg, int length);
  void MSG_System_Play_Midi(const char* msg, int length);

  // ---- Characters and ground goods in view ----
  void MSG_Monster_Appearance(const char* msg, int length);
  void MSG_Monster_AppearEx(const char* msg, int length);
  void MSG_Monster_Disappearance(const char* msg, int length);
  void MSG_Monster_DisAppearEx(const char* msg, int length);
  void MSG_Monster_Move(const char* msg, int length);
  void MSG_Monster_Action(const char* msg, int length);
  void MSG_Monster_SetOption(const char* msg, int length);
  void MSG_Player_SetOption(const char* msg, int length);
  void MSG_Magic_Quick_Move(const char* msg, int length);
  void MSG_Char_Face_Action(const char* msg, int length);
  void MSG_Char_Show(const char* msg, int length);
  void MSG_Magic_Continue_Begin(const char* msg, int length);
  void MSG_Magic_Continue_End(const char* msg, int length);
  void MSG_Monster_BossExit(const char* msg, int length);
  void MSG_Object_Appearance(const char* msg, int length);
  void MSG_Object_Disappearance(const char* msg, int length);
  void MSG_Other_Player_Info(const char* msg, int length);

  // ---- Web fetch results (window messages 1074 and 1075 of the main window) ----
  // A fetched text goes to its target: 0 and 1 the page scripts, 2 the linked help, 3 the
  // linked newbie help, 4 the client data's web text (cleared first); an empty text does nothing.
  void MSG_ADD_Internet_Msg(const char* text, int target);
  // A failed fetch: the page scripts 0 and 1 show the read error; other targets stay silent.
  void MSG_Internet_Error(int target);

  // ---- Server dialogs, teleporter, revive and guide prompts ----
  // The answer of a common dialog (2015, +0 dialog id); nothing without data.
  int SEND_Common_Dlg_Result(std::int32_t dialogId, const void* data, std::size_t length);
  // A house operation (1428, +10 operation), the data as the body when given.
  int SEND_HouseOper(int operation, const void* data = nullptr, std::size_t length = 0);
  // Buys one item by its template index (848: +6 index, +8 a, +10 b).
  int SEND_BuySingleByItemIndex(int index, int a, int b);
  // 2812: the description goes to the root window (861) as a hand-over record.
  void MSG_RECV_Common_Dlg(const char* msg, int length);
  // 1428: the house sub-codes of the fixed-point teleporter.
  void MSG_HouseOper(const char* msg, int length);
  // 841: revive count-downs and the revive counter.
  void MSG_RebirthDrug(const char* msg, int length);
  // 2814: the newbie prompt.
  void MSG_Newbie_Prompt(const char* msg, int length);

  // ---- Garden ----
  static constexpr WORD kGardenMsgId = 884;
  // A garden request: 884 goes into the message-id field of the caller's header, which is
  // sent with the body (none for a length of 0 or less).
  int SEND_Garden(MsgHeader& header, const void* body, int length);
  // Hands every garden message whole, header included, to the garden state.
  void MSG_Garden(const char* msg, int length);

  // ---- Chat lines, server texts and the server's message box ----
  void MSG_Message_Talk(const char* msg, int length);
  void MSG_Message_Guild(const char* msg, int length);
  void MSG_Message_Private(const char* msg, int length);
  void MSG_Message_System(const char* msg, int length);
  void MSG_Chat_Not_Online(const char* msg, int length);
  void MSG_Messagebox_Tip(const char* msg, int length);
  void MSG_System_Dynamic_Help(const char* msg, int length);
  void MSG_Import_help_info(const char* msg, int length);
  void MSG_AutoTip(const char* msg, int length);
  void MSG_ActivityBulletin(const char* msg, int length);
  void MSG_Black_Board_Appear(const char* msg, int length);

  // ---- Guilds ----
  static constexpr WORD kGuildMsgId = 883;
  // 883: +6, +8 and +10 from the caller's header (+0 stays 0), then the data.
  int SEND_Guild(const MsgHeader& header, const void* data, std::size_t length);
  int SEND_Guild_Look_Member_List();
  // 1038, 1039: the name as body; nothing for a name of blanks only.
  int SEND_Guild_Add_Member(const char* name);
  int SEND_Guild_Delete_Member(const char* name);
  // 2064: byte +6 the value, the names as body; nothing without names.
  int SEND_Guild_Batch_Add_Member(const char* names, int value);
  // 2320: +10 the value, the name as body; nothing for a blank name.
  int SEND_Guild_Detect(int value, const char* name);
  // An alliance answer on the chat path (3030, zero header).
  int SEND_Guild_Ally(const char* text);
  // 1305: +6 the page of the guild rank list.
  int SEND_ASSNRANK_Info(int page);
  void MSG_Guild(const char* msg, int length);
  void MSG_Guild_Create_Success(const char* msg, int length);
  void MSG_Guild_Create_Fail(const char* msg, int length);
  void MSG_Guild_Addin_Guild_Failed(const char* msg, int length);
  void MSG_Guild_Delete_Member_Success(const char* msg, int length);
  void MSG_Guild_Delete_Member_Failed(const char* msg, int length);
  void MSG_Guild_Member_Title_Edit_Failed(const char* msg, int length);
  void MSG_Guild_Ally_Ok(const char* msg, int length);
  void MSG_Guild_Ally_Cancel(const char* msg, int length);
  void MSG_Guild_Align_Failed(const char* msg, int length);
  void MSG_Guild_Align_Cancel_Failed(const char* msg, int length);
  void MSG_Guild_War_Message(const char* msg, int length);
  void MSG_Guild_MessageQ(const char* msg, int length);
  void MSG_Guild_Team_ListR(const char* msg, int length);
  void MSG_Guild_Team_EditR(const char* msg, int length);
  void MSG_Guild_Member_EditR(const char* msg, int length);
  void MSG_Guild_List(const char* msg, int length);
  void MSG_RECV_ASSNRANK_Info(const char* msg, int length);

  // ---- Teams ----
  // 1020, 1021: the name as body; nothing for a blank name.
  int SEND_Group_Create(const char* name);
  int SEND_Group_Add(const char* name);
  // 1022: nothing for a blank name or one that does not end within 255 bytes.
  int SEND_Group_Delete(const char* name);
  // 1019 (the id SEND_Lock also uses): byte +6 1 when open, byte +11 the value.
  int SEND_Group_Open_Team(int open, int value);
  void MSG_Group_Member_Info(const char* msg, int length);
  void MSG_Group_Company_Failed(const char* msg, int length);
  void MSG_Group_Member_Add_Failed(const char* msg, int length);
  void MSG_Group_Member_Delete_Failed(const char* msg, int length);
  void MSG_TeamRoom_Oper(const char* msg, int length);

  // ---- Friends, name cards, relations and partners ----
  // 64: {byte field, text, 0} for every field of the own name card that is not empty.
  int SEND_Update_Self_NameCard();
  int SEND_Add_Friend(const char* name);
  int SEND_Del_Friend(const char* name);
  // 70-73: the friend groups; while the messenger is logged in it edits them instead (73 then
  // goes nowhere).
  int SEND_Add_Frined_Team(const char* group);
  int SEND_Del_Frined_Team(const char* group);
  int SEND_Ren_Frined_Team(const char* oldName, const char* newName);
  int SEND_ReTeam_Friend(const char* name, const char* group, const char* group2);
  // 75, 76: the game-only names of the chat-name history (which is emptied whatever is sent)
  // and of the block list, '/' between them; nothing without a name.
  int SEND_Chat_List();
  int SEND_Block_List();
  int SEND_Query_Record(std::int32_t a, int b, int c, int d);
  // 1095: with a head, its first u32 at +6 and its second value at +10.
  int SEND_Lover_Function(std::int32_t a, const DWORD* head, const void* data, std::size_t length);
  int SEND_TreeOperation(std::int32_t a, DWORD b, const void* data, std::size_t length);
  int SEND_Master_QueryInfo(const void* data, std::size_t length, std::int32_t a, int b, int c);
  int SEND_Master_SendQuery(const char* text, DWORD value);
  // 292: operation 0 sends the basket (pack 13) as {u32 id, u16 amount} and empties it;
  // operation 1 the data; others the header alone.
  int SEND_Engage_Oper(std::int32_t a, int operation, const void* data = nullptr, std::size_t length = 0);
  int SEND_Gift_Receiver(int kind, const char* text1, const char* text2);
  void MSG_Friend_List(const char* msg, int length);
  void MSG_Add_Friend_Success(const char* msg, int length);
  void MSG_Del_Friend_Success(const char* msg, int length);
  void MSG_Friend_Error(const char* msg, int length);
  void MSG_Friend_Notice(const char* msg, int length);
  void MSG_Friend_Edit(const char* msg, int length);
  void MSG_Friend_GroupChange(const char* msg, int length);
  void MSG_Friend_Detail(const char* msg, int length);
  void MSG_Chat_List(const char* msg, int length);
  void MSG_Block_List(const char* msg, int length);
  void MSG_Unread_Leave_Word(const char* msg, int length);
  void MSG_Get_Record(const char* msg, int length);
  void MSG_Lover_Function(const char* msg, int length);
  void MSG_RECV_TreeData(const char* msg, int length);
  void MSG_RECV_Master_QueryInfo(const char* msg, int length);
  void MSG_Engage_Oper(const char* msg, int length);
  void MSG_Gift_Receiver(const char* msg, int length);
  void MSG_BlessOil(const char* msg, int length);

  // ---- Quests and task traces ----
  int SEND_Query_Mission(int a, int b, bool flag, const char* text);
  int SEND_Querry_Mission_List(int a, int b, int c, const char* text);
  void MSG_Mission_List(const char* msg, int length);
  void MSG_Mission_Info(const char* msg, int length);
  void MSG_TaskTrace(const char* msg, int length);

  // ---- Player trade (requests and replies) ----
  static constexpr WORD kTradeEndId = 1028;
  // 1025: +0 the partner; an own invitation now waits for its answer.
  int SEND_Trade_Goin(std::int32_t partner);
  // 1029: +0 the amount offered in all, +6 (u16) the currency kind.
  int SEND_Trade_Money_Tackin(std::int32_t amount, int kind);
  // 1030: +10 (u16) 1 lock, 0 unlock, 2 confirm.
  int SEND_Trade_Ok(int value);
  void MSG_Trade_Enable(const char* msg, int length);
  void MSG_Trade_Disable(const char* msg, int length);
  void MSG_Trade_Object_Confirm(const char* msg, int length);
  void MSG_Trade_Tackin_Failed(const char* msg, int length);
  void MSG_Trade_Takeout_Succese(const char* msg, int length);
  void MSG_Trade_Player_Object_Info(const char* msg, int length);
  void MSG_Trade_Peer_Object_Takeout(const char* msg, int length);
  void MSG_Trade_Money_Info(const char* msg, int length);
  void MSG_Trade_Peer_Money_Info(const char* msg, int length);
  void MSG_Trade_State(const char* msg, int length);
  void MSG_Trade_Success(const char* msg, int length);
  void MSG_Trade_Failed(const char* msg, int length);

  // ---- Player shops and the item mall ----
  static constexpr std::size_t kMaxShopName = 255;
  static constexpr std::size_t kMaxConcreteItem = 1000;
  // 436: +0 the NPC whose menu is open, body the name; nothing for no name or one over 255 bytes.
  int SEND_Check_Shop_Name(const char* name);
  // 692: +0 a, +6 (i32) b, byte +10 c, byte +11 d, body the data (its text length for 0).
  int SEND_Shop_Operate(std::int32_t a, std::int32_t b, int c, int d, const char* data, std::size_t length);
  // 1204: +0 a, byte +8 b, byte +9 c, +10 (u16) the page d.
  int SEND_Query_Shop_List(std::int32_t a, int b, int c, int d);
  // 1460: +0 a, +6 (i32) b, byte +10 c, byte +11 d.
  int SEND_Query_Shop(std::int32_t a, std::int32_t b, int c, int d);
  // 1120: the data, cut to 1000 bytes.
  int SEND_Submit_Concrete_Item(const void* data, std::size_t length);
  int SEND_DianQuan_Confirm();
  // 1152: +10 (u16) a, byte +6 b, body the GUID; the web control's token-only flag goes first.
  int SEND_ShoppingGUID(const char* guid, int a, int b);
  void MSG_ShopCreateInfo(const char* msg, int length);
  void MSG_ShopData(const char* msg, int length);
  void MSG_ShopOperation(const char* msg, int length);
  void MSG_ShopBill(const char* msg, int length);
  void MSG_ShopList(const char* msg, int length);
  void MSG_ShoppingMallTypes(const char* msg, int length);
  void MSG_ShoppingMall_New_Commend(const char* msg, int length);
  void MSG_HotItem_Index(const char* msg, int length);
  void MSG_YuanBaoList(const char* msg, int length);
  void MSG_BlockBlock_Flag(const char* msg, int length);
  void MSG_ShoppingToken(const char* msg, int length);
  void MSG_Item_Prompt(const char* msg, int length);
  // The last purchase prompt: a prompt for the same item within 15,000 ms is not shown again.
  struct ItemPromptGuard {
    std::int32_t item = 0;
    DWORD tick = 0;
    bool started = false;
  };
  ItemPromptGuard m_itemPrompt;

  // ---- Arenas ----
  // 277, 279 and 281 go only while the own status bit 8 (the arena flag) is on.
  int SEND_PK_Status_Query(int a, int b, const void* data, std::size_t length);
  int SEND_QueryArena(int a, int b, int c, const void* data, std::size_t length);
  int SEND_AnswerChallenge(int a, int b, const void* data, std::size_t length);
  // 1123: +0 the operation, body the text (its text length for 0); no text: 12 bytes.
  int SEND_PkBoardOper(std::int32_t operation, const char* text, std::size_t length);
  // 1304: +0 a, +6 first, +8 last; only when first < last.
  int SEND_Arena_Info(std::int32_t a, int first, int last);
  void MSG_ArenaList(const char* msg, int length);
  void MSG_ChallengeList(const char* msg, int length);
  void MSG_ArenaBoardInfo(const char* msg, int length);
  void MSG_RECV_Arena_Info(const char* msg, int length);

  // ---- House elements, the restaurant and the boards ----
  // 1408: the web control's board data go, then +0 owner, +6 (u16) mode.
  int SEND_Query_BBS(std::int32_t owner, int mode);
  // 1410: +0 board, +8 value, body the text.
  int SEND_BBS_Post(std::int32_t board, std::int32_t value, const char* text);
  // 1412: +0 board, +6 (u16) mode, +8 value, body the text.
  int SEND_BBS_Reply(std::int32_t board, int mode, std::int32_t value, const char* text);
  void MSG_Restaurant(const char* msg, int length);
  void MSG_House_Element_Add(const char* msg, int length);
  void MSG_House_Element_Remove(const char* msg, int length);
  void MSG_House_Element_Patch(const char* msg, int length);
  void MSG_BBS_Info(const char* msg, int length);
  void MSG_BBS_Owner(const char* msg, int length);

  // ---- Messenger, overlay framework and security token ----
  static constexpr std::size_t kKeboNameField = 16;
  static constexpr std::size_t kMaxKeboMsg = 78;
  // 2827: byte +6 the messenger's installed state.
  int SEND_Kebo_State();
  // 2570: +12 the name (16 bytes, at most 15 characters), the data from +28; nothing without a
  // name or data, or above 78 bytes in all.
  int SEND_Kebo_Msg(const char* name, const void* data, std::size_t length);
  void MSG_Kebo_State_Query(const char* msg, int length);
  void MSG_Kebo_Msg(const char* msg, int length);
  void MSG_Kebo_ShareHappiness(const char* msg, int length);
  void MSG_Kebo_TalkTarget(const char* msg, int length);
  void MSG_AirHaven(const char* msg, int length);
  void MSG_AirHavenNpcBuilding(const char* msg, int length);
  void MSG_Token_Challenge(const char* msg, int length);
  void MSG_Notice_Box(const char* msg, int length);

  // ---- Events, mini-games and guides ----
  int SEND_OperHundredGrid(int operation, int value);
  // The callers' headers: the id is written back into the caller's record, then sent.
  int SEND_WanrenDati(MsgHeader& header, const void* data, std::size_t length);
  int SEND_BlessBulletin(MsgHeader& header, const void* data, std::size_t length);
  int SEND_OPEN_TREASURE(MsgHeader& header, const void* data, std::size_t length);
  int SEND_ItemSearch(std::int32_t key, const void* data, std::size_t length);
  // 836 in two forms: {+0 a, +6 b, body i32 c, i32 d} and {+6 a, +8 b}.
  int SEND_TreasureBoxOper(std::int32_t a, int b, std::int32_t c, std::int32_t d);
  int SEND_PigPlayOper(int a, int b);
  int SEND_Query_Xmas_Bless(std::int32_t a, int b);
  int SEND_Volcano_Team(int kind, const char* text, std::size_t length);
  // 866: byte +10 the operation, +0 the value when not 0, body the data.
  int SEND_MagicCrystal(int operation, std::int32_t value, const void* data, std::size_t length);
  int SEND_MagicCrystal_Answer(int operation, const void* data, std::size_t length);
  int SEND_Progress_Step(int step, const void* data, std::size_t length);
  int SEND_Progress_Step2(int step, const void* data, std::size_t length);
  int SEND_Pet_ByeBye(int value);
  void MSG_HundredGridResult(const char* msg, int length);
  void MSG_GridResult(const char* msg, int length);
  void MSG_WanrenDati(const char* msg, int length);
  void MSG_ItemSearch(const char* msg, int length);
  void MSG_TreasureBox(const char* msg, int length);
  void MSG_CatchTreasure(const char* msg, int length);
  void MSG_OnlineAward(const char* msg, int length);
  void MSG_BlessBulletin(const char* msg, int length);
  void MSG_Xmas_Bless(const char* msg, int length);
  void MSG_AbsorbSoul(const char* msg, int length);
  void MSG_OpenTreasure(const char* msg, int length);
  void MSG_Volcano_Team(const char* msg, int length);
  void MSG_Volcano_Msg(const char* msg, int length);
  void MSG_Volcano_Property(const char* msg, int length);
  void MSG_MagicCrystal(const char* msg, int length);
  void MSG_Progress_Step(const char* msg, int length);
  void MSG_Progress_Step2(const char* msg, int length);

  // Server-message handlers of the transport.
  void MSG_Change_Dyndec(const char* msg, int length);
  void MSG_Ignore(const char* msg, int length);

  // The server version and number the game server last gave (0 before).
  std::int32_t GetServerVersion() const { return m_nServerVersion; }
  WORD GetServerNumber() const { return m_wServerNumber; }

 private:
  // The side games' shared request forms: the arena queries (only with the arena flag; bytes
  // +6, +7 and the word +8), a caller's header with the id written into it, a step at +6.
  int SendArenaRequest(WORD id, int a, int b, int c, const void* data, std::size_t length);
  int SendCallerHeader(WORD id, MsgHeader& header, const void* data, std::size_t length);
  int SendStep(WORD id, int step, const void* data, std::size_t length);
  // Sends a request whose body is a text (without its terminating zero).
  int SendGoodName(MsgHeader& header, const CGoodRecord* good);
  // The own chat's copy of a private line that is being sent.
  void EchoPrivateLine(const std::string& body);

  RequestObserver requestObserver_;
  bool m_bClothesWndSent = false;
  DWORD m_dwClothesWndTick = 0;

  struct QueueEntry {
    DWORD offset;
    DWORD length;
  };

  static MsgHandler FindHandler(WORD id);
  // The client version report (2826) with the resource patch level and a screen word.
  void SendClientVersion(DWORD patchLevel, WORD screen);
  // The work 465 and 472 share.
  void AcceptLogin(const char* msg, int length);
  // 209 with account, password and, when not null, a third field.
  int SendLogin(const char* account, const char* password, const char* third);
  // Sends a request whose body is a text (without its terminating zero).
  int SendText(WORD id, std::string_view body, std::int32_t value = 0);
  int SendBare(WORD id, std::int32_t value = 0) { return SendText(id, {}, value); }

  bool m_bMapLeaveReportsSent = false;
  std::int32_t m_nServerVersion = 0;
  WORD m_wServerNumber = 0;

  std::array<QueueEntry, kMaxQueuedMsgs> index_{};
  DWORD count_ = 0;
  std::vector<char> pool_;
  std::vector<char> request_;
  std::vector<std::pair<WORD, HandlerOverride>> overrides_;
};

// The one game-control object, set by the start-up while it exists.
extern CGameControl* g_pGameControl;
