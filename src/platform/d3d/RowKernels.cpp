/*
 * Processes rows of pixels with SIMD instructions: fetching and expanding texels, combining
 * colours with a target row, and bilinear filtering in two passes. Most entry points only choose,
 * on each call, between an AVX2 version and the shared templates instantiated with V128, passing
 * the same arguments to both. FetchTexels and FilterAcrossRow hold loops of their own. For
 * filtering, FilterAcrossRow leaves unrounded 16-bit lanes, the form MixDown takes in to produce
 * colours. The only shared state is the switch that can turn the AVX2 versions off.
 */
#include "platform/d3d/RowKernels.h"

#include <emmintrin.h>

#include "platform/d3d/D3D8Hooks.h"
#include "platform/d3d/RowKernelsImpl.h"

namespace platform::d3d {
namespace {

// SSE2, which every x86-64 processor has: four pixels to a register.
struct V128 {
  using T = __m128i;
  // The number of 32-bit pixels in one register; it has to match the width of T.
  static constexpr int kPixels = 4;
  // Loads and stores are the unaligned kind, so rows may start at any pixel.
  static T Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
  static void Store(std::uint32_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
  // A 128-bit register is a single lane, so packing already leaves pixels in order and nothing has
  // to be moved.
  static T InLaneOrder(T a) { return a; }
  // The pixels of first go to the lower addresses, followed by those of second.
  static void StorePacked(std::uint32_t* p, T first, T second) { Store(p, _mm_packus_epi16(first, second)); }
  static T Zero() { return _mm_setzero_si128(); }
  static T Set16(std::uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static T Set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static T Set64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }  // b without the bits of a
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  static T Xor(T a, T b) { return _mm_xor_si128(a, b); }
  static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
  static T AddSat8(T a, T b) { return _mm_adds_epu8(a, b); }
  static T MulLo16(T a, T b) { return _mm_mullo_epi16(a, b); }
  // The upper half of the unsigned product; MulLo16 gives the lower half.
  static T MulHi16(T a, T b) { return _mm_mulhi_epu16(a, b); }
  static T ShiftLeft16(T a, int n) { return _mm_slli_epi16(a, n); }
  static T ShiftRight16(T a, int n) { return _mm_srli_epi16(a, n); }
  static T UnpackLo8(T a, T b) { return _mm_unpacklo_epi8(a, b); }
  static T UnpackHi8(T a, T b) { return _mm_unpackhi_epi8(a, b); }
  // Packing reads the inputs as signed: values from 256 to 32767 become 255, but 32768 and above
  // count as negative and become 0.
  static T PackUS16(T a, T b) { return _mm_packus_epi16(a, b); }
  // Expects pixels widened to 16 bits per channel. 0xFF selects the fourth lane of each half,
  // which is the alpha of an ARGB pixel, for all four lanes.
  static T SpreadAlpha(T a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
  static T CmpEq16(T a, T b) { return _mm_cmpeq_epi16(a, b); }
  static T CmpEq32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
  // The mask has one bit for each of the 16 bytes, so this is true only if the top bit of each
  // byte is set, as in a comparison that held everywhere.
  static bool AllSet(T a) { return _mm_movemask_epi8(a) == 0xFFFF; }
};

bool g_wideRowLoops = true;

// The processor is asked once, on the first call, while the switch is read each time, so changing
// it takes effect with the next row.
bool HasAvx2() {
#if defined(VOREL_ROW_AVX2)
  static const bool has = __builtin_cpu_supports("avx2");
  return has && g_wideRowLoops;
#else
  return false;
#endif
}

}  // namespace

// Enabling permits AVX2 but cannot force it: HasAvx2 still requires the build and the processor to
// support it.
void SetWideRowLoops(bool enabled) { g_wideRowLoops = enabled; }

// Returns the colours of count texels, starting at first and moving by step, which may be
// negative: first 7, step -1 and count 4 read texels 7, 6, 5 and 4. The result may point into the
// texture row instead of out, so callers must read through the returned pointer and not write to
// it.
const std::uint32_t* FetchTexels(D3DFORMAT format, const std::uint32_t* table, const BYTE* row, std::int64_t first,
                                 int step, int count, std::uint32_t* out) {
  if (table) {
    const auto* src = reinterpret_cast<const std::uint16_t*>(row) + first;
    // Only neighbouring texels in ascending order can be loaded as a block; other steps and 16-bit
    // formats go through the table one by one.
    if (format == D3DFMT_A4R4G4B4 && step == 1) {
      if (HasAvx2()) {
        avx2::ExpandRow4444(src, count, out);
      } else {
        ExpandRow4444Impl<V128>(src, count, out);
      }
    } else {
      // Widening k before the multiplication keeps the index signed and pointer-sized, as a
      // negative step needs.
      for (int k = 0; k < count; ++k) out[k] = table[src[static_cast<std::ptrdiff_t>(k) * step]];
    }
    return out;
  }
  const auto* src = reinterpret_cast<const std::uint32_t*>(row) + first;
  // The top byte of X8R8G8B8 carries no alpha, so it is set to opaque.
  const std::uint32_t forceAlpha = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
  // The texels are already the wanted colours in the wanted order, so the copy is saved and out
  // stays untouched.
  if (step == 1 && forceAlpha == 0) return src;
  for (int k = 0; k < count; ++k) out[k] = src[static_cast<std::ptrdiff_t>(k) * step] | forceAlpha;
  return out;
}

void BlendRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
              std::uint32_t* dst) {
  if (HasAvx2()) return avx2::BlendRow(colors, count, factor, targetX, dst);
  BlendRowImpl<V128>(colors, count, factor, targetX, dst);
}

// Takes the 16-bit texels themselves, so the row need not go through FetchTexels first.
void BlendRow4444(const std::uint16_t* texels, int count, std::uint32_t factor, std::uint32_t targetX,
                  std::uint32_t* dst) {
  if (HasAvx2()) return avx2::BlendRow4444(texels, count, factor, targetX, dst);
  BlendRow4444Impl<V128>(texels, count, factor, targetX, dst);
}

void CopyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst) {
  if (HasAvx2()) return avx2::CopyRow(colors, count, factor, targetX, dst);
  CopyRowImpl<V128>(colors, count, factor, targetX, dst);
}

void MultiplyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                 std::uint32_t* dst) {
  if (HasAvx2()) return avx2::MultiplyRow(colors, count, factor, targetX, dst);
  MultiplyRowImpl<V128>(colors, count, factor, targetX, dst);
}

void AddRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst) {
  if (HasAvx2()) return avx2::AddRow(colors, count, factor, targetX, dst);
  AddRowImpl<V128>(colors, count, factor, targetX, dst);
}

void ScreenRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
               std::uint32_t* dst) {
  if (HasAvx2()) return avx2::ScreenRow(colors, count, factor, targetX, dst);
  ScreenRowImpl<V128>(colors, count, factor, targetX, dst);
}

void AddByAlphaRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                   std::uint32_t* dst) {
  if (HasAvx2()) return avx2::AddByAlphaRow(colors, count, factor, targetX, dst);
  AddByAlphaRowImpl<V128>(colors, count, factor, targetX, dst);
}

// Mixes two texels for each column and writes four lanes per column, lowest byte first, scaled by
// 256. Values 100 and 200 with a right weight of 64 give 19200 + 12800 = 32000, which is 125 *
// 256. Weights run from 0 to 256 and must be repeated in all four lanes of a column, since the
// paired loop reads all four and the last column only the first.
void FilterAcrossRow(const std::uint32_t* texels, const std::int32_t* first, const std::int32_t* second,
                     const std::uint16_t* rightLanes, int count, std::uint16_t* lanes) {
  // Two columns to a register: a channel times its weight stays below 65,536, so the low
  // halves of the 16-bit products are exact.
  const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
  int k = 0;
  for (; k + 2 <= count; k += 2) {
    // Texels are picked by index because the two columns need not be neighbours in the row. The
    // last argument lands in the lowest lane, so column k comes before k + 1.
    const __m128i a = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(texels[first[k + 1]]),
                                                      static_cast<int>(texels[first[k]])), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(texels[second[k + 1]]),
                                                      static_cast<int>(texels[second[k]])), zero);
    const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rightLanes + 4 * k));
    // The two weights add up to 256, so the sum is at most 255 * 256 = 65280 and does not wrap
    // either.
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, right)), _mm_mullo_epi16(b, right));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 4 * k), mixed);
  }
  // An odd last column is done alone, because a full register would read and write past the end of
  // the lanes. The arithmetic is the same, so a column's result does not depend on its position.
  for (; k < count; ++k) {
    const std::uint32_t a = texels[first[k]], b = texels[second[k]], right = rightLanes[4 * k];
    for (int channel = 0; channel < 4; ++channel) {
      const std::uint32_t shift = 8 * static_cast<std::uint32_t>(channel);
      lanes[4 * k + channel] =
          static_cast<std::uint16_t>(((a >> shift) & 0xFFu) * (256 - right) + ((b >> shift) & 0xFFu) * right);
    }
  }
}

// Takes two rows of 16-bit lanes and the weight down between them, and writes count 32-bit
// colours. Keeping the lanes unrounded until this pass means rounding does not happen after the
// horizontal one.
void MixDown(const std::uint16_t* first, const std::uint16_t* second, std::uint32_t down, int count,
             std::uint32_t* out) {
  if (HasAvx2()) return avx2::MixDown(first, second, down, count, out);
  MixDownImpl<V128>(first, second, down, count, out);
}

}  // namespace platform::d3d
