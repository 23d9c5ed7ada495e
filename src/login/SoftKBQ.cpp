/*
 * Shows an on-screen keyboard and turns clicks on its keys into log-in input commands for the root
 * window. A key's index ties everything together: it selects the position, the picture, the button
 * slot and the meaning in PressKey and KeyCharacter. Caps lock and shift are kept here as state
 * and affect only letters.
 */
#include "login/SoftKBQ.h"

#include "core/Trace.h"
#include "login/LoginShared.h"
#include "ui/ButtonS.h"

IMPLEMENT_TAGCLASS(CSoftKBQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSoftKBQ, 14)

namespace {

constexpr int kKeyboardSkin = 14;

struct KeyPos {
  int x;
  int y;
};

// Key positions in key order: Enter, Backspace, caps lock, shift, '_', '.', the digits 0-9,
// then the letters A-Z.
constexpr KeyPos kKeyPos[CSoftKBQ::kKeyCount] = {
    {284, 75},  {305, 14},  {19, 45},   {19, 105},  {279, 14},  {258, 105},
    {19, 14},   {45, 14},   {71, 14},   {97, 14},   {123, 14},  {149, 14},  {175, 14},  {201, 14},
    {227, 14},  {253, 14},
    {61, 75},   {180, 105}, {128, 105}, {113, 75},  {97, 45},   {139, 75},  {165, 75},  {191, 75},  // A-H
    {227, 45},  {217, 75},  {243, 75},  {269, 75},  {232, 105}, {206, 105}, {253, 45},  {279, 45},  // I-P
    {45, 45},   {123, 45},  {87, 75},   {149, 45},  {201, 45},  {154, 105}, {71, 45},   {102, 105}, // Q-X
    {175, 45},  {76, 105},                                                                        // Y-Z
};

// Digits take the indices 6 to 15 and letters 16 to 41; these bounds must follow any change in the
// order of kKeyPos.
constexpr int kFirstDigitKey = 6;
constexpr int kFirstLetterKey = 16;
constexpr int kUnderscoreKey = 4;
constexpr int kDotKey = 5;

}  // namespace

CSoftKBQ::CSoftKBQ() { m_nSkinNumber = kKeyboardSkin; }

void CSoftKBQ::OnCreate() {
  TRACE_SCOPE("CSoftKBQ::OnCreate");
  for (int i = 0; i < kKeyCount; ++i) {
    // The pictures are numbered in key order too, so moving a table entry also changes which
    // picture it gets.
    AddButton(kKeyPos[i].x, kKeyPos[i].y, &m_pKeys[i], kFirstKeyPicture + i, true, true, nullptr);
  }
}

char CSoftKBQ::KeyCharacter(int key) {
  // Key 9 gives '0' + 9 - 6 = '3'. This path and the two below leave a pressed shift waiting for
  // the next letter.
  if (key >= kFirstDigitKey && key < kFirstLetterKey) return static_cast<char>('0' + key - kFirstDigitKey);
  if (key == kUnderscoreKey) return '_';
  if (key == kDotKey) return '.';
  if (key >= kFirstLetterKey && key < kKeyCount) {
    const char letter = static_cast<char>('A' + key - kFirstLetterKey);
    // Shift reverses caps lock: with both on, key 18 gives 'c'. Shift is then used up, so the same
    // key gives 'C' the next time.
    const bool upper = m_bCapsLock != m_bShift;
    m_bShift = false;
    return upper ? letter : static_cast<char>(letter - 'A' + 'a');
  }
  return '\0';
}

void CSoftKBQ::PressKey(int key) {
  TRACE_SCOPE("CSoftKBQ::PressKey");
  switch (key) {
    case kEnter:
      // The second argument tells the receiver what was pressed: 2 for Enter, 1 for Backspace, 0
      // for a character, where the third argument is the text instead of this window.
      login::PostRootCmd(kCmdLoginKeyInput, 2, reinterpret_cast<LPARAM>(this));
      return;
    case kBackspace:
      login::PostRootCmd(kCmdLoginKeyInput, 1, reinterpret_cast<LPARAM>(this));
      return;
    case kCapsLock:
      m_bCapsLock = !m_bCapsLock;
      return;
    case kShift:
      // Pressing shift twice does not cancel it; only a letter does.
      m_bShift = true;
      return;
    default: {
      const char text[2] = {KeyCharacter(key), '\0'};
      // An index without a character yields '\0' and sends nothing.
      if (text[0] != '\0') login::PostRootCmd(kCmdLoginKeyInput, 0, reinterpret_cast<LPARAM>(text));
      return;
    }
  }
}

bool CSoftKBQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSoftKBQ::Msg");
  if (code == kNtClicked) {
    for (int i = 0; i < kKeyCount; ++i) {
      if (ParamCtrl(second) == m_pKeys[i]) {
        PressKey(i);
        return true;
      }
    }
  }
  // Clicks that match no key, and all other messages, go on to the base class.
  return CCtrlWindowS::Msg(code, first, second);
}
