// The AVX2 build of the row loops: eight pixels to a register. This file alone is compiled
// with AVX2 enabled, and is called only on processors that have it.
#include <immintrin.h>

#include "platform/d3d/RowKernelsImpl.h"

namespace platform::d3d {
namespace {

// The 256-bit operations work within each 128-bit half: unpacking and packing undo each
// other, so pixels stay in order, except where texels are widened straight into pixels,
// which InLaneOrder prepares for.
struct V256 {
  using T = __m256i;
  static constexpr int kPixels = 8;
  static T Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
  static void Store(std::uint32_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
  // Sixteen 16-bit texels with the second and third quarters swapped, so that unpacking the
  // halves' low and high bytes gives texels 0-7 and 8-15 in order.
  static T InLaneOrder(T a) { return _mm256_permute4x64_epi64(a, 0xD8); }
  // Pixels 0-3 from `first` and 4-7 from `second` (16-bit lanes), narrowed in order.
  static void StorePacked(std::uint32_t* p, T first, T second) {
    Store(p, _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8));
  }
  static T Zero() { return _mm256_setzero_si256(); }
  static T Set16(std::uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static T Set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static T Set64(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }  // b without the bits of a
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static T Xor(T a, T b) { return _mm256_xor_si256(a, b); }
  static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
  static T AddSat8(T a, T b) { return _mm256_adds_epu8(a, b); }
  static T MulLo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T MulHi16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
  static T ShiftLeft16(T a, int n) { return _mm256_slli_epi16(a, n); }
  static T ShiftRight16(T a, int n) { return _mm256_srli_epi16(a, n); }
  static T UnpackLo8(T a, T b) { return _mm256_unpacklo_epi8(a, b); }
  static T UnpackHi8(T a, T b) { return _mm256_unpackhi_epi8(a, b); }
  static T PackUS16(T a, T b) { return _mm256_packus_epi16(a, b); }
  static T SpreadAlpha(T a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
  static T CmpEq16(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
  static T CmpEq32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
  static bool AllSet(T a) { return _mm256_movemask_epi8(a) == -1; }
};

}  // namespace

namespace avx2 {

void BlendRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
              std::uint32_t* dst) {
  BlendRowImpl<V256>(colors, count, factor, targetX, dst);
}

void CopyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst) {
  CopyRowImpl<V256>(colors, count, factor, targetX, dst);
}

void MultiplyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                 std::uint32_t* dst) {
  MultiplyRowImpl<V256>(colors, count, factor, targetX, dst);
}

void AddRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst) {
  AddRowImpl<V256>(colors, count, factor, targetX, dst);
}

void ScreenRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
               std::uint32_t* dst) {
  ScreenRowImpl<V256>(colors, count, factor, targetX, dst);
}

void AddByAlphaRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                   std::uint32_t* dst) {
  AddByAlphaRowImpl<V256>(colors, count, factor, targetX, dst);
}

void ExpandRow4444(const std::uint16_t* src, int count, std::uint32_t* out) { ExpandRow4444Impl<V256>(src, count, out); }

void BlendRow4444(const std::uint16_t* texels, int count, std::uint32_t factor, std::uint32_t targetX,
                  std::uint32_t* dst) {
  BlendRow4444Impl<V256>(texels, count, factor, targetX, dst);
}

void MixDown(const std::uint16_t* first, const std::uint16_t* second, std::uint32_t down, int count,
             std::uint32_t* out) {
  MixDownImpl<V256>(first, second, down, count, out);
}

}  // namespace avx2
}  // namespace platform::d3d
