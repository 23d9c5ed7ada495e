/*
 * Moves a light round a closed ring, at most one field per call, until it rests on the target.
 * Arrived relies on the slowing flag that Run sets, so Run comes first in each frame.
 */
#include "events/BoxLight.h"

#include "platform/Types.h"

namespace {

constexpr POINT kRing[CBoxLight::kFields] = {
    {25, 35},   {85, 35},   {143, 35},  {200, 35},  {258, 35}, {258, 88}, {258, 141}, {258, 192},
    {258, 245}, {200, 245}, {143, 245}, {85, 245},  {25, 245}, {25, 192}, {25, 141},  {25, 88},
};
constexpr int kSlowFields = 5;

}  // namespace

POINT CBoxLight::FieldPos(int field) { return kRing[((field % kFields) + kFields) % kFields]; }

void CBoxLight::StepAfter(DWORD now, DWORD wait) {
  if (now - m_dwLastStep <= wait) return;
  m_nLight = (m_nLight + 1) % kFields;
  m_dwLastStep = now;
}

bool CBoxLight::Run(DWORD now, DWORD start, int target) {
  const DWORD elapsed = now - start;
  if (elapsed >= kLimit) return false;
  if (elapsed < kFastPhase) m_bSlowing = false;
  if (!m_bSlowing) StepAfter(now, kStep);
  // With target 12, slowing can begin only on field 7; a target of -1 matches no field, so the
  // light keeps its fast pace.
  if ((m_nLight + kSlowFields) % kFields == target && elapsed > kSlowAfter) m_bSlowing = true;
  if (m_bSlowing && elapsed > kSlowAfter) {
    for (int n = kSlowFields; n >= 1; --n) {
      if ((m_nLight + n) % kFields != target) continue;
      // The waits grow from 160 ms at five fields left to 640 ms at one.
      const DWORD wait = static_cast<DWORD>((9 - n) * (9 - n) * 10);
      StepAfter(now, wait);
      break;
    }
  }
  return true;
}

bool CBoxLight::Arrived(DWORD now, DWORD start, int target) const {
  return m_nLight % kFields == target && m_bSlowing && now - start > kArriveAfter;
}
