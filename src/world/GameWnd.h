// The world view: the full-screen window that shows the map while the player is in game. The
// root window makes it when it enters the in-game stage. Each frame it lays the tile map of
// the current map around the own character, draws the ground items and the characters of the
// registry row by row (a figure further down the screen covers one above it), the standing
// objects, the highlight of the character under the mouse and the status lines, and hands the
// per-frame work of the characters to their managers. The world is a grid of tiles 64 pixels
// wide and 32 high; the own character's tile stays in a fixed view column and row, shifted by
// its pixel offset inside the tile. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/Window.h"
#include "world/ActionQueue.h"
#include "world/FigureDraw.h"
#include "world/PathFinder.h"

class CAutoPlay;
class CCharacter;
class CCtrlTip;
class CMailWalker;
class CMapArray;
class CRouteWalker;
class CSimpleCharacter;
class CSimpleGoodNode;
struct MapCell;
struct tex_show_t;
struct magic_show_t;

// Where the tiles of one frame land on the screen: the screen x of the left edge of tile t
// is (t - startX) * 64 + shiftX, and likewise down.
struct ViewGeometry {
  int centreX;
  int centreY;
  int startX;
  int startY;
  int endX;
  int endY;
  int shiftX;
  int shiftY;
};

// The view around own tile (x, y) with pixel offset (ox, oy): the own tile in view column and
// row (column, row) of a view of columns x rows tiles.
ViewGeometry ComputeViewGeometry(int x, int y, int ox, int oy, int column, int row, int columns, int rows);

void getXYFromID(DWORD id, int& tileX, int& tileY, int& pixelX, int& pixelY);

// A fly-effect request of the world view: id, kind and the tick it came.
struct FlyEffectRequestView {
  DWORD id;
  int kind;
  DWORD tick;
};

// A character the world view follows or chases.
struct TargetTrack {
  BYTE active;
  BYTE armed;
  BYTE found;
  char name[128];
  DWORD id;
  CSimpleCharacter* node;  // valid for the current frame only

  void Set(CSimpleCharacter* character);
};

// The per-frame actor range kept for the effect code: columns and rows drawn and the screen
// point of the range's first tile.
struct ActorRange {
  int col0;
  int col1;
  int row0;
  int row1;
  int x;
  int y;
};
extern ActorRange g_actorRange;
// Frames drawn by the world view since start-up.
extern DWORD g_dwWorldFrames;

// Chests are characters of these looks.
inline bool IsChestLooks(int looks) { return looks == 259 || looks == 277 || looks == 278; }
// Message boards are NPCs of looks 101 and 102; a cottage is an NPC whose looks byte 7 (the
// weapon word's high byte) is 2.
inline bool IsBoardLooks(int looks) { return looks == 101 || looks == 102; }
inline bool IsCottageWeapon(WORD weapon) { return (weapon >> 8) == 2; }

// The interface package of the map's other pictures.
inline constexpr int kOthersPackage = 6;
// A cell object at or above this value is an effect, not a picture of the objects packages.
inline constexpr DWORD kEffectObject = 0x1000000;
// The cursor image the monster drawing shows while the mouse rests on a monster.
inline constexpr int kCursorMonster = 5;

class CGameWnd : public CCtrlWindow {
  DECLARE_TAGCLASS(CGameWnd);

 public:
  static constexpr int kTileWidth = 64;
  static constexpr int kTileHeight = 32;
  static constexpr int kBlockSide = 30;
  static constexpr int kRowLists = 25;
  static constexpr int kViewTextures = 38;
  static constexpr DWORD kDeadLight = static_cast<DWORD>(-128);
  // The root window's hover kind while the mouse is over a piece of a house interior.
  static constexpr int kHoverHouseElement = -12;

  CGameWnd();
  ~CGameWnd() override;

  using CCtrlWindow::Create;
  // Sizes the view by the screen, loads its textures and creates the window over the screen.
  bool Create(CControl* parent);
  void OnCreate() override;
  void Draw() override;

  // Geometry of the view.
  int GetViewColumns() const { return m_nViewColumns; }
  int GetViewRows() const { return m_nViewRows; }
  int GetOwnScreenX() const { return m_nOwnScreenX; }
  int GetOwnScreenY() const { return m_nOwnScreenY; }
  const ViewGeometry& GetGeometry() const { return m_geometry; }
  DWORD GetSceneLight() const { return m_dwSceneLight; }
  void StartShake(int durationMs, int amplitude);
  void MarkCell(int column, int row, bool on);
  bool IsCellMarked(int column, int row) const;
  int SetFollowTarget(CSimpleCharacter* node);
  TargetTrack& GetFollowTarget() { return m_follow; }
  TargetTrack& GetChaseTarget() { return m_chase; }
  void SetStatusMode(int mode) { m_nStatusMode = mode; }
  void SetOnlyShowNpc(bool on) { m_nOnlyShowNpc = on ? 1 : 0; }
  void AddFlyEffectRequest(DWORD id, int kind);
  // True for the own id and for ids of player nodes.
  static bool IsPlayerId(DWORD id);

  // The figure compositor.
  static int DrawLooks(int x, int y, FigureDrawParams* params);
  static int DrawLooks(int x, int y, const FigureRecord& figure);
  static void DrawLooksAlpha(int x, int y, const LooksRecord* looks, const FigureDrawArea* area, DWORD light);
  static bool DrawTex5(int layer, int direction, int x, int y, DWORD key, float scaleX, float scaleY, DWORD light,
                       const RECT* source);
  static void DrawFlyBottom(int x, int y, int direction, int kind, int mount, int marks, DWORD colour);
  static void DrawFlyTop(int x, int y, int direction, int kind, int mount, int marks, DWORD colour);

  // Player figures.
  void DrawHuman(int x, int y, CSimpleCharacter* node);
  void DrawOtherHuman(int x, int y, CSimpleCharacter* node);
  void DrawDoubleFlyHuman(int x, int y, CSimpleCharacter* carrier, CSimpleCharacter* passenger);
  void DrawHumanAlpha(int x, int y, CSimpleCharacter* node, DWORD light);
  void DealTieRen(CSimpleCharacter* node, FigureDrawParams& params);
  void DealLoveEffect(CSimpleCharacter* node);
  int CanFly(CSimpleCharacter* node);
  void DealFly(DWORD state, FigureDrawParams& params, CSimpleCharacter* node);
  void DealFlyEffect(DWORD state, FigureDrawParams& params, CSimpleCharacter* node);
  int DrawSwearLight(int x, int y, DWORD id, SActionState& action, int direction);
  int GetLift(CSimpleCharacter* node);
  const FigureDrawParams& GetLastParams() const { return m_params; }

  // ---- Input (GameWndInput.cpp) ----
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnRightButtonDClick(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool OnKeyDown(int high, WPARAM key) override;
  bool OnKeyUp(int high, WPARAM key) override;
  // Window commands 2305-2322 (others go to the base window).
  bool Msg(int id, WPARAM first, LPARAM second) override;
  // Acts on a character or ground item by id (mode 0 single, 1 double click): 1 when it acted.
  int ClickObject(DWORD id, int mode);
  // An NPC clicked: a message board is asked for, a cottage's entry window opened (entered on
  // a double click), any other NPC addressed; nothing while the mail delivery walks.
  void ClickNpc(const CSimpleCharacter& npc, int mode);
  // A pet clicked: a busy own pet is called back, another player's busy or offering pet asked
  // for its stall or offer; any other pet is walked to.
  void ClickPet(const CSimpleCharacter& pet);
  void OnRClickChar();
  // The click marker on the tile under the mouse.
  void CreateMouseWave();
  // Asks to pick up every tile around the own tile that holds a ground item.
  void GetDropedObject();
  int SwitchOnlyShowNPC();
  // The direction 0-7 from the own figure to a screen point (8 on the figure's point) and the
  // tile under a screen point.
  int MouseDirection(int x, int y) const;
  POINT MouseTile(int x, int y) const;
  // The pending own command: a route step to the tile under the mouse with a button code.
  void QueueMouseAction(int button);
  // The mouse position the input handlers read (the frame's pointer position).
  void SetMousePoint(int x, int y) {
    m_nMouseX = x;
    m_nMouseY = y;
  }

  // ---- Own steps (GameWndStep.cpp) ----
  void PlayerDoNextStep();
  int PlayerMove(SNextAction& action, int fromX, int fromY, int stride, bool stopShort);
  int GoTileXY(int targetX, int targetY, int& outX, int& outY, int stride);
  bool CanRun() const;
  bool CanRunFar() const;
  void SelfGoTileXYImmediate(int fromX, int fromY, int toX, int toY, int mode);
  void SelfAttackTileXY(DWORD target);
  // A mage's first spell that takes the target (the chosen spell written as the pending cast).
  bool CastOpeningSpell(DWORD target);
  int ContinueSelfAction();
  void MarkNeighbourPlayers(int x, int y, int flag);
  // The 30 x 30 window of blocked flags around the view centre: rebuilt by the frame, or on
  // request around a centre tile.
  void BuildBlockWindow(int centreX, int centreY);
  SearchWindowRec MakeSearchWindow(int startX, int startY, int goalX, int goalY) const;
  bool IsInBlockWindow(int x, int y) const;
  int GetStepWait() const { return m_nStepWait; }
  int GetStepCounter() const { return m_nStepFrames; }

  // ---- Per-frame dealing (GameWndDeal.cpp, GameWndChars.cpp) ----
  void DealPlayer();
  int DealInitiativeAttack();
  int DealFollowTileXY(int x, int y);
  int DealFollow(CSimpleCharacter* node);
  int DealFollowAttack(CSimpleCharacter* node);
  int DealWalker(CRouteWalker* walker);
  // The automatic mail delivery's frame: the certificate and bag-full flags, the postman of the
  // mail being sent (the fallback postman without one), then the walker's step.
  int DealAutoSendMail(CMailWalker& walker);
  // While the guide pet leads on map 1: the hands-free assistant's route walker is kept on its
  // way to the guide NPC (0 while it follows its route, 1 when (re)started or not applying).
  int WalkToGuide();
  // The hands-free assistant's fight decision carried out: the next step after an action, the
  // target followed (marked unreachable when no way leads there), an item walked to or the
  // roaming walk when there is nothing to fight; 1 while it waits.
  int DealAutoFight(CAutoPlay& autoPlay);
  // The search window of the 30 x 30 block window with the own tile as start and goal.
  SearchWindowRec OwnSearchWindow() const;
  void SetWalker(CRouteWalker* walker) { m_pWalker = walker; }
  CRouteWalker* GetWalker() const { return m_pWalker; }
  void DealCharacter();
  // ---- Texture pre-loading (GameWndCache.cpp) ----
  // Asks for the textures of the strip a move of the view centre uncovers (all of them after a
  // jump); a move of less than 2 tiles asks nothing.
  void DealCache(int centreX, int centreY);
  // Loads the textures around a centre before the first frame of a map; waits at most 2000 ms.
  void PreReadMapTex(int centreX, int centreY);
  void CharDoNextStep(CSimpleCharacter* node);
  int SlideGood(CSimpleGoodNode* good);
  static int IsCharBusy(const CSimpleCharacter* node);
  void SetRunInput(bool on) { m_bRunInput = on ? 1 : 0; }
  BYTE GetMoveLatch() const { return m_bMoveLatch; }
  int GetStatusMode() const { return m_nStatusMode; }
  bool IsOnlyShowNpc() const { return m_nOnlyShowNpc != 0; }
  // Timed chest mark: active, seconds, chest id.
  struct ChestMark {
    bool active = false;
    int seconds = 0;
    DWORD chestId = 0;
    DWORD startTick = 0;
  };
  const ChestMark& GetChestMark() const { return m_chestMark; }
  const std::map<DWORD, FlyEffectRequestView>& GetFlyEffects() const { return m_flyEffects; }
  // Monsters, pets, NPCs, ground items, cell effects and after-images.
  void DrawMonster(int x, int y, CSimpleCharacter* node);
  void DrawNpc(int x, int y, CSimpleCharacter* node);
  void DrawMonsterAlpha(int x, int y, CSimpleCharacter* node, DWORD light);
  void DrawNpcAlpha(int x, int y, CSimpleCharacter* node, DWORD light);
  void DrawGood(int x, int y, CSimpleGoodNode* good);
  void DrawEffect(int x, int y, const MapCell& cell);
  void DrawFadeShadow(int x, int y, FigureDrawParams& params, int key);
  // The opening progress shown over a chest for `seconds` from now (0 ends it).
  void SetChestMark(int seconds, DWORD chestId);
  // The ground-item marker under the first good of the next cell drawn.
  void SetGoodHover(bool on) { m_bGoodHover = on; }
  // The screen point of the ground item the mouse claimed in the last frame.
  POINT GetClaimedGoodPoint() const { return m_claimedGood; }

  // The label pass: plates, bars, talk bubbles, stall signs and ground-item sparkles.
  void DrawLabels(int col0, int col1, int row0, int row1, int x, int y);
  // Whether a character's head talk is shown (null: the own character); NPCs start their
  // idle talk here.
  bool IsTalkShown(CSimpleCharacter* node);
  void DrawTalkEx(int x, int y, const char* lines, DWORD colour, int width, int height, bool npc, int style,
                  int tails);
  void DrawBubbleBox(int x, int y, int rows, int columns, int cellWidth, int cellHeight, int tails, DWORD light,
                     int tailX, int tailY);
  // The light-spot table of the map's cell lights.
  struct LightSpot {
    int x;
    int y;
    DWORD colour;
  };
  static constexpr int kLightSpots = 16;
  void InitLightColors();
  const LightSpot& GetLightSpot(int i) const { return m_lightSpots[i & (kLightSpots - 1)]; }

  // Mouse state of the frame, read by the figure drawing.
  static bool IsMouseOverView() { return s_bMouseOverView; }
  static int GetMouseX() { return s_nMouseX; }
  static int GetMouseY() { return s_nMouseY; }
  BYTE GetHoverPriority() const { return m_byHoverPriority; }

  // Magic shows: creation, the frame's ticking and filing, flight, the next stages, the draw
  // kinds and hit numbers, the cast entry and the mouse's tile and nearest target.
  magic_show_t* CreateMagic(int kind, DWORD flags, DWORD caster, DWORD target);
  void DealMagic(int col0, int row0, int x0, int y0);
  bool ShowMagic(int col0, int row0, int x0, int y0, magic_show_t* show);
  magic_show_t* NextMagicStage(magic_show_t* show);
  // 0: the flight failed; 1 it flies on; 2 it ends this tick.
  int DealMagicFlying(magic_show_t* show);
  void RefleshFlyObject(magic_show_t* show, float scale, bool homing);
  bool WillBlast(magic_show_t* show);
  void FinishMagic(magic_show_t* show);
  void PushTexStore(magic_show_t* show, tex_show_t* tex, int base);
  static void GetXYFromID(DWORD id, int& x, int& y, int& ox, int& oy) { getXYFromID(id, x, y, ox, oy); }
  bool FireMagic(const void* request);
  // The skill bound to a function key 1-7 (of the row in use): an own skill is cast, a pet
  // skill asked of the current pet (at most once a second). False when the key is free.
  bool FireKeySkill(int key);
  bool FindNearTarget(DWORD& id, int& x, int& y, int flags);
  int EffectDigital(int x, int y, int value, DWORD colour, bool withSign);
  bool DrawMagicKind(int kind, magic_show_t* show, int sx, int sy);
  bool EffectBlackScreen(magic_show_t* show);
  tex_show_t*& TopList() { return m_pTopList; }
  tex_show_t*& GroundList() { return m_pGroundList; }
  tex_show_t*& RowList(int i) { return m_rowLists[i < 0 ? 0 : i >= kRowLists ? kRowLists - 1 : i]; }
  // The three interaction switches (0, 1 and 1 at construction), which the overlay framework
  // clears while its scene has the input and restores afterwards.
  int GetFirstSwitch() const { return m_nOnlyShowNpc; }
  void SetSwitches(int first, int second, int third) {
    m_nOnlyShowNpc = first;
    m_nGroundSwitch = second;
    m_nActorSwitch = third;
  }

 private:
  struct ZoomEntry {
    int x;
    int y;
    ITexture* texture;
    DWORD light;
    int blend;
    float scale;
  };
  struct TallObject {
    int tileX;
    int tileY;
    ITexture* texture;
    DWORD light;
    int blend;
  };

  // Frame steps.
  bool TakeOwnPlace(int& x, int& y, int& ox, int& oy) const;
  void ComputeFrameGeometry(int x, int y, int ox, int oy);
  void DrawGround();
  void DrawGroundCell(int column, int row, int px, int py);
  void DrawCorpses();
  void DrawRows();
  void DrawBoardAndGoods(CMapArray& registry, int column, int row, int px, int py);
  void DrawRowCharacters(int column, int row, int px, int py);
  void DrawOwnInCell();
  void DrawZoomList();
  void DrawTallObjects();
  void DrawHighlight();
  void DrawSelfAlpha();
  void DrawMist();
  // The scene light over the world: the renderer's light map, laid twice inside a house.
  void DrawLightPass();
  void DrawStatusLines();
  void DrawTargetLine(TargetTrack& track, int y, const char* const texts[3], bool testOwnStatus);
  void UpdateTeamState();
  void ClearShowLists();
  void DrawCharacterAt(int x, int y, CSimpleCharacter* node);
  void MarkBlocked(int x, int y);
  int ScreenX(int tileX) const { return (tileX - m_geometry.startX) * kTileWidth + m_geometry.shiftX; }
  int ScreenY(int tileY) const { return (tileY - m_geometry.startY) * kTileHeight + m_geometry.shiftY; }
  void ClaimMouse(DWORD id, bool own, bool alive, int hit, int height);
  void DrawHumanMarks(int x, int y, CSimpleCharacter* node, const FigureDrawParams& params, int lift);
  void PlayFigureSounds(CSimpleCharacter* node, SActionState& action, int weapon);
  void DrawNameLabel(int x, int y, CSimpleCharacter* node, int lift);
  void DrawChestProgress(int x, int y, CSimpleCharacter* node);
  void ClaimFigure(CSimpleCharacter* node, BYTE priority, int height, int cursor);
  void DrawPetMarks(int x, int y, CSimpleCharacter* node, const FigureDrawParams& params);
  void PlayMonsterSounds(CSimpleCharacter* node);
  void DrawCharacterLabels(CSimpleCharacter* node, bool bars);
  void DrawGoodLabels(int col0, int row0, int x, int y);
  // The names of the items on a tile in the view's hover tip, centred on a point.
  void DrawGroundList(const CSimpleGoodNode& first, int centreX, int centreY);
  void DrawStallSign(CSimpleCharacter* node);

  int m_nViewColumns = 13;
  int m_nViewRows = 19;
  int m_nOwnColumn = 6;
  int m_nOwnRow = 10;
  int m_nOwnScreenX = 416;
  int m_nOwnScreenY = 336;
  int m_nFrameFactor = 1;
  int m_nMouseX = 0;
  int m_nMouseY = 0;
  BYTE m_bLeftReleased = 0;
  int m_nStatusMode = 0;
  int m_nOnlyShowNpc = 0;
  int m_nGroundSwitch = 1;
  int m_nActorSwitch = 1;
  DWORD m_blockMarks[kBlockSide * kBlockSide] = {};
  DWORD m_dwFrameTick = 0;
  int m_nBlockOriginX = 0;
  int m_nBlockOriginY = 0;
  ViewGeometry m_geometry{};
  int m_nOwnX = 0;
  int m_nOwnY = 0;
  int m_nOwnPixelX = 0;
  int m_nOwnPixelY = 0;
  DWORD m_dwSceneLight = 0xFFFFFFFF;
  int m_nTallKeyX = -1;
  int m_nTallKeyY = -1;
  const void* m_pTallKeyStore = nullptr;
  bool m_bTallTextureMissing = false;
  FigureDrawParams m_params{};
  int m_nFigureHeight = 0;
  BYTE m_byHoverPriority = 0;
  int m_nHoverHeight = 0;
  TargetTrack m_follow{};
  TargetTrack m_chase{};
  std::vector<DWORD> m_removals;
  std::vector<ZoomEntry> m_zoomList;
  std::vector<TallObject> m_tallObjects;
  tex_show_t* m_pGroundList = nullptr;
  tex_show_t* m_pTopList = nullptr;
  tex_show_t* m_rowLists[kRowLists] = {};
  DWORD m_dwLastClickTick = 0;
  ITexture* m_textures[kViewTextures] = {};
  DWORD m_dwDefaultLight = 0xFFFFFFFF;
  DWORD m_dwShakeEnd = 0;
  int m_nShakeDuration = 0;
  int m_nShakeAmplitude = 0;
  bool m_bHadTeam = false;
  std::map<DWORD, FlyEffectRequestView> m_flyEffects;
  LightSpot m_lightSpots[kLightSpots] = {};
  bool m_bGoodHover = false;
  // The view's own tip: the names of ground items while Alt is held.
  std::unique_ptr<CCtrlTip> m_pHoverTip;
  POINT m_claimedGood{};
  // Magic shows: the black screen drawn this frame, the remembered special kind 37, the
  // toggle kinds' and kind 100's last casts.
  bool m_bBlackScreen = false;
  int m_nSpecialKind = 0;
  DWORD m_dwToggleTick = 0;
  DWORD m_dwKind100Tick = 0;
  // Own steps: frames to wait before the next one and frames counted since the last.
  int m_nStepWait = 0;
  int m_nStepFrames = 0;
  BYTE m_bRunInput = 0;
  BYTE m_bMoveLatch = 0;
  BYTE m_bLatchToggle = 0;
  DWORD m_dwTurnTick = 0;
  DWORD m_dwKeySkillTick = 0;
  DWORD m_dwPickupTick = 0;
  int m_nOwnAttacks = 0;
  bool m_bPickedOnce = false;
  DWORD m_neighbourSaved[9] = {};
  ChestMark m_chestMark;
  CPathFinder m_pathFinder;
  CMapPathFinder m_mapPathFinder;
  CRouteWalker* m_pWalker = nullptr;
  // The view centre whose textures were last asked for.
  int m_nCacheX = 0;
  int m_nCacheY = 0;

  void EndWalkerWalk();
  void ClearButtonState();
  bool IsGuideRunning() const;
  bool IsHouseGuideRunning() const;
  void StartOwnStep(SNextAction& action, int kind, int x, int y);
  // The own attack on a target tile with a style (and a fighter's skill, 0 for none).
  void StartOwnAttack(DWORD target, int x, int y, int style, int magic = 0);
  // The skill and style of a fighter's attack: a skill the weapon strikes with (50, 62 or 60,
  // never 60 against a player) while it is known and its cost below the own mana, else 0.
  int AttackSkill(int magic, const CSimpleCharacter* target, int& style) const;
  // A chest beside the player opened; a named one only with its key and a free bag slot.
  void OpenChest(const CSimpleCharacter& chest);
  void PendTowardMouse(int kind, int stride);
  void ExecuteServerWalk(SNextAction& action);
  void ExecuteAttack(SNextAction& action);
  // A newbie mage's every sixth attack raises the help on casting.
  void CountNewbieAttack();
  void ExecuteDeath(SNextAction& action);
  // The own cast (GameWndCast.cpp): a target off the map or off the eight lines is approached
  // first, a charge becomes a chase, any other cast is asked for and shown at once.
  void ExecuteMagic(SNextAction& action);
  // The chase armed and, when nothing is pending, an attack on the target taken at once.
  void ChaseTarget(DWORD target);
  void TakeNextStep();
  void DealOwnStep();
  void DealOwnFrame();
  int DealMapPath(int x, int y);
  void FinishNodeFrame(CSimpleCharacter* node);

  static bool s_bMouseOverView;
  static int s_nMouseX;
  static int s_nMouseY;
};

// The world view while it exists.
extern CGameWnd* g_pGameWnd;
// The walker the world view follows frame by frame from now on (nothing while there is none).
void SetWorldViewWalker(CRouteWalker* walker);
// The automatic mail delivery's status line: its job, or why it has none (empty while it is off).
std::string MailDeliveryLine();
// The direction 0-7 toward the guide walker's next point while the guide pet leads on the
// first map, else -1.
int GuideArrowDirection();
// True while the current pet is the guide pet (kind 15) and the first map is shown.
bool IsGuidePetOnGuideMap();

// Image `number` of figure file `file` at the screen point, lit.
inline void DrawFigureImage(int file, int number, int x, int y, DWORD light) {
  CGameWnd::DrawTex5(-1, 0, x, y, FigureKey(file, number), 1.0f, 1.0f, light, nullptr);
}

// The tile, pixel offset and centre point of a character by id: (-1, -1) and (0, 0) for id 0
// or an id the registry does not hold.
void getXYFromID(DWORD id, int& tileX, int& tileY, int& pixelX, int& pixelY);
// The 16-way direction from B's tile to A's tile; false when either is unknown.
bool getDirBetweenIDs(DWORD idA, DWORD idB, int& direction);
// The pixel offset of a magic's start point by direction 0-15.
POINT GetMagicDirOffset(int magic, int direction);
// Which resource patch set is installed (2207, 2201, 2000 or 0); the first answer stays.
int ProbeResourcePatchLevel();
// Bits of the probe entries whose textures are missing (entries with number 0 are not asked).
struct ProbeTexture {
  int package;
  int number;
};
DWORD FindMissingProbeTextures(const ProbeTexture* entries, int count);
// Forgets the remembered patch level (tests).
void ResetResourcePatchLevel();
