/*
 * Cuts received messages into header and body and wraps the globals that handlers touch. The
 * length checks sit in ReadHeader and Body, so a handler that starts with them works on bytes the
 * message holds. The accessors test their global for null and then skip the work or answer null.
 * For a server change, ApplyRelaySetting hands over the relay's address first, and its answer can
 * serve as Reconnect's useRelay.
 */
#include "protocol/ProtocolHelpers.h"

#include <cstring>

#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/TextFields.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameNet.h"
#include "ui/MainWin.h"
#include "world/MapArray.h"
#include "world/Weather.h"

namespace protocol {

namespace {
constexpr int kDefaultProxyPort = 7000;
}  // namespace

bool ReadHeader(const char* msg, int length, MsgHeader& header) {
  if (msg == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return false;
  header = ReadMsgHeader(msg);
  return true;
}

std::string_view Body(const char* msg, int length) {
  // A message of exactly 12 bytes passes ReadHeader but has no body; the view is then empty and
  // its data() is null.
  if (msg == nullptr || length <= static_cast<int>(sizeof(MsgHeader))) return {};
  return std::string_view(msg + sizeof(MsgHeader), static_cast<std::size_t>(length) - sizeof(MsgHeader));
}

std::string BodyText(const char* msg, int length) {
  const std::string_view body = Body(msg, length);
  // Without a zero, find answers npos and substr keeps the whole body.
  return std::string(body.substr(0, body.find('\0')));
}

bool CSlashBodyReader::Text(char* output, std::size_t size) {
  return ReadSlashFieldN(m_text.c_str(), m_position, output, size, m_end);
}

bool CSlashBodyReader::Number(int& output) { return ReadSlashIntN(m_text.c_str(), m_position, output, m_end); }

bool CSlashBodyReader::Raw(void* output, std::size_t count) {
  // Comparing with the bytes left avoids adding a large count to the position: at 17 of 20, a
  // count of 4 is refused and the position stays.
  if (m_position < 0 || static_cast<std::size_t>(m_end - m_position) < count) return false;
  std::memcpy(output, m_text.data() + m_position, count);
  m_position += static_cast<int>(count);
  return true;
}

void StopOnBadNetworkData() { FatalError("网络数据错误！", 0); }

void Alert(const char* text, int answer, int word) {
  g_MsgBoxMgr.PopSimpleAlert(text, answer, word, nullptr, false);
}

void CloseAllMsgBoxes() { g_MsgBoxMgr.ClearAllExistMsgBox(); }

void SetWeatherType(int type) {
  if (g_pWeather != nullptr) g_pWeather->SetType(type);
}

CCharacter* OwnCharacter() { return g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr; }

void ReleaseInputHold() {
  if (CCharacter* self = OwnCharacter()) self->m_nInputHold = 0;
}

CMapArray* MapRegistry() { return g_pClientData != nullptr ? &g_pClientData->m_mapArray : nullptr; }

bool ApplyRelaySetting() {
  TRACE_SCOPE("protocol::ApplyRelaySetting");
  char useProxy[16] = {};
  GetGameConfigString(GameKey::UseProxy, useProxy, sizeof useProxy, "no");
  // Only the exact lower-case "yes" counts.
  if (std::strcmp(useProxy, "yes") != 0) return false;
  char address[64] = {};
  // Without "ProxyIP" the relay has the address "no", which reaches nothing: the connection
  // fails as the player asked for a relay, rather than going straight to the server.
  GetGameConfigString(GameKey::ProxyIP, address, sizeof address, "no");
  const int port = static_cast<int>(GetGameConfigInt(GameKey::ProxyPort, kDefaultProxyPort));
  if (g_pGameNet != nullptr) g_pGameNet->SetProxy(address, port);
  return true;
}

bool Reconnect(const char* address, int port, bool useRelay) {
  TRACE_SCOPE("protocol::Reconnect");
  if (g_pGameNet == nullptr) return false;
  // The old connection is closed before connection 0 gets its new server.
  g_pGameNet->Close(0);
  g_pGameNet->SetServer(0, address, port);
  return g_pGameNet->Connect(0, useRelay);
}

}  // namespace protocol
