// The trade, shop and mall, arena, house and board, messenger and event messages. The first
// byte picks the message id of the families, the rest is the message (header and body) handed
// to the dispatcher over the real game data and a headless root window. Every slot these
// handlers reach holds a recorder that reads each (data, length) pair it is given, so that a
// length that overstates its data is found where the handler hands it on, and each zero-ended
// text to its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ProtocolWorldSetup.h"
#include "core/Hook.h"
#include "core/ScratchText.h"
#include "housing/FlyEffect.h"
#include "items/CtrlGoodIcon.h"
#include "protocol/ProtocolServices.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kIds[] = {673,  674,  675,  676,  677,  681,  682,  683,  684,  686,  687,  912,  437,  693,
                         949,  1205, 1461, 653,  869,  654,  1352, 1072, 1152, 849,  278,  280,  1122, 1303,
                         884,  886,  1428, 1426, 1427, 1457, 1409, 1413, 2827, 2570, 2811, 1280, 871,  1434,
                         897,  2813, 256,  1799, 401,  1716, 837,  841,  873,  887,  2068, 1109, 1430, 657,
                         857,  865,  1744, 867,  835,  839,  2814};

CMainWnd* s_pRoot = nullptr;
volatile unsigned s_sink = 0;

// Reads the bytes of the text at argument I: up to the length after it when a number follows,
// else up to its zero byte.
template <std::size_t I, typename Tuple>
void TouchAt(const Tuple& args) {
  if constexpr (std::is_same_v<std::remove_cvref_t<std::tuple_element_t<I, Tuple>>, const char*>) {
    const char* data = std::get<I>(args);
    if (data == nullptr) return;
    if constexpr (I + 1 < std::tuple_size_v<Tuple>) {
      using Length = std::remove_cvref_t<std::tuple_element_t<I + 1, Tuple>>;
      if constexpr (std::is_integral_v<Length>) {
        const auto length = static_cast<std::size_t>(std::get<I + 1>(args));
        for (std::size_t k = 0; k < length; ++k) s_sink = s_sink + static_cast<BYTE>(data[k]);
        return;
      }
    }
    for (; *data != '\0'; ++data) s_sink = s_sink + static_cast<BYTE>(*data);
  }
}
template <typename Tuple, std::size_t... I>
void TouchTexts(const Tuple& args, std::index_sequence<I...>) {
  (TouchAt<I>(args), ...);
}

template <typename R, typename... A>
void Record(Hook<R(A...)>& slot) {
  slot = [](A... args) -> R {
    TouchTexts(std::forward_as_tuple(args...), std::index_sequence_for<A...>{});
    if constexpr (!std::is_void_v<R>) return R{};
  };
}

void InstallRecorders() {
  ProtocolServices& s = GetProtocolServices();
  Record(s.transportParseList), Record(s.transportParseDetails);
  Record(s.reliveSetFlag), Record(s.rebirthShowCounter);
  Record(s.setReliveDeath), Record(s.newbiePromptSet);
}

// The offers, the bag and the shop pack half full; a good waits in the hand.
void FillPacks() {
  for (const int pack : {8, 11, 12, 47}) {
    CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int slot = 0; head != nullptr && slot < CCtrlGoodIcon::FindPackMax(pack); ++slot)
      head[slot].SetId(slot % 2 == 0 ? static_cast<DWORD>(slot + 1) : 0);
  }
  CGoodRecord held;
  held.SetId(3);
  g_pSelfData->m_helper.EndSubmit();
  g_pSelfData->m_helper.Submit(&held, 47, 1, 11, 0, false);
  CGoodRecord back;
  back.SetId(5);
  g_pGameData->m_tradeData.HoldBack(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (s_pRoot = MakeProtocolWorld(), AllocScratchText(), InstallRecorders(), true);
  (void)made;
  if (size < 1) return 0;
  FillPacks();
  const std::string message = PickedMessage(data, size, kIds);
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  DropQueuedBoxes(*s_pRoot);
  g_pGameData->m_tradeData.ClearWaitingGoods();
  g_FlyEffectList.Clear();
  return 0;
}
