/*
 * Fills the queue of notices and decides which ones get in. InitText empties the queue, the
 * switches and the loaded tips, then sorts the tags of the text into the tip list, the draw
 * frequency and the goodbye text. PushAssTip takes a notice past its switch, the assistant setting
 * and the queue limit, lets FillNotice find its text and link, and checks the link last. The two
 * data steps at the end run the same load at startup and at a reset, so a reset drops waiting
 * notices too.
 */
#include "quests/AssTipMgr.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/StaticData.h"
#include "platform/Time.h"
#include "quests/ImportHelpMgr.h"
#include "quests/ImportHelpQ.h"

IMPLEMENT_TAGCLASS(CAssistTips, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CAssTipMgr, CHelpScriptor)

CAssTipMgr g_AssTipMgr;

namespace {

constexpr int kDefaultNumerator = 1;
constexpr int kDefaultDenominator = 3;

// Missing game data counts as switched on.
bool AssistantOn() { return g_pGameData == nullptr || g_pGameData->GetConfig().m_bElfOn != 0; }

// A link packs two numbers: 0x00020005 gives 2 here and 5 in Part2.
int Part1(DWORD link) { return static_cast<int>(link >> 16); }
int Part2(DWORD link) { return static_cast<int>(link & 0xFFFF); }

}  // namespace

CAssTipMgr::CAssTipMgr() = default;
CAssTipMgr::~CAssTipMgr() = default;

void CAssTipMgr::ClearLocal() {
  m_tips.clear();
  m_pFreq.reset();
  m_pGoodbye.reset();
}

void CAssTipMgr::Init(const char* path) {
  TRACE_SCOPE("CAssTipMgr::Init");
  const std::string text = ReadHelpFile(path);
  InitText(text);
}

void CAssTipMgr::InitText(std::string_view text) {
  TRACE_SCOPE("CAssTipMgr::InitText");
  ClearTips();
  for (BYTE& on : m_switches) on = 0;
  ClearLocal();
  while (CHelpScriptor* raw = CHelpScriptor::GetTag(text)) {
    // The guard owns the tag until a branch releases it into a member; a tag of another kind is
    // deleted at the end of the pass. A second goodbye or frequency tag replaces the first, while
    // tips add up.
    std::unique_ptr<CHelpScriptor> tag(raw);
    if (tag->IsKindOf(TAGCLASS(CGoodByeTip))) {
      m_pGoodbye.reset(static_cast<CGoodByeTip*>(tag.release()));
    } else if (tag->IsKindOf(TAGCLASS(CLocalTips))) {
      m_tips.emplace_back(static_cast<CLocalTips*>(tag.release()));
    } else if (tag->IsKindOf(TAGCLASS(CLocalFreq))) {
      m_pFreq.reset(static_cast<CLocalFreq*>(tag.release()));
    }
  }
}

const char* CAssTipMgr::GetKindName(int kind) {
  switch (kind) {
    case kMessage:
      return "留言通知";
    case kSystem:
      return "系统通知";
    case kShortHelp:
      return "简短帮助";
    case kSmallTip:
      return "小贴士";
    case kGoodbye:
      return "再见！";
    default:
      return nullptr;
  }
}

bool CAssTipMgr::FillNotice(CAssistTips& notice, DWORD link) {
  switch (notice.m_nKind) {
    case kShortHelp: {
      CImportHelpMgr* helps = ImportHelps();
      CImportHelp* entry = helps != nullptr ? helps->FindScript(Part1(link), Part2(link)) : nullptr;
      if (entry == nullptr) return false;
      notice.m_strText = entry->m_strName;
      const CScriptData* script = PickScript(entry->m_scripts);
      // The title is shown either way, but the link stays only if the picked script has lines to
      // open.
      notice.m_dwLink = script != nullptr && !script->GetLines().empty() ? link : 0;
      return true;
    }
    case kSmallTip: {
      const int numerator = m_pFreq != nullptr ? m_pFreq->m_nNumerator : kDefaultNumerator;
      const int denominator = m_pFreq != nullptr ? m_pFreq->m_nDenominator : kDefaultDenominator;
      // With the default 1 and 3, a remainder of 0 passes while 1 and 2 refuse, so about one call
      // in three yields a tip.
      if (Rand() % denominator >= numerator || m_tips.empty()) return false;
      const CLocalTips& tip = *m_tips[static_cast<std::size_t>(Rand()) % m_tips.size()];
      notice.m_dwLink = tip.m_dwId;
      notice.m_strText = tip.m_strText;
      return true;
    }
    case kGoodbye:
      if (m_pGoodbye == nullptr) return false;
      notice.m_dwLink = m_pGoodbye->m_dwId;
      notice.m_strText = m_pGoodbye->m_strText;
      return true;
    default:
      // Messages and system notices already hold their text; the caller's link is not taken over
      // for them.
      return true;
  }
}

bool CAssTipMgr::PushAssTip(int kind, const char* text, DWORD link) {
  TRACE_SCOPE("CAssTipMgr::PushAssTip");
  // The range test comes first because kGoodbye is 5 and the array has four switches: kinds
  // without a switch cannot be silenced here.
  if (kind >= 0 && kind < kSwitches && m_switches[kind] != 0) return false;
  if (!AssistantOn() || m_queue.size() >= kMaxTips) return false;
  CAssistTips notice;
  notice.m_nKind = kind;
  if ((kind == kMessage || kind == kSystem) && text != nullptr) notice.m_strText = text;
  if (!FillNotice(notice, link)) return false;
  // A notice links only to an imported-help entry that exists.
  CImportHelpMgr* helps = ImportHelps();
  // Tips and the goodbye text bring their own ids, so the check runs on the filled notice and not
  // on the argument. A failed check costs the notice its link, not its place in the queue.
  if (helps == nullptr || helps->GetHelpScript(Part1(notice.m_dwLink), Part2(notice.m_dwLink)) == nullptr)
    notice.m_dwLink = 0;
  m_queue.push_back(std::move(notice));
  return true;
}

namespace {

void LoadLocalTips() { g_AssTipMgr.Init(CAssTipMgr::kFile); }

const DataStep kLoadLocalTips{DataStage::Startup, 120, LoadLocalTips};
const DataStep kResetLocalTips{DataStage::Reset, 72, LoadLocalTips};

}  // namespace
