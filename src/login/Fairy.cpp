/*
 * Moves an animated fairy along a queue of path points, and lets it speak hints for the current
 * step once it has come to rest. UpdateSelf advances the motion: it takes over a reached point,
 * turns the figure between flying and hovering pictures, and integrates speed into position. When
 * the queue is empty, WaitForCmd brings it to hovering and switches the speech on; adding a point
 * switches it off. DrawSelf draws the figure, the fading sparks and the bubble, whose line
 * rotation is shared by the whole program.
 */
#include "login/Fairy.h"

#include <cmath>
#include <memory>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "login/LoginShared.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"

CFairy* g_pFairy = nullptr;

namespace {

constexpr int kTrailEvery = 3;
constexpr int kIdleSparkEvery = 20;
constexpr int kSparkFade = 6;
constexpr float kSparkScale = 0.6f;
constexpr float kBubbleScaleY = 1.25f;
constexpr DWORD kBubbleColour = 0xA0FFFFFF;
constexpr DWORD kBubbleTitleColour = 0xFFDC009C;
constexpr DWORD kLineSwitchMs = 5000;
constexpr DWORD kDotMs = 500;
constexpr int kBubbleTitleX = 16;
constexpr int kBubbleTitleY = 8;
constexpr int kBubbleLineX = 12;
constexpr int kLineY = 28;
constexpr int kRowPitch = 12;
constexpr int kWideGlyphWidth = 12;
constexpr int kNarrowGlyphWidth = 6;
constexpr int kBubbleMargin = 5;
constexpr float kArrivalDistance = 1.0f;
constexpr float kSameSpeed = 0.01f;

constexpr char kHotLine[] = "如有疑问，请与游戏客服联系，我们会尽快为您解答。";

// Title, then lines 1 to 3, of steps 0 to 9.
const char* const kHints[10][4] = {
    {"帐号登陆", "填入帐号和密码后，点击“连接”，进行选择晴岚国度服务器。", "如果没有帐号，可点击“新帐户”进入。",
     "如果想修改帐号密码，可点击“修改密码”。"},
    {"创建帐号", "所有信息都要填写完整，否则无法完成创建帐户。", "注册后的帐号可以直接登录晴岚国度。", kHotLine},
    {"修改密码", "所有信息都要填写完整，否则无法完成修改密码。", "如果想要修改密码，一定要记得原来的帐号名和密码哦！",
     kHotLine},
    {"服务器登陆", "考虑好登陆哪一个服务器，直接点击进入选择晴岚国度角色", "每个服务器右边都会有状态灯，表示他的繁忙程度。",
     "绿色：正常通畅\n黄色：较为热闹\n红色：极其拥挤\n蓝色：正在维护"},
    {"角色登陆", "选择一个角色，点击“开始”进入晴岚国度冒险旅程！",
     "如果你是第一次进入晴岚国度，点击“创建角色”，就可进入创建界面。",
     "此外，点击相应的“删除角色”、“恢复角色”，就可进入相应的流程，完成后回到这个界面。"},
    {"创建角色", "目前开放的是人族，点击左右的滚动键，可以为角色设计性别、发型、发色",
     "给你的角色起一个名，点击右侧的“检测”按钮，来确认名字是否重复。",
     "目前开放的是人族，点击左右的滚动键，可以为角色设计性别、发型、发色"},
    {"恢复角色", "角色登陆界面需要有空白角色栏，这样恢复才能成功", "这里只保存最近删除的4个角色", kHotLine},
    {"好了，出发", "赶快开始我们的晴岚之旅吧", "赶快开始我们的晴岚之旅吧", "赶快开始我们的晴岚之旅吧"},
    {"登录中", "#r在网络较为拥挤或者服务器压力较大的情况下，请稍加等待，不要马上关闭客户端",
     "#g在网络较为拥挤或者服务器压力较大的情况下，请稍加等待，不要马上关闭客户端",
     "#b在网络较为拥挤或者服务器压力较大的情况下，请稍加等待，不要马上关闭客户端"},
    {"恒岳令匣", "您的帐号已经绑定了恒岳令匣", "请按要求填入对应的动态密码", "一个动态密码只能够使用一次"},
};

// The program-wide line rotation of the bubble.
int s_nTalkLine = 0;
// Tick count of the last line change. Starting from 0, the first line appears as soon as the tick
// count has passed 5000.
DWORD s_dwTalkSwitch = 0;

// Compares one coordinate at a time; UpdateSelf also uses it for speeds, with the same tolerance
// of 1.
bool Near(float a, float b) { return std::fabs(a - b) <= kArrivalDistance; }

// The acceleration that brings a speed to `target` over the distance to `coordinate`.
float EaseTo(float target, float speed, int coordinate, float position) {
  // Solves target² = speed² + 2 · a · distance for a. From rest at x 60 to speed 3 at x 120 this
  // gives 9 / 120 = 0.075. Equal speeds or no distance left give 0, which also avoids a division
  // by zero.
  const int distance = coordinate - static_cast<int>(position);
  if (std::fabs(target - speed) < kSameSpeed || distance == 0) return 0;
  return (target * target - speed * speed) / (2.0f * static_cast<float>(distance));
}

}  // namespace

// The fairy is built on the first call, and g_pFairy is null until then.
CFairy& GetFairy() {
  static std::unique_ptr<CFairy> s_fairy;
  if (!s_fairy) {
    s_fairy = std::make_unique<CFairy>();
    g_pFairy = s_fairy.get();
  }
  return *s_fairy;
}

// Does nothing before GetFairy has built the fairy, so a step set earlier is not remembered.
void SetFairyStep(int step) {
  if (g_pFairy != nullptr) g_pFairy->SetStep(step);
}

CFairy::CFairy() {
  TRACE_SCOPE("CFairy::CFairy");
  for (Spark& spark : m_sparks) spark.colour = kSparkColour;
  InitFairy();
}

void CFairy::InitFairy() {
  TRACE_SCOPE("CFairy::InitFairy");
  m_path.clear();
  m_nSpread = 20;
  m_fAccX = m_fAccY = m_fVelX = m_fVelY = 0;
  m_nBase = kFlyBase;
  m_nFrame = 0;
  m_nNewestSpark = 0;
  if (login::IsSmallScreen()) {
    m_fPosX = 60;
    m_fPosY = 180;
    // The first point equals the start position, so the first update arrives there at once and
    // computes the acceleration towards the second. Without it the fairy would stay at rest with
    // no acceleration.
    AddPath(60, 180, 0, 0, kFlying);
    AddPath(120, 340, 3, 0, kFlying);
    AddPath(300, 500, 6, 0, kFlying);
    AddPath(480, 340, 3, 0, kFlying);
    AddPath(540, 180, 0, 0, kFlying);
  } else {
    m_fPosX = 80;
    m_fPosY = 260;
    AddPath(80, 260, 0, 0, kFlying);
    AddPath(155, 440, 5, 0, kFlying);
    AddPath(380, 620, 10, 0, kFlying);
    AddPath(605, 440, 5, 0, kFlying);
    AddPath(680, 260, 0, 0, kFlying);
  }
  for (Spark& spark : m_sparks) {
    spark.x = static_cast<SHORT>(m_fPosX);
    spark.y = static_cast<SHORT>(m_fPosY);
    spark.colour = kSparkColour;
  }
  m_nState = kFlying;
  m_nWantState = kFlying;
  m_bTalk = 0;
  m_nStep = 0;
  m_bDoubleRate = login::IsDoubleRate() ? 1 : 0;
}

void CFairy::AddPath(int x, int y, float speedX, float speedY, int state) {
  TRACE_SCOPE("CFairy::AddPath");
  // The given vertical speed counts only for the first queued point or a vertical leg, where the
  // division would be by zero. Otherwise equal travel time sets it: from 60, 180 at rest to 120,
  // 340 with speedX 3 it is 160 * 3 / 60 = 8, and the next leg to 300, 500 with speedX 6 gives 160
  // * 9 / 180 - 8 = 0.
  if (!m_path.empty() && x != m_path.back().x) {
    const PathPoint& last = m_path.back();
    // Both coordinates reach the point together.
    speedY = static_cast<float>(y - last.y) * (speedX + last.speedX) / static_cast<float>(x - last.x) - last.speedY;
  }
  m_path.push_back(PathPoint{x, y, speedX, speedY, state});
  m_bTalk = 0;
}

void CFairy::Accelerate() {
  const float step = TimeStep();
  m_fVelX += step * m_fAccX;
  m_fVelY += step * m_fAccY;
  AdvanceFrame();
}

// The flying, turning and hovering pictures follow one another in number, so the picture just
// before a base is the last of the previous animation. The state changes only there, which keeps
// the movement free of jumps.
void CFairy::TurnForward() {
  const int picture = GetPicture();
  if (picture == kTurnBase - 1) {
    m_nBase = kTurnBase;
    m_nState = kTurning;
    m_nFrame = 0;
  } else if (picture == kHoverBase - 1) {
    m_nBase = kHoverBase;
    m_nState = kHovering;
    m_nFrame = 0;
  } else {
    AdvanceFrame();
  }
}

// Runs the same sequence in reverse, entering the earlier animation at its last frame. Turning
// steps backwards, while hovering plays on until its first picture comes round.
void CFairy::TurnBack() {
  const int picture = GetPicture();
  if (picture == kHoverBase) {
    m_nBase = kTurnBase;
    m_nState = kTurning;
    m_nFrame = kFramesPerAnimation - 1;
  } else if (picture == kTurnBase) {
    m_nBase = kFlyBase;
    m_nState = kFlying;
    m_nFrame = kFramesPerAnimation - 1;
  } else if (m_nState == kTurning) {
    m_nFrame = (m_nFrame + kFramesPerAnimation - 1) % kFramesPerAnimation;
  } else {
    AdvanceFrame();
  }
}

void CFairy::Arrive() {
  // A copy, not a reference, because pop_front below destroys the element.
  const PathPoint point = m_path.front();
  // Snapping to the exact point removes the error of up to 1 pixel per axis that the arrival test
  // allows, so it does not add up along the path.
  m_fPosX = static_cast<float>(point.x);
  m_fPosY = static_cast<float>(point.y);
  m_fVelX = point.speedX;
  m_fVelY = point.speedY;
  m_path.pop_front();
  if (m_path.empty()) {
    m_fAccX = m_fAccY = 0;
    return;
  }
  const PathPoint& next = m_path.front();
  m_fAccX = EaseTo(next.speedX, m_fVelX, next.x, m_fPosX);
  m_fAccY = EaseTo(next.speedY, m_fVelY, next.y, m_fPosY);
  m_nWantState = next.state;
}

void CFairy::UpdateSelf() {
  TRACE_SCOPE("CFairy::UpdateSelf");
  if (m_path.empty()) {
    WaitForCmd();
    return;
  }
  // Read again on each update, as points may have been queued while the fairy was waiting.
  m_nWantState = m_path.front().state;
  const PathPoint& front = m_path.front();
  // The state must match as well, so a point meant for hovering is not taken over while the fairy
  // is still turning.
  if (Near(m_fPosX, static_cast<float>(front.x)) && Near(m_fPosY, static_cast<float>(front.y)) &&
      m_nState == m_nWantState) {
    Arrive();
  }
  const float oldVelX = m_fVelX;
  const float oldVelY = m_fVelY;
  const bool towardsHover = m_nWantState == kHovering;
  switch (m_nState) {
    case kFlying:
      // Arrive may have just removed the last point, hence the second test for an empty path.
      if (towardsHover && !m_path.empty() && Near(m_fVelX, m_path.front().speedX) &&
          Near(m_fVelY, m_path.front().speedY)) {
        TurnForward();
      } else {
        Accelerate();
      }
      break;
    case kTurning:
      if (towardsHover) {
        TurnForward();
      } else {
        TurnBack();
      }
      break;
    default:
      if (towardsHover) {
        Accelerate();
      } else {
        TurnBack();
      }
      break;
  }
  const float step = TimeStep();
  // The mean of old and new speed is exact for constant acceleration: from rest at 0.075, a step
  // of 1 moves 0.0375. Turning leaves the speed alone, so the fairy glides on evenly meanwhile.
  m_fPosX += (oldVelX + m_fVelX) / 2 * step;
  m_fPosY += (oldVelY + m_fVelY) / 2 * step;
  if (++m_nUpdates % kTrailEvery == 0) StartTrailSpark();
}

void CFairy::WaitForCmd() {
  TRACE_SCOPE("CFairy::WaitForCmd");
  // Speech waits for the hovering state; until then each update carries the turn on by one
  // picture.
  if (m_nState == kHovering) {
    m_bTalk = 1;
    AdvanceFrame();
  } else {
    TurnForward();
  }
  if (++m_nUpdates % kIdleSparkEvery == 0) StartIdleSpark();
}

void CFairy::StartTrailSpark() {
  // The sparks form a ring, so a new one overwrites the oldest.
  m_nNewestSpark = (m_nNewestSpark + 1) % kSparkCount;
  Spark& spark = m_sparks[m_nNewestSpark];
  spark.x = static_cast<SHORT>(m_fPosX);
  spark.y = static_cast<SHORT>(m_fPosY);
  spark.colour = kSparkColour;
  spark.a.picture = kSparkPicture + login::Random(3);
  if (m_nSpread > 0) {
    spark.a.offsetX = login::Random(m_nSpread);
    spark.a.offsetY = 10 + login::Random(40);
    spark.b.picture = kSparkPicture + login::Random(3);
    spark.b.offsetX = login::Random(m_nSpread);
    spark.b.offsetY = 10 + login::Random(40);
  } else {
    // A spread of zero or below counts back from 20 instead, and both parts then share one picture
    // and place.
    spark.a.offsetX = 20 - login::Random(-m_nSpread);
    spark.a.offsetY = 10 + login::Random(40);
    spark.b = spark.a;
  }
}

void CFairy::StartIdleSpark() {
  m_nNewestSpark = (m_nNewestSpark + 1) % kSparkCount;
  Spark& spark = m_sparks[m_nNewestSpark];
  spark.x = static_cast<SHORT>(m_fPosX);
  spark.y = static_cast<SHORT>(m_fPosY);
  spark.colour = kSparkColour;
  for (SparkPart* part : {&spark.a, &spark.b}) {
    part->picture = kSparkPicture + login::Random(3);
    part->offsetX = login::Random(60);
    part->offsetY = login::Random(60);
  }
}

void CFairy::DrawSpark() {
  TRACE_SCOPE("CFairy::DrawSpark");
  tk::SetDrawMode(3);
  for (Spark& spark : m_sparks) {
    const int alpha = static_cast<int>(spark.colour >> 24);
    // The alpha stops at 0, since going below would wrap round to a bright spark: 4 becomes 0, not
    // 254. Fading goes by draws, not by time; a full 255 would take 43 of them.
    spark.colour = (static_cast<DWORD>(alpha > kSparkFade ? alpha - kSparkFade : 0) << 24) | (spark.colour & 0xFFFFFF);
    for (const SparkPart* part : {&spark.a, &spark.b}) {
      ITexture* texture = tk::GetTex(kInterfacePackage, part->picture);
      if (texture == nullptr) continue;
      tk::DrawTextureZoom(spark.x + part->offsetX, spark.y + part->offsetY, texture, kSparkScale, kSparkScale,
                          spark.colour);
    }
  }
  tk::SetDrawMode(0);
}

void CFairy::DrawSelf() {
  TRACE_SCOPE("CFairy::DrawSelf");
  if (ITexture* texture = tk::GetTex(kInterfacePackage, GetPicture())) {
    tk::DrawTextureNL(static_cast<int>(m_fPosX), static_cast<int>(m_fPosY), texture, 0xFFFFFFFF);
  }
  DrawSpark();
  if (m_bTalk != 0) FairyTalk(static_cast<int>(m_fPosX) + kBubbleOffsetX, static_cast<int>(m_fPosY) + kBubbleOffsetY);
}

const char* const* CFairy::HintRow(int step) { return step >= 0 && step <= kLastStep ? kHints[step] : nullptr; }

void CFairy::ResetTalkRotation() {
  s_nTalkLine = 0;
  s_dwTalkSwitch = 0;
}

CFairy::TalkText CFairy::ComposeTalk(int step, DWORD now) {
  TRACE_SCOPE("CFairy::ComposeTalk");
  TalkText talk;
  const char* const* row = HintRow(step);
  if (row == nullptr) return talk;
  // A tick count below the stored one means that the counter has wrapped round, and that also
  // forces a change instead of leaving the line stuck.
  if (now < s_dwTalkSwitch || now - s_dwTalkSwitch > kLineSwitchMs) {
    // Runs 0, 1, 2, 3 and back to 1, as entry 0 of a row is its title. An empty entry keeps the
    // current line.
    const int next = s_nTalkLine % 3 + 1;
    if (row[next][0] != '\0') {
      s_nTalkLine = next;
      s_dwTalkSwitch = now;
    }
  }
  talk.title = row[0];
  talk.line = s_nTalkLine >= 1 ? row[s_nTalkLine] : "";
  if (!talk.line.empty() && talk.line[0] == '#') {
    const char kind = talk.line.size() > 1 ? talk.line[1] : '\0';
    // The letter after # picks the colour; anything but b or g, including a # standing alone,
    // gives black.
    talk.colour = kind == 'b' ? 0xFF0000FF : kind == 'g' ? 0xFF000080 : kBlack;
    talk.line.erase(0, talk.line.size() > 1 ? 2 : 1);
    // One dot for each full 500 ms since the line changed: after 1700 ms the title has three. The
    // count starts over with the next line.
    talk.title.append((now - s_dwTalkSwitch) / kDotMs, '.');
  }
  return talk;
}

std::vector<CFairy::TalkGlyph> CFairy::LayoutTalkLine(const std::string& line, int width) {
  std::vector<TalkGlyph> glyphs;
  int x = 0;
  int y = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\n') {
      x = 0;
      y += kRowPitch;
      ++i;
      continue;
    }
    // A byte from 129 up starts a two-byte character, which must not be split. One left alone at
    // the end is laid out as a narrow glyph.
    const bool wide = static_cast<BYTE>(line[i]) >= 129 && i + 1 < line.size();
    const int advance = wide ? kWideGlyphWidth : kNarrowGlyphWidth;
    // With a bubble 200 wide the limit is 195: a wide glyph at x 168 ends at 192 and stays, while
    // one at 180 wraps. Testing x > 0 keeps a very narrow bubble from producing empty rows.
    if (x > 0 && kBubbleLineX + x + advance > width - kBubbleMargin) {
      x = 0;
      y += kRowPitch;
      // A comma or a stop never begins a row: the character before it comes down with it.
      const bool previousOnRow = !glyphs.empty() && glyphs.back().y == y - kRowPitch && glyphs.back().x > 0;
      if (previousOnRow && StartsWithClosingMark(std::string_view(line).substr(i))) {
        TalkGlyph& previous = glyphs.back();
        // The mark goes to the right of the glyph brought down, which itself moves to the row's
        // start. A glyph already at x 0 is left alone, since moving it would empty its row.
        x = (previous.text.size() == 2 ? kWideGlyphWidth : kNarrowGlyphWidth);
        previous.x = 0;
        previous.y = y;
      }
    }
    glyphs.push_back(TalkGlyph{line.substr(i, wide ? 2 : 1), x, y});
    x += advance;
    i += wide ? 2 : 1;
  }
  return glyphs;
}

void CFairy::FairyTalk(int x, int y) {
  TRACE_SCOPE("CFairy::FairyTalk");
  if (HintRow(m_nStep) == nullptr) return;
  ITexture* bubble = tk::GetTex(kInterfacePackage, kBubblePicture);
  if (bubble == nullptr) return;
  // Only the height is stretched, so the picture's own width below is still the right one for
  // wrapping.
  tk::DrawTextureZoom(x, y, bubble, 1.0f, kBubbleScaleY, kBubbleColour);
  const TalkText talk = ComposeTalk(m_nStep, GetTickCount());
  tk::DrawText(x + kBubbleTitleX, y + kBubbleTitleY, talk.title.c_str(), kBubbleTitleColour, 1, 0, 0, 0);
  for (const TalkGlyph& glyph : LayoutTalkLine(talk.line, bubble->GetWidth())) {
    tk::DrawText(x + kBubbleLineX + glyph.x, y + kLineY + glyph.y, glyph.text.c_str(), talk.colour, 1, 0, 0, 0);
  }
}
