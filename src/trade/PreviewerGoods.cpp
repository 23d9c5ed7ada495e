/*
 * Works out which figure and layer a good belongs to, stores its picture number there and draws
 * the figure in view. InitLooks loads the base looks, job, sex and pet and has to come before
 * goods are tried on, because CheckPreview compares each good with them. PreviewItem applies that
 * result, switching to looks for another job or sex where the good demands it. The base values are
 * kept beside the current ones so that BackToBase can undo such a switch.
 */
#include "trade/PreviewerGoods.h"

#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/XmlSimItemMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/FigureStep.h"
#include "items/LooksPreviewer.h"
#include "trade/MallText.h"
#include "ui/ToolkitRender.h"
#include "world/NameLabel.h"

namespace {

constexpr int kColourShift = 20;
constexpr DWORD kPreviewMismatchColour = 0xFF00FF00;
// The name label stands under the figure's feet, as the world writes it.
constexpr int kNameBelowFeet = 10;
constexpr int kPreviewAnchorX = 128;
constexpr int kPreviewAnchorY = 148;
constexpr int kPetPackage = 6;
constexpr int kPreviewPetPictureBase = 6000;
constexpr int kThirdPictureBase = 3967;

// Where a layer sits in the figure's looks record (the whole-body layers 9 and 10 replace it).
int LayerOffset(int layer) {
  // Each offset is the first of two bytes; -1 marks a layer without a place in the record, which
  // DrawMe skips.
  switch (layer) {
    case 2: return 4;
    case 4: return 6;
    case 5: return 8;
    default: return -1;
  }
}

// Reads 12 bytes, so the source must hold at least that many; copying by memcpy works at any
// alignment.
std::array<DWORD, 3> LooksWords(const void* bytes) {
  std::array<DWORD, 3> words{};
  std::memcpy(words.data(), bytes, sizeof words);
  return words;
}

}  // namespace

// The defaults 9, -1 and 0 stand for no requirement, so a fresh record answers false for each
// kind.
bool CPreviewerGoods::tagDismatchInfo::Check(int kind) const {
  switch (kind) {
    case 0: return job != kNoJob;
    case 1: return sex != kNoSex;
    case 2: return pet != 0;
    case 3: return Check(0) || Check(1) || Check(2);
    default: return false;
  }
}

std::array<DWORD, 3> CPreviewerGoods::tagDismatchInfo::GetLooks(const std::array<DWORD, 3>& looks, int figureJob,
                                                                 int figureSex) const {
  // A pet requirement alone does not touch the person's looks, so they come back as given.
  if (!Check(0) && !Check(1)) return looks;
  CLooksPreviewer::tagDismatchInfo need;
  need.jobNeed = job;
  need.sexNeed = sex;
  return need.GetLooks(figureJob, figureSex);
}

CPreviewerGoods& GetPreviewerGoods() {
  static CPreviewerGoods previewer;
  return previewer;
}

const char* GetStoreName(int index) {
  static const char* const kNames[] = {"小屋", "包裹", "回收站"};
  return index >= 0 && index < 3 ? kNames[index] : nullptr;
}

CPreviewerGoods::CPreviewerGoods() { ClearLooks(); }

// Changes nothing in the previewer. A standard mode the switch does not know returns early with
// layer 255, which Previewable rejects.
CPreviewerGoods::CheckResult CPreviewerGoods::CheckPreview(const CGoodRecord& good) const {
  TRACE_SCOPE("CPreviewerGoods::CheckPreview");
  const GoodWire& wire = good.Wire();
  CheckResult r;
  r.looks = good.GetShape();
  const WORD petKind = wire.AC1;
  // The pet is a mismatch when there is none or its shape differs from the good's AC1 value; the
  // looks the good was made for are then recorded as the need.
  auto needPet = [&](int value) {
    r.petLooks = value;
    if (!HasPet() || m_pet.GetShape() != petKind) r.need.pet = value;
  };
  auto colour = [&] {
    // Only the low four bits count: 0x23 gives 3, shifted to 0x00300000.
    if (good.IsGoods()) r.colour = static_cast<DWORD>(wire.byte155 & 0x0F) << kColourShift;
  };
  auto place = [&](int target, int layer) {
    r.target = target;
    r.layer = layer;
  };
  // Target 0 is the person, 1 the pet and 2 the third figure; the second number is the layer
  // within it.
  switch (wire.StdMode) {
    case 24:
      place(0, 5);
      if (m_nSex != 0) r.need.sex = 0;
      break;
    case 28:
      place(0, 2);
      colour();
      if (m_nSex != 0) r.need.sex = 0;
      break;
    case 29:
      place(0, 2);
      colour();
      if (m_nSex == 0) r.need.sex = 1;
      break;
    case 33:
      place(0, 5);
      if (m_nSex == 0) r.need.sex = 1;
      break;
    case 34: place(0, 9); break;
    case 35: place(0, 10); break;
    // Without a pet the layer becomes 254, just outside what Previewable accepts, so the good is
    // ignored.
    case 36: place(1, HasPet() ? 9 : kNoPet); break;
    case 37: place(0, 4); break;
    case 48: place(1, 10); break;
    case 51:
      place(1, 4);
      needPet(petKind);
      break;
    case CGoodRecord::kFurnitureStdMode:
      place(2, 10);
      r.looks = petKind;
      break;
    case 248: place(2, 10); break;
    case 250:
      place(1, 2);
      r.looks = ReadLE16(wire.bytes74);
      needPet(r.looks);
      break;
    default:
      return r;
  }
  if (good.IsGoods()) {
    // Need and Sex are stored one higher than the figure's numbers, with 0 for no demand: Need 3
    // asks for job 2. A Sex demand found here replaces the one set by the standard mode.
    if (wire.Need != 0 && wire.Need != m_nJob + 1) r.need.job = wire.Need - 1;
    if (wire.Sex != 0 && wire.Sex != m_nSex + 1) r.need.sex = wire.Sex - 1;
  }
  return r;
}

// Restores the figure and clears the mismatch but leaves the layers and colours, so goods already
// tried on stay.
void CPreviewerGoods::BackToBase() {
  m_looks = m_baseLooks;
  m_nJob = m_nBaseJob;
  m_nSex = m_nBaseSex;
  m_dismatch = tagDismatchInfo{};
  m_nPetLooks = HasPet() ? m_pet.GetShape() : 0;
}

void CPreviewerGoods::PreviewItem(const CGoodRecord& good) {
  TRACE_SCOPE("CPreviewerGoods::PreviewItem");
  const CheckResult r = CheckPreview(good);
  // A good that cannot be shown leaves the view, the layers and the last template as they were.
  if (!r.Previewable()) return;
  m_nView = r.target;
  m_wLastTemplate = good.GetTemplateIndex();
  std::array<int, kLayers>& layers = m_layers[static_cast<std::size_t>(r.target)];
  // Whole-body layers start from the base figure.
  if (r.layer == 9 || r.layer == 10) {
    BackToBase();
  } else if (!r.need.Check(3)) {
    if (m_dismatch.Check(3)) BackToBase();
  } else {
    // Computed from the base figure, not from a substitute that may be on show.
    m_looks = r.need.GetLooks(m_baseLooks, m_nBaseJob, m_nBaseSex);
    if (r.need.Check(0)) m_nJob = r.need.job;
    if (r.need.Check(1)) m_nSex = r.need.sex;
    m_dismatch = r.need;
  }
  layers[static_cast<std::size_t>(r.layer)] = r.looks;
  // Layer 2 is the one drawn with a colour of its own, so other layers leave the stored colour
  // alone.
  if (r.layer == 2) m_colours[static_cast<std::size_t>(r.target)] = r.colour;
  if (r.need.Check(2)) m_nPetLooks = r.need.pet;
}

void CPreviewerGoods::ClearLooks() {
  m_nView = 0;
  m_nDirection = 4;
  m_nPose = 0;
  for (auto& layers : m_layers) layers.fill(0);
  m_colours.fill(0);
  m_looks = {};
  m_baseLooks = {};
  m_nJob = m_nBaseJob = kNoJob;
  m_nSex = m_nBaseSex = kNoSex;
  m_pet.Clear(0);
  m_nPetLooks = 0;
  m_dismatch = tagDismatchInfo{};
  m_wLastTemplate = 0;
  m_strName.clear();
}

void CPreviewerGoods::InitLooks(const char* name) {
  TRACE_SCOPE("CPreviewerGoods::InitLooks");
  // Clearing first removes the layers and the mismatch of the figure shown before.
  ClearLooks();
  if (name == nullptr) {
    if (g_pSelfData != nullptr) {
      const CCharacter& self = g_pSelfData->m_character;
      m_looks = LooksWords(&self.m_record.looks);
      SetFigure(self.m_record.classId, self.m_record.sex);
      SetName(self.GetTextField(0));
    }
  } else if (g_pClientData != nullptr) {
    const CharSlotRecord* known = nullptr;
    // The comparison stops at the field's size, so a name filling the whole field needs no
    // terminator. Unused slots have an empty name and are passed over, which keeps an empty search
    // name from matching them.
    for (const CharSlotRecord& slot : g_pClientData->m_charList)
      if (strncmp(slot.name, name, sizeof slot.name) == 0 && slot.name[0] != '\0') known = &slot;
    if (known != nullptr) {
      m_looks = LooksWords(known->looks);
      SetFigure(static_cast<int>(known->classId), static_cast<int>(known->sex));
    } else {
      const OPInfoRecord& record = g_pClientData->m_opInfo.Record();
      m_looks = LooksWords(record.looks);
      SetFigure(record.job, record.sex);
    }
    SetName(name);
  }
  // SetFigure has already set the base job and sex, so just the looks remain to be copied, once
  // either branch has filled them.
  m_baseLooks = m_looks;
  if (const CGoodRecord* pet = FindCurPet()) {
    // A copy is kept, so the preview does not depend on the pet's record staying in place.
    m_pet.Copy(*pet);
    m_nPetLooks = pet->GetShape();
  }
}

std::string CPreviewerGoods::MismatchLine() const {
  return MismatchText(m_dismatch.Check(0), m_dismatch.Check(1), m_dismatch.Check(2));
}

void CPreviewerGoods::DrawMe(int x, int y) {
  TRACE_SCOPE("CPreviewerGoods::DrawMe");
  const int ax = x + kPreviewAnchorX;
  const int ay = y + kPreviewAnchorY;
  if (m_nView == 0) {
    // The layers are written into a local copy, so the figure's own looks survive in m_looks and
    // show again wherever a layer is 0.
    BYTE bytes[12];
    std::memcpy(bytes, m_looks.data(), sizeof bytes);
    for (int layer = 0; layer < kLayers; ++layer) {
      const int at = LayerOffset(layer);
      const int value = m_layers[0][static_cast<std::size_t>(layer)];
      if (at < 0 || value == 0) continue;
      // Low byte first: 0x0123 is written as 0x23, then 0x01.
      bytes[at] = static_cast<BYTE>(value & 0xFF);
      bytes[at + 1] = static_cast<BYTE>(value >> 8);
    }
    LooksRecord looks;
    std::memcpy(&looks, bytes, sizeof looks);
    FigureLook figure;
    figure.looks = &looks;
    figure.direction = m_nDirection;
    figure.action = m_nPose;
    figure.sex = m_nSex;
    figure.job = m_nJob;
    DrawFigureLook(x, y, figure);
    DrawNameLabelText(ax, ay + kNameBelowFeet, m_strName.c_str(), NameLabelColour(m_nSex));
  } else if (m_nView == 1) {
    // The picture number is the base plus the looks, so looks 12 draws picture 6012; 0 means no
    // pet to draw.
    if (m_nPetLooks != 0)
      tk::DrawTextureNL(x + 42, y - 2, tk::GetTex(kPetPackage, kPreviewPetPictureBase + m_nPetLooks), 0xFFFFFFFF);
  } else {
    const int value = m_layers[2][10];
    if (value != 0) tk::DrawTextureNL(x + 40, y - 2, tk::GetTex(tk::kInterfacePackage, kThirdPictureBase + value), 0xFFFFFFFF);
  }
  // Follows the view branches, so the mismatch line appears in each of the three views.
  const std::string line = MismatchLine();
  if (line.empty()) return;
  // Subtracting half the text's width centres it on the anchor; the good's name goes 14 pixels
  // lower.
  tk::DrawText(ax - STRLEN(line.c_str(), 1) / 2, ay - 122, line.c_str(), kPreviewMismatchColour, 1, 0, 0, 1);
  // Looked up from the last previewed template; when it is unknown the mismatch line stands
  // without a name.
  const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(m_wLastTemplate);
  const CGoodRecord* templ = item != nullptr ? item->GetGood() : nullptr;
  if (templ == nullptr) return;
  const std::string name = GoodName(*templ);
  tk::DrawText(ax - STRLEN(name.c_str(), 1) / 2, ay - 108, name.c_str(), kPreviewMismatchColour, 1, 0, 0, 1);
}
