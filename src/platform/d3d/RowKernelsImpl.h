// The row loops of RowKernels.h written once over a vector width: `V` supplies the few
// vector operations they use (V128 for SSE2 in RowKernels.cpp, V256 for AVX2 in
// RowKernelsAvx2.cpp, built with AVX2 enabled). Everything here has internal linkage, so
// the two builds never mix. Channels are worked on as 16-bit lanes, half a register of
// pixels at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform::d3d {
namespace {

// Exact rounding of x / 255 in every 16-bit lane, x up to 255 * 255: ((x + 128) * 257) >> 16
// equals ((x + 128) + ((x + 128) >> 8)) >> 8 for all such x.
template <class V>
typename V::T Div255(typename V::T x) {
  return V::MulHi16(V::Add16(x, V::Set16(0x80)), V::Set16(0x101));
}

// 16-bit lanes of the four channels of `factor` for every pixel of a half register.
template <class V>
typename V::T FactorLanes(std::uint32_t factor) {
  std::uint64_t lanes = 0;
  for (int c = 0; c < 4; ++c) lanes |= std::uint64_t((factor >> (8 * c)) & 0xFFu) << (16 * c);
  return V::Set64(lanes);
}

// Pixels of 8-bit ARGB as two registers of 16-bit lanes, modulated by `factor` (from
// FactorLanes) when `modulate` is set.
template <class V, bool modulate>
void Widen(typename V::T pixels, typename V::T factor, typename V::T* low, typename V::T* high) {
  *low = V::UnpackLo8(pixels, V::Zero());
  *high = V::UnpackHi8(pixels, V::Zero());
  if constexpr (modulate) {
    *low = Div255<V>(V::MulLo16(*low, factor));
    *high = Div255<V>(V::MulLo16(*high, factor));
  }
}

template <class V>
typename V::T Over(typename V::T source, typename V::T dest) {
  const typename V::T alpha = V::SpreadAlpha(source);
  const typename V::T inverse = V::Xor(alpha, V::Set16(0xFF));
  return Div255<V>(V::Add16(V::MulLo16(source, alpha), V::MulLo16(dest, inverse)));
}

// Calls `body(colors, dst)` on every group of `kGroup` pixels; a shorter end goes through a
// scratch group so that the body never reads or writes past the row.
template <int kGroup, class Source, class Body>
void ForEachGroupOf(const Source* colors, int count, std::uint32_t* dst, const Body& body) {
  int k = 0;
  for (; k + kGroup <= count; k += kGroup) body(colors + k, dst + k);
  if (k == count) return;
  const std::size_t rest = static_cast<std::size_t>(count - k);
  Source c[kGroup] = {};
  std::uint32_t d[kGroup] = {};
  std::memcpy(c, colors + k, rest * sizeof(Source));
  std::memcpy(d, dst + k, rest * sizeof(std::uint32_t));
  body(c, d);
  std::memcpy(dst + k, d, rest * sizeof(std::uint32_t));
}

// The same over a register's pixels.
template <class V, class Body>
void ForEachGroup(const std::uint32_t* colors, int count, std::uint32_t* dst, const Body& body) {
  ForEachGroupOf<V::kPixels>(colors, count, dst, body);
}

// The standard blend of a register of pixels `source` (8-bit ARGB) into `d`, with the
// constants of BlendRow set up once per row.
template <class V, bool modulate>
struct OverGroup {
  using T = typename V::T;
  OverGroup(std::uint32_t factor, std::uint32_t targetX)
      : f(FactorLanes<V>(factor)),
        x(V::Set32(targetX)),
        alphaMask(V::Set32(0xFF000000u)),
        targetX(targetX),
        opaqueStaysOpaque((factor >> 24) == 0xFF) {}

  void operator()(T source, std::uint32_t* d) const {
    const T alpha = V::And(source, alphaMask);
    const T clear = V::CmpEq32(alpha, V::Zero());
    // Fully transparent groups leave the target as it is; groups of only transparent and
    // fully opaque pixels (text, sprite edges) take the opaque pixels as they are.
    if (V::AllSet(clear)) {
      Keep(d);
      return;
    }
    const T opaque = V::CmpEq32(alpha, alphaMask);
    if (opaqueStaysOpaque && V::AllSet(V::Or(clear, opaque))) {
      Select(source, opaque, d);
      return;
    }
    T sLow, sHigh, dLow, dHigh;
    Widen<V, modulate>(source, f, &sLow, &sHigh);
    Widen<V, false>(V::Load(d), f, &dLow, &dHigh);
    V::Store(d, V::Or(V::PackUS16(Over<V>(sLow, dLow), Over<V>(sHigh, dHigh)), x));
  }

  // A group whose pixels are each transparent or opaque (after modulation too): the
  // (modulated) `opaque` ones replace the target.
  void Select(T source, T opaque, std::uint32_t* d) const {
    if constexpr (modulate) {
      T low, high;
      Widen<V, true>(source, f, &low, &high);
      source = V::PackUS16(low, high);
    }
    V::Store(d, V::Or(V::Or(V::And(opaque, source), V::AndNot(opaque, V::Load(d))), x));
  }

  void Select(T source, std::uint32_t* d) const {
    Select(source, V::CmpEq32(V::And(source, alphaMask), alphaMask), d);
  }

  // A group left as it is, but for the target's forced alpha.
  void Keep(std::uint32_t* d) const {
    if (targetX) V::Store(d, V::Or(V::Load(d), x));
  }

  T f, x, alphaMask;
  std::uint32_t targetX;
  bool opaqueStaysOpaque;
};

template <class V, bool modulate>
void BlendGroups(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                 std::uint32_t* dst) {
  const OverGroup<V, modulate> over(factor, targetX);
  ForEachGroup<V>(colors, count, dst, [&](const std::uint32_t* c, std::uint32_t* d) { over(V::Load(c), d); });
}

// Runs `blend` with std::true_type when the factor modulates the colours, std::false_type when
// it is white and leaves them as they are.
template <class Blend>
void WithModulation(std::uint32_t factor, Blend&& blend) {
  if (factor == 0xFFFFFFFFu) {
    blend(std::false_type{});
  } else {
    blend(std::true_type{});
  }
}

template <class V>
void BlendRowImpl(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                  std::uint32_t* dst) {
  WithModulation(factor, [&](auto modulate) {
    BlendGroups<V, decltype(modulate)::value>(colors, count, factor, targetX, dst);
  });
}

// The target scaled by the (modulated) source colour, channel by channel: the blend with
// factors ZERO and SRCCOLOR. White groups leave the target as it is, so the parts of the
// light map at full brightness cost only their test.
template <class V, bool modulate>
void MultiplyGroups(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                    std::uint32_t* dst) {
  using T = typename V::T;
  const T f = FactorLanes<V>(factor), x = V::Set32(targetX), white = V::Set32(0xFFFFFFFFu);
  ForEachGroup<V>(colors, count, dst, [&](const std::uint32_t* c, std::uint32_t* d) {
    const T source = V::Load(c);
    T sLow, sHigh, dLow, dHigh;
    Widen<V, modulate>(source, f, &sLow, &sHigh);
    // A target without alpha keeps none of the source's alpha either.
    const T lit = modulate ? V::PackUS16(sLow, sHigh) : source;
    if (V::AllSet(V::CmpEq32(V::Or(lit, x), white))) {
      if (targetX) V::Store(d, V::Or(V::Load(d), x));
      return;
    }
    Widen<V, false>(V::Load(d), f, &dLow, &dHigh);
    const T low = Div255<V>(V::MulLo16(sLow, dLow)), high = Div255<V>(V::MulLo16(sHigh, dHigh));
    V::Store(d, V::Or(V::PackUS16(low, high), x));
  });
}

template <class V>
void MultiplyRowImpl(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                     std::uint32_t* dst) {
  if (factor == 0xFFFFFFFFu) {
    MultiplyGroups<V, false>(colors, count, factor, targetX, dst);
  } else {
    MultiplyGroups<V, true>(colors, count, factor, targetX, dst);
  }
}

// The pixels modulated by `factor` (unless it is white), combined with the target by
// `combine(source, dst)` and stored with `targetX`.
template <class V, class Combine>
void ModulatedRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                  std::uint32_t* dst, const Combine& combine) {
  using T = typename V::T;
  const T f = FactorLanes<V>(factor), x = V::Set32(targetX);
  const bool modulate = factor != 0xFFFFFFFFu;
  ForEachGroup<V>(colors, count, dst, [&](const std::uint32_t* c, std::uint32_t* d) {
    T source = V::Load(c);
    if (modulate) {
      T low, high;
      Widen<V, true>(source, f, &low, &high);
      source = V::PackUS16(low, high);
    }
    V::Store(d, V::Or(combine(source, d), x));
  });
}

// `mix` of the 16-bit lanes of `pixels` and `other`, half a register at a time, packed back into
// 8-bit ARGB.
template <class V, class Mix>
typename V::T MixHalves(typename V::T pixels, typename V::T other, const Mix& mix) {
  return V::PackUS16(mix(V::UnpackLo8(pixels, V::Zero()), V::UnpackLo8(other, V::Zero())),
                     mix(V::UnpackHi8(pixels, V::Zero()), V::UnpackHi8(other, V::Zero())));
}

// The (modulated) source added to the target with each channel held at 255: the blend with
// factors ONE and ONE.
template <class V>
void AddRowImpl(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                std::uint32_t* dst) {
  ModulatedRow<V>(colors, count, factor, targetX, dst,
                  [](typename V::T source, const std::uint32_t* d) { return V::AddSat8(source, V::Load(d)); });
}

// The (modulated) source combined with the target by `combine(source, dest)`, except in groups
// where `idle(source)` holds for every pixel, which leave the target as it is.
template <class V, class Idle, class Combine>
void SparseRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
               std::uint32_t* dst, const Idle& idle, const Combine& combine) {
  ModulatedRow<V>(colors, count, factor, targetX, dst, [&](typename V::T source, const std::uint32_t* d) {
    const typename V::T dest = V::Load(d);
    return V::AllSet(idle(source)) ? dest : combine(source, dest);
  });
}

// The (modulated) source weighted by its own alpha and added to the target, each channel held
// at 255: the blend with factors SRCALPHA and ONE, each channel min(255, (source * alpha + dest *
// 255) / 255) rounded, which is dest + source * alpha / 255 rounded, held at 255. Transparent
// groups leave the target as it is.
template <class V>
void AddByAlphaRowImpl(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                       std::uint32_t* dst) {
  using T = typename V::T;
  const auto transparent = [](T s) { return V::CmpEq32(V::And(s, V::Set32(0xFF000000u)), V::Zero()); };
  const auto weigh = [](T s, T) { return Div255<V>(V::MulLo16(s, V::SpreadAlpha(s))); };
  SparseRow<V>(colors, count, factor, targetX, dst, transparent,
               [&](T s, T dest) { return V::AddSat8(MixHalves<V>(s, s, weigh), dest); });
}

// The (modulated) source laid over the target as a screen: the blend with factors ONE and
// INVSRCCOLOR, each channel source + dest * (255 - source) / 255, rounded, which is the
// per-pixel sum (source * 255 + dest * (255 - source)) / 255 with the whole part taken out.
// Black groups leave the target as it is.
template <class V>
void ScreenRowImpl(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                   std::uint32_t* dst) {
  using T = typename V::T;
  const auto screen = [](T s, T below) {
    return V::Add16(s, Div255<V>(V::MulLo16(below, V::Xor(s, V::Set16(0xFF)))));
  };
  SparseRow<V>(colors, count, factor, targetX, dst, [](T s) { return V::CmpEq32(s, V::Zero()); },
               [&](T s, T dest) { return MixHalves<V>(s, dest, screen); });
}

template <class V>
void CopyRowImpl(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                 std::uint32_t* dst) {
  ModulatedRow<V>(colors, count, factor, targetX, dst, [](typename V::T source, const std::uint32_t*) { return source; });
}

// Two rows filtered across (16-bit lanes, each channel weighed out of 256) mixed down with
// `down` out of 256 for the second, rounded to 8-bit ARGB: (first * (256 - down) + second *
// down + 32768) >> 16 per channel. That sum needs 24 bits, so it is taken in 16-bit lanes as
// the mix of the lanes' high bytes times 256 plus the mix of their low bytes: with h and l
// those mixes, the result is (h + 128 + (l >> 8)) >> 8, which never passes 65408.
template <class V>
void MixDownImpl(const std::uint16_t* first, const std::uint16_t* second, std::uint32_t down, int count,
                 std::uint32_t* out) {
  using T = typename V::T;
  const T up16 = V::Set16(static_cast<std::uint16_t>(256 - down)), down16 = V::Set16(static_cast<std::uint16_t>(down));
  const T lowByte = V::Set16(0xFF), half = V::Set16(128);
  const auto mix = [&](const std::uint16_t* a, const std::uint16_t* b) {
    const T x = V::Load(reinterpret_cast<const std::uint32_t*>(a));
    const T y = V::Load(reinterpret_cast<const std::uint32_t*>(b));
    const T high = V::Add16(V::MulLo16(V::ShiftRight16(x, 8), up16), V::MulLo16(V::ShiftRight16(y, 8), down16));
    const T low = V::Add16(V::MulLo16(V::And(x, lowByte), up16), V::MulLo16(V::And(y, lowByte), down16));
    return V::ShiftRight16(V::Add16(V::Add16(high, half), V::ShiftRight16(low, 8)), 8);
  };
  // A register of lanes holds half a register of pixels.
  constexpr std::size_t kHalf = 2 * V::kPixels;
  int k = 0;
  for (; k + V::kPixels <= count; k += V::kPixels) {
    const std::size_t at = 4 * static_cast<std::size_t>(k);
    V::StorePacked(out + k, mix(first + at, second + at), mix(first + at + kHalf, second + at + kHalf));
  }
  for (; k < count; ++k) {
    std::uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
      const std::size_t at = 4 * static_cast<std::size_t>(k) + c;
      pixel |= ((first[at] * (256 - down) + second[at] * down + 32768) >> 16) << (8 * c);
    }
    out[k] = pixel;
  }
}

// Two registers of A4R4G4B4 texels (as loaded from the row) widened to 8-bit ARGB, in order:
// `first` the first register's worth of pixels, `second` the rest.
template <class V>
void Expand4444(typename V::T texels, typename V::T* first, typename V::T* second) {
  using T = typename V::T;
  const T nibbles = V::Set16(0x0F0F);
  // A texel's bytes hold (g, b) and (a, r) as nibble pairs: the low nibbles give b and r,
  // the high ones g and a; interleaved they are b, g, r, a, the byte order of 8-bit ARGB.
  texels = V::InLaneOrder(texels);
  const T low = V::And(texels, nibbles);
  const T high = V::And(V::ShiftRight16(texels, 4), nibbles);
  *first = V::UnpackLo8(low, high);
  *second = V::UnpackHi8(low, high);
  // n * 17 = n | n << 4 for every 4-bit n.
  *first = V::Or(*first, V::ShiftLeft16(*first, 4));
  *second = V::Or(*second, V::ShiftLeft16(*second, 4));
}

template <class V>
void ExpandRow4444Impl(const std::uint16_t* src, int count, std::uint32_t* out) {
  using T = typename V::T;
  int k = 0;
  for (; k + 2 * V::kPixels <= count; k += 2 * V::kPixels) {
    T first, second;
    Expand4444<V>(V::Load(reinterpret_cast<const std::uint32_t*>(src + k)), &first, &second);
    V::Store(out + k, first);
    V::Store(out + k + V::kPixels, second);
  }
  for (; k < count; ++k) {
    const std::uint32_t v = src[k];
    out[k] = (((v & 0xF000u) << 12) | ((v & 0x0F00u) << 8) | ((v & 0x00F0u) << 4) | (v & 0x000Fu)) * 0x11u;
  }
}

// ExpandRow4444 and BlendRow in one pass, two registers of pixels at a time: texels whose
// alpha nibbles are all zero leave the target without being widened, and runs of only
// transparent and opaque texels (text) take their opaque pixels with one test for both
// registers.
template <class V, bool modulate>
void BlendGroups4444(const std::uint16_t* texels, int count, std::uint32_t factor, std::uint32_t targetX,
                     std::uint32_t* dst) {
  using T = typename V::T;
  const OverGroup<V, modulate> over(factor, targetX);
  const T alphaNibble = V::Set16(0xF000);
  const bool opaqueStaysOpaque = over.opaqueStaysOpaque;
  // Inlined into the loop: the call would cost as much as the work.
  ForEachGroupOf<2 * V::kPixels>(texels, count, dst, [&](const std::uint16_t* c, std::uint32_t* d)
                                                         __attribute__((always_inline)) {
    const T loaded = V::Load(reinterpret_cast<const std::uint32_t*>(c));
    const T alpha = V::And(loaded, alphaNibble);
    const T clear = V::CmpEq16(alpha, V::Zero());
    if (opaqueStaysOpaque && V::AllSet(V::Or(clear, V::CmpEq16(alpha, alphaNibble)))) {
      if (V::AllSet(clear)) {
        over.Keep(d);
        over.Keep(d + V::kPixels);
        return;
      }
      T first, second;
      Expand4444<V>(loaded, &first, &second);
      over.Select(first, d);
      over.Select(second, d + V::kPixels);
      return;
    }
    T first, second;
    Expand4444<V>(loaded, &first, &second);
    over(first, d);
    over(second, d + V::kPixels);
  });
}

template <class V>
void BlendRow4444Impl(const std::uint16_t* texels, int count, std::uint32_t factor, std::uint32_t targetX,
                      std::uint32_t* dst) {
  WithModulation(factor, [&](auto modulate) {
    BlendGroups4444<V, decltype(modulate)::value>(texels, count, factor, targetX, dst);
  });
}

}  // namespace

// The AVX2 build of the loops, for processors that have it (RowKernelsAvx2.cpp).
namespace avx2 {
void BlendRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
              std::uint32_t* dst);
void CopyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst);
void MultiplyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                 std::uint32_t* dst);
void AddRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst);
void ScreenRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
               std::uint32_t* dst);
void AddByAlphaRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                   std::uint32_t* dst);
void ExpandRow4444(const std::uint16_t* src, int count, std::uint32_t* out);
void BlendRow4444(const std::uint16_t* texels, int count, std::uint32_t factor, std::uint32_t targetX,
                  std::uint32_t* dst);
void MixDown(const std::uint16_t* first, const std::uint16_t* second, std::uint32_t down, int count,
             std::uint32_t* out);
}  // namespace avx2
}  // namespace platform::d3d
