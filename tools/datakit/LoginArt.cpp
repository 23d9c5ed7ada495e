/*
 * Draws the pictures of the log-in and character screens in code and stores them in the interface
 * package. WriteLoginPictures passes AddLoginPictures to the package writer and then writes the
 * packed advert as a separate file. Each Put function paints KitImages with the drawing helpers,
 * encodes them as texture records and files them under fixed numbers, as plain pictures, window
 * skins or button looks. The backdrop is made once per screen size, its numbers counted from that
 * set's base. Shapes come from fixed formulas without random numbers, so repeated runs draw the
 * same scene.
 */
#include "LoginArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <system_error>

#include "Fonts.h"
#include "KitDraw.h"
#include "Skins.h"
#include "core/Compression.h"
#include "login/LoginWnd.h"
#include "login/UserLoginWnd.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr double kPi = 3.14159265358979;
// Colours hold four bits each of alpha, red, green and blue, from the top. The panel colour 0xE346
// has alpha 14 of 15, so a little of the scene shows through it, while the others here are opaque.
constexpr WORD kDark = 0xF111;
constexpr WORD kLoginOutline = 0xF223;
constexpr WORD kPaper = 0xFEED;
constexpr WORD kLoginWood = 0xF853;
constexpr WORD kWoodLight = 0xFB96;
constexpr WORD kLoginPanel = 0xE346;
constexpr WORD kPanelLight = 0xF8AC;
constexpr WORD kField = 0xF124;

// ---- Drawing helpers ----------------------------------------------------------------------

// A filled ellipse.
void Ellipse(KitImage& image, double cx, double cy, double rx, double ry, WORD colour) {
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y) {
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
      // The pixel's centre is tested, not its corner, which keeps small disks symmetric. The loops
      // run one pixel past the radius to make up for the casts, and Plot drops what falls outside
      // the picture.
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Plot(image, x, y, colour);
    }
  }
}

void Disk(KitImage& image, double cx, double cy, double r, WORD colour) { Ellipse(image, cx, cy, r, r, colour); }

int Nibble(WORD colour, int shift) { return (colour >> shift) & 0xF; }

// The colour a fraction t of the way from a to b, channel by channel.
WORD Mix(WORD a, WORD b, double t) {
  // Clamped so that callers may pass distances that overshoot. Alpha is mixed like the colours:
  // 0xF000 to 0xFFFF at 0.25 gives 3.75 per colour channel, rounded to 4, thus 0xF444 with alpha
  // still 15.
  t = std::clamp(t, 0.0, 1.0);
  WORD out = 0;
  for (int shift = 0; shift < 16; shift += 4) {
    const double v = Nibble(a, shift) + (Nibble(b, shift) - Nibble(a, shift)) * t;
    out = static_cast<WORD>(out | (static_cast<int>(std::lround(v)) & 0xF) << shift);
  }
  return out;
}

// As Mix, with the 4-bit steps spread by an ordered dither, so that wide gradients show no bands.
WORD MixDithered(WORD a, WORD b, double t, int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The thresholds run from 1/32 to 31/32 over a 4 x 4 tile. A channel value of 3.75 becomes 4 on
  // the twelve pixels whose threshold is below 0.75 and 3 on the other four, so the tile averages
  // 3.75. The pattern depends on x and y, so neighbouring pictures must pass continuous
  // coordinates to join without a seam.
  const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
  t = std::clamp(t, 0.0, 1.0);
  WORD out = 0;
  for (int shift = 0; shift < 16; shift += 4) {
    const double v = Nibble(a, shift) + (Nibble(b, shift) - Nibble(a, shift)) * t;
    const int whole = static_cast<int>(std::floor(v));
    const int level = std::min(15, whole + (v - whole > threshold ? 1 : 0));
    out = static_cast<WORD>(out | (level & 0xF) << shift);
  }
  return out;
}

// Replaces the alpha and keeps the colour. Only the low four bits of alpha count, so it has to be
// in 0 to 15: 16 would come out as fully transparent.
WORD WithAlpha(WORD colour, int alpha) { return static_cast<WORD>((colour & 0x0FFF) | (alpha & 0xF) << 12); }

// A rounded panel with an outline and a lighter inner edge.
void LoginPanel(KitImage& image, int x, int y, int w, int h, WORD body, WORD edge) {
  // The three overlapping fills leave three pixels at each corner untouched, which rounds it; the
  // picture's own background shows there. The outline goes over the body, and the lighter edge
  // runs along the top and left only, as if lit from there.
  Fill(image, x + 2, y, w - 4, h, body);
  Fill(image, x, y + 2, w, h - 4, body);
  Fill(image, x + 1, y + 1, w - 2, h - 2, body);
  Fill(image, x + 2, y, w - 4, 1, kLoginOutline);
  Fill(image, x + 2, y + h - 1, w - 4, 1, kLoginOutline);
  Fill(image, x, y + 2, 1, h - 4, kLoginOutline);
  Fill(image, x + w - 1, y + 2, 1, h - 4, kLoginOutline);
  Fill(image, x + 2, y + 1, w - 4, 1, edge);
  Fill(image, x + 1, y + 2, 1, h - 4, edge);
}

// ---- Records ------------------------------------------------------------------------------

std::string EncodedRecord(const KitImage& image, TileEncoding encoding = TileEncoding::Rle16, BYTE flags = 0) {
  KitTexture texture;
  texture.frames.push_back({image, 0, 0});
  texture.encoding = encoding;
  texture.extraFlags = flags;
  return EncodeTexPackRecord(texture);
}

// The number is cut to 16 bits, so a base plus its offset must stay below 65536 or the picture
// lands on another entry.
void Put(CSglWriter& package, int number, const KitImage& image) {
  package.SetEntry(static_cast<WORD>(number), EncodedRecord(image));
}

// A window skin: the open picture and the folded one (a strip of its top).
void PutLoginSkin(CSglWriter& package, int skin, const KitImage& open) {
  const int number = CCtrlWindowS::SkinTextureNumber(skin);
  package.SetEntry(static_cast<WORD>(number), EncodedRecord(open));
  // The folded picture takes the number right after the open one, so a skin occupies two entries.
  // The open picture must be at least 24 rows high, as its top rows are copied.
  KitImage folded(open.width, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < open.width; ++x) folded.At(x, y) = open.At(x, y);
  }
  package.SetEntry(static_cast<WORD>(number + 1), EncodedRecord(folded));
}

// A button type's three looks with a caption.
void PutButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& caption, int size = 12) {
  for (int look = 0; look < 3; ++look) {
    // Look 1 is lighter and look 2 darker than the face. A face of 0xF46A becomes 0xF78B in look
    // 1. In look 2 the edge darkens too and the caption moves one pixel right and down, so the
    // button seems pushed in.
    const WORD fill = look == 1 ? Mix(face, kInk, 0.25) : look == 2 ? Mix(face, kDark, 0.3) : face;
    KitImage image(w, h, kClear);
    LoginPanel(image, 0, 0, w, h, fill, look == 2 ? Mix(face, kDark, 0.5) : Mix(face, kInk, 0.45));
    if (!caption.empty()) {
      Text(image, (w - TextWidth(caption, size)) / 2 + (look == 2 ? 1 : 0), (h - size) / 2 + (look == 2 ? 1 : 0),
           caption, kInk, size);
    }
    // Flag 0x02 keeps the pixels, so that a disabled button turns grey.
    package.SetButtonLook(type, look, EncodedRecord(image, TileEncoding::Plain, 0x02));
  }
}

// ---- The backdrop scene -------------------------------------------------------------------

struct SceneSize {
  // First number of this screen size's pictures; the functions below add fixed offsets to it.
  int base;
  int w;
  int h;
};
constexpr SceneSize kSets[] = {{loginart::kSmallBase, 800, 600}, {loginart::kLargeBase, 1024, 768}};

// The landscape at a point of the two-screen panorama, in fractions of the screen height.
WORD Landscape(const SceneSize& set, int gx, int y) {
  // Works in fractions, so both screen sizes show the same scene. v grows downwards, and the tests
  // go from sky to lake with the first match winning. Where the far ridge dips below the near one,
  // the rock band simply vanishes. The shore stays between 0.75 and 0.81, below the lowest near
  // ridge at 0.675, so there is a strip of land everywhere.
  const double u = static_cast<double>(gx) / set.w;  // 0 to 2 over the panorama
  const double v = static_cast<double>(y) / set.h;
  const double horizon = 0.62;
  const double far = horizon - 0.12 - 0.07 * std::sin(u * 9.1 + 0.4) - 0.05 * std::sin(u * 23.0 + 1.3) -
                     0.02 * std::sin(u * 61.0);
  const double near = horizon - 0.02 - 0.05 * std::sin(u * 5.3 + 2.0) - 0.025 * std::sin(u * 14.0 + 0.7);
  const double shore = 0.78 + 0.03 * std::sin(u * 7.0 + 0.5);
  if (v < far) {
    // Sky: deep blue above, pale near the mountains; warmer on the second screen.
    const WORD top = Mix(0xF36A, 0xF549, std::max(0.0, u - 1.0));
    const WORD low = Mix(0xFBDE, 0xFEDB, std::max(0.0, u - 1.0));
    return MixDithered(top, low, v / horizon, gx, y);
  }
  if (v < near) {
    const WORD rock = MixDithered(0xF68A, 0xF579, (v - far) / 0.2, gx, y);
    // Snow lies only within 0.02 of the ridge line, and only where the ridge rises above 0.42 of
    // the screen height.
    const bool snow = v < far + 0.02 && far < horizon - 0.2;
    return snow ? 0xFEEF : rock;
  }
  if (v < shore) {
    return MixDithered(0xF6B5, 0xF483, (v - near) / 0.2, gx, y);
  }
  // The lake, with light ripple lines.
  const double ripple = std::sin(v * 260.0) * std::sin(u * 37.0 + v * 90.0);
  return ripple > 0.97 ? 0xF9CF : MixDithered(0xF48B, 0xF36A, (v - shore) / 0.22, gx, y);
}

void PutPanorama(CSglWriter& package, const SceneSize& set) {
  // Each panel is half a screen wide, so four of them cover two screens. At 800 x 600, panel 1
  // starts at gx 400; passing the panorama's x rather than the panel's own makes both the
  // landscape and its dither run on across the seams.
  const int half = set.w / 2;
  for (int panel = 0; panel < 4; ++panel) {
    KitImage image(half, set.h);
    for (int y = 0; y < set.h; ++y) {
      for (int x = 0; x < half; ++x) image.At(x, y) = Landscape(set, panel * half + x, y);
    }
    // Sun and moon are drawn into a single panel each, far enough from its sides that the edge
    // does not cut them: at 800 x 600 the sun is at x 220 with radius 30.
    if (panel == 1) Disk(image, half * 0.55, set.h * 0.2, set.h * 0.05, 0xFFEB);  // the sun
    if (panel == 3) Disk(image, half * 0.4, set.h * 0.18, set.h * 0.04, 0xFFFD);   // the moon
    Put(package, set.base + 310 + panel, image);
  }
}

void PutFrameOverlay(CSglWriter& package, const SceneSize& set) {
  KitImage image(set.w, set.h, kClear);
  // The bar's thickness follows the screen: 10 pixels at 800 wide and 12 at 1024, by whole
  // division. The corner disks come last, as they must cover the ends of the light inner line.
  const int t = set.w / 80;
  Fill(image, 0, 0, set.w, t, kLoginWood);
  Fill(image, 0, set.h - t, set.w, t, kLoginWood);
  Fill(image, 0, 0, t, set.h, kLoginWood);
  Fill(image, set.w - t, 0, t, set.h, kLoginWood);
  Outline(image, t, t, set.w - 2 * t, set.h - 2 * t, kWoodLight);
  for (int cx : {t, set.w - t}) {
    for (int cy : {t, set.h - t}) {
      Disk(image, cx, cy, t * 2.2, kLoginWood);
      Disk(image, cx, cy, t * 1.2, kWoodLight);
    }
  }
  Put(package, set.base + 335, image);
}

// Soft clouds for the normal layer: partly transparent white puffs.
KitImage Clouds(int w, int h, int seed) {
  KitImage image(w, h, kClear);
  for (int i = 0; i < 7; ++i) {
    const double cx = w * (0.08 + 0.14 * i) + 13.0 * std::sin(seed + i * 2.3);
    const double cy = h * (0.35 + 0.2 * std::sin(seed * 1.7 + i));
    // Four overlapping ellipses make one puff. Plot overwrites instead of blending, so the
    // overlaps keep alpha 9 and no darker seams appear inside a cloud.
    for (int k = 0; k < 4; ++k) {
      Ellipse(image, cx + k * w * 0.018, cy - (k % 2) * h * 0.08, w * 0.035, h * 0.16, WithAlpha(0xFFFF, 9));
    }
  }
  return image;
}

// A glow for the additive layer: dark warm rings that brighten what lies below.
KitImage LoginGlow(int w, int h, double cxFraction) {
  KitImage image(w, h, kClear);
  const double cx = w * cxFraction;
  const double cy = h * 0.4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The distance is measured in an ellipse a quarter of the width and 0.6 of the height in
      // radius. The colour falls to black at its rim, and black adds nothing in an additive layer,
      // so the glow ends without an edge.
      const double d = std::hypot((x - cx) / (w * 0.25), (y - cy) / (h * 0.6));
      if (d < 1.0) image.At(x, y) = Mix(0xF000, 0xF431, 1.0 - d);
    }
  }
  return image;
}

// Mist and light for the screen-like layer.
KitImage Mist(int w, int h, int kind) {
  KitImage image(w, h, kClear);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double strength = 0;
      switch (kind) {
        // Kind 0 is a soft band, strongest at half height and fading to nothing at the top, with a
        // slow wave along x. Its strength never passes 0.25.
        case 0: strength = 0.25 * std::max(0.0, std::sin(y * kPi / h)) * (0.6 + 0.4 * std::sin(x * 0.02)); break;
        // The other kinds are scattered single bright pixels, about one in 997. The kind shifts
        // the pattern, so the layers made with 5, 2 and 3 do not put their sparks on the same
        // spots.
        default: strength = ((x * 7 + y * 13 + kind * 31) % 997 == 0) ? 0.9 : 0; break;
      }
      if (strength > 0) image.At(x, y) = Mix(0xF000, 0xFFFF, strength);
    }
  }
  return image;
}

void PutEffects(CSglWriter& package, const SceneSize& set) {
  const int w = set.w;
  Put(package, set.base + 400, Clouds(w, set.h / 4, 1));
  Put(package, set.base + 401, LoginGlow(w, set.h / 3, 0.75));
  Put(package, set.base + 402, Mist(w, set.h / 5, 0));
  Put(package, set.base + 403, Mist(w, set.h / 2, 5));
  Put(package, set.base + 404, Mist(w, set.h / 2, 2));
  Put(package, set.base + 405, Mist(w, set.h / 2, 3));
  Put(package, set.base + 410, LoginGlow(w, set.h / 3, 0.3));
  Put(package, set.base + 411, Clouds(w, set.h / 4, 5));
  // The counted pictures: two series of 30.
  for (int series = 0; series < 2; ++series) {
    for (int n = 1; n <= 30; ++n) {
      // The window's own function gives the number, so the writer and the window cannot disagree
      // about it. The digits run on over both series: series 1, picture 30 shows 60.
      Put(package, CLoginWnd::CountedPicture(set.base, series, n),
          DrawDigits(64, 32, std::to_string(30 * series + n), 0xFFFF, WithAlpha(0x0000, 0)));
    }
  }
}

// The animated strip: ripples on the lake, 35 frames of one wave period.
void PutStrip(CSglWriter& package, const SceneSize& set) {
  const int w = set.w / 5;
  const int h = set.h / 12;
  for (int frame = 0; frame < 35; ++frame) {
    KitImage image(w, h, kClear);
    // Frame 35 would equal frame 0, so the last frame is one step short of a full wave and the
    // strip loops without a jump. A different frame count needs the divisor changed with it.
    const double phase = frame * 2 * kPi / 35;
    for (int line = 0; line < 4; ++line) {
      const double y0 = h * (0.2 + 0.2 * line);
      for (int x = 0; x < w; ++x) {
        const double y = y0 + 3.0 * std::sin(x * 0.09 + phase + line);
        // Alpha goes from 4 at the strip's ends to 15 in its middle, which softens the place where
        // the ripples stop.
        const double fade = std::sin(x * kPi / w);
        Plot(image, x, static_cast<int>(y), WithAlpha(0xFDEF, static_cast<int>(4 + 11 * fade)));
      }
    }
    Put(package, set.base + 100 + frame, image);
  }
}

// The drifting sprite: a small balloon.
KitImage Balloon(int size) {
  KitImage image(size, size * 3 / 2, kClear);
  Ellipse(image, size / 2.0, size * 0.45, size * 0.4, size * 0.45, 0xFE75);
  Ellipse(image, size * 0.38, size * 0.32, size * 0.1, size * 0.14, 0xFFB9);
  Fill(image, size / 2, size * 9 / 10, 1, size / 3, kDark);
  Fill(image, size * 2 / 5, size * 5 / 4, size / 5, size / 5, kLoginWood);
  return image;
}

KitImage Rainbow(int w, int h) {
  KitImage image(w, h, kClear);
  const WORD bands[] = {0xAF44, 0xAF94, 0xAFF5, 0xA5E5, 0xA5AF, 0xA75F};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance from the middle of the bottom edge, in half widths. The colours lie between 0.8
      // and 1: a distance of 0.95 gives 4.5, thus band 4, and from 1 on the pixel stays clear.
      // Both rainbows are twice as wide as high, so the arc just reaches the top.
      const double d = std::hypot(x - w / 2.0, (y - h) * 1.0) / (w / 2.0);
      const int band = static_cast<int>((d - 0.8) / 0.2 * 6);
      if (band >= 0 && band < 6) image.At(x, y) = bands[band];
    }
  }
  return image;
}

// ---- The fairy, sparks, bubble and particles ----------------------------------------------

// One fairy frame: a head, a dress, and wings whose span follows the flap; `turn` narrows the
// body from side view (0) to front view (1).
KitImage FairyFrame(int frame, double turn) {
  KitImage image(48, 48, kClear);
  // The absolute sine repeats every 10 frames, so a series of 20 holds two flaps. The wing span
  // moves between 8 and 18 pixels.
  const double flap = std::fabs(std::sin(frame * kPi / 10));
  const double span = 8 + 10 * flap;
  const double cx = 24;
  const WORD wing = WithAlpha(0xCEF, 11);
  Ellipse(image, cx - 6 - span / 2 * (0.4 + 0.6 * turn), 20, span / 2, 9, wing);
  Ellipse(image, cx + 6 + span / 2, 20, span / 2, 9, wing);
  for (int y = 22; y < 40; ++y) {
    const double half = 2 + (y - 22) * (0.35 + 0.1 * turn);
    Fill(image, static_cast<int>(cx - half), y, static_cast<int>(2 * half), 1, 0xFE7B);
  }
  Disk(image, cx, 16, 6, 0xFFDB);
  Ellipse(image, cx - 1, 11, 7, 3, 0xFB63);  // hair
  // In side view this eye is at x 24, close to the other at 26; in front view it moves out to 22.
  Plot(image, static_cast<int>(cx - 2 + 2 * (1 - turn)), 16, kDark);
  Plot(image, static_cast<int>(cx + 2), 16, kDark);
  Disk(image, cx + 10, 34, 1.5, 0xFFF8);  // the wand's star
  return image;
}

void PutFairy(CSglWriter& package) {
  for (int f = 0; f < 20; ++f) {
    Put(package, 6340 + f, FairyFrame(f, 0.0));
    // The turning series starts with the side series' frame 0 and ends with the front series'
    // frame 19, and all three flap in step, so they can be joined.
    Put(package, 6360 + f, FairyFrame(f, f / 19.0));
    Put(package, 6380 + f, FairyFrame(f, 1.0));
  }
  for (int s = 0; s < 3; ++s) {
    KitImage spark(16, 16, kClear);
    // Arms of 3, 5 and 7 pixels; the longest reaches x 15, the last column of the 16-pixel
    // picture. The sparks and the ornament fill 6336 to 6339, right up to the first fairy frame.
    const double r = 3 + 2 * s;
    for (int i = -static_cast<int>(r); i <= static_cast<int>(r); ++i) {
      Plot(spark, 8 + i, 8, kInk);
      Plot(spark, 8, 8 + i, kInk);
    }
    Disk(spark, 8, 8, 1.5, 0xFFFB);
    Put(package, 6336 + s, spark);
  }
  KitImage ornament(24, 24, kClear);
  for (int petal = 0; petal < 5; ++petal) {
    const double a = petal * 2 * kPi / 5;
    Disk(ornament, 12 + 6 * std::cos(a), 12 + 6 * std::sin(a), 4, 0xFF9B);
  }
  Disk(ornament, 12, 12, 3, 0xFFE6);
  Put(package, 6339, ornament);
  // The bubble: a rounded paper card with a tail to the lower left.
  // 148 wide: on an 800-pixel screen the bubble beside the fairy resting on the character
  // screen (x 560) ends inside the backdrop's frame.
  KitImage bubble(148, 96, kClear);
  LoginPanel(bubble, 0, 0, 148, 88, kPaper, kInk);
  // The tail's left side stays at x 16 while its rows shrink from 12 to 5 pixels, which makes it
  // lean to the left. It fills the 8 rows below the card.
  for (int j = 0; j < 8; ++j) Fill(bubble, 16, 88 + j, 12 - j, 1, kPaper);
  Put(package, 3125, bubble);
  // The particles: a soft dot and a star, white so that their colour tints them.
  KitImage dot(32, 32, kClear);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const double d = std::hypot(x - 15.5, y - 15.5) / 16;
      // The colour stays white and only alpha falls with the distance. The centre lies at 15.5,
      // between the two middle pixels, because the side is even.
      if (d < 1) dot.At(x, y) = WithAlpha(0xFFF, static_cast<int>(15 * (1 - d)));
    }
  }
  Put(package, 3168, dot);
  KitImage star(32, 32, kClear);
  for (int i = 0; i < 32; ++i) {
    const int fade = 15 - std::abs(i - 16);
    Plot(star, i, 16, WithAlpha(0xFFF, fade));
    Plot(star, 16, i, WithAlpha(0xFFF, fade));
  }
  Disk(star, 16, 16, 3, kInk);
  Put(package, 3169, star);
}

// ---- Window skins and buttons -------------------------------------------------------------

KitImage WindowBody(int w, int h, const std::u32string& title) {
  KitImage image(w, h, kClear);
  LoginPanel(image, 0, 0, w, h, kLoginPanel, kPanelLight);
  // Without a title the panel gets no title bar either.
  if (!title.empty()) {
    Fill(image, 6, 4, w - 12, 20, 0xF358);
    Text(image, (w - TextWidth(title, 14)) / 2, 7, title, kInk, 14);
  }
  return image;
}

void Field(KitImage& image, int x, int y, int w, int h) {
  Fill(image, x, y, w, h, kField);
  Outline(image, x, y, w, h, kPanelLight);
}

// A light well for a field whose text the window writes in black.
void LightWell(KitImage& image, int x, int y, int w, int h) {
  Fill(image, x, y, w, h, kPaper);
  Outline(image, x, y, w, h, kLoginOutline);
}

void PutAccountSkins(CSglWriter& package) {
  KitImage plain = WindowBody(352, 152, U"");
  Text(plain, 40, 33, U"帐号", kInk);
  Text(plain, 40, 66, U"密码", kInk);
  Field(plain, 93, 29, 138, 20);
  Field(plain, 93, 62, 138, 20);
  PutLoginSkin(package, 15, plain);
  // The taller form with a code row: the account and password rows sit 27 pixels lower than in the
  // plain one, and the rows keep their step of 33.
  KitImage code = WindowBody(352, 264, U"");
  Text(code, 40, 60, U"帐号", kInk);
  Text(code, 40, 93, U"密码", kInk);
  Text(code, 34, 126, U"验证码", kInk);
  Field(code, 96, 56, 138, 20);
  Field(code, 96, 89, 138, 20);
  Field(code, 96, 122, 142, 19);
  Outline(code, 62, 158, 104, 54, kPanelLight);
  // Only the open skin: the log-in window never folds, and the folded skin's number (20063) is
  // the overlay every good's icon draws.
  Put(package, CCtrlWindowS::SkinTextureNumber(CUserLoginWnd::kCodeSkin), code);
  // The panel lies inside the 351-wide account window.
  PutLoginSkin(package, 78, WindowBody(336, 80, U""));
  PutButton(package, 71, 96, 56, 0xF4A6, U"登 录", 14);
  PutButton(package, 70, 88, 24, 0xF46A, U"保存帐号");
  PutButton(package, 74, 88, 24, 0xF46A, U"帮助");
  PutButton(package, 273, 88, 24, 0xF46A, U"软键盘");
  PutButton(package, 792, 48, 24, 0xF46A, U"刷新");
  PutButton(package, 73, 88, 32, 0xF56A, U"新帐户");
  PutButton(package, 75, 88, 32, 0xF56A, U"修改密码");
  PutButton(package, 72, 88, 32, 0xF744, U"退出");
}

void PutServerList(CSglWriter& package) {
  PutLoginSkin(package, 18, WindowBody(304, 384, U"选择服务器"));
  PutButton(package, 80, 176, 24, 0xF46A, U"");
  // The server list's close, also the cancel of the creation and recovery windows.
  PutButton(package, 82, 104, 32, 0xF744, U"关闭");
  // The lights take 3164 to 3167 in this order. The next number, 3168, is the particles' soft dot,
  // so a fifth light would need another place.
  const WORD lights[] = {0xF37F, 0xF3D4, 0xFE33, 0xFED3};  // blue, green, red, yellow
  for (int i = 0; i < 4; ++i) {
    KitImage light(24, 24, kClear);
    Disk(light, 12, 12, 10, kLoginOutline);
    Disk(light, 12, 12, 8, lights[i]);
    Disk(light, 9, 9, 3, Mix(lights[i], kInk, 0.6));
    Put(package, 3164 + i, light);
  }
}

void PutKeyboard(CSglWriter& package) {
  PutLoginSkin(package, 14, WindowBody(336, 136, U""));
  // A key's index is its offset from button type 28. Letters end at index 41, type 69; type 70 is
  // the account form's save button, so no further key fits behind Z.
  const auto key = [&](int index, int w, int h, const std::u32string& caption) {
    PutButton(package, 28 + index, w, h, 0xF8AC, caption);
  };
  key(0, 40, 48, U"Ent");
  key(1, 24, 24, U"<-");
  key(2, 24, 24, U"Cap");
  key(3, 24, 24, U"Sft");
  key(4, 16, 24, U"_");
  key(5, 16, 24, U".");
  for (int d = 0; d < 10; ++d) key(6 + d, 16, 24, std::u32string(1, U'0' + d));
  for (int l = 0; l < 26; ++l) key(16 + l, 16, 24, std::u32string(1, U'A' + l));
}

void PutToken(CSglWriter& package) {
  PutLoginSkin(package, 119, WindowBody(336, 144, U"恒岳令匣"));
  PutButton(package, 81, 72, 24, 0xF4A6, U"提交");
  // The digit box: the window writes the typed digit on it in black.
  KitImage box(24, 16, kClear);
  LightWell(box, 0, 0, 24, 16);
  Put(package, 5000, box);
}

constexpr int kCardHeight = 312;

void PutCard(CSglWriter& package) {
  // The answer fields at (345, 119 + 26 j) take black digits: a light well behind each.
  KitImage body = WindowBody(424, 368, U"恒岳安全卡");
  for (int j = 0; j < 3; ++j) LightWell(body, 343, 117 + 26 * j, 54, 20);
  PutLoginSkin(package, 290, body);
  PutButton(package, 885, 80, 32, 0xF4A6, U"确定");
  PutButton(package, 886, 80, 32, 0xF744, U"返回");
  for (int d = 0; d < 10; ++d) PutButton(package, 887 + d, 24, 16, 0xF46A, std::u32string(1, U'0' + d));
  // Drawn at (31, 51): the grid's fifteen rows and a margin end inside the 368-pixel body.
  KitImage card(216, kCardHeight, kPaper);
  Outline(card, 0, 0, 216, kCardHeight, kLoginOutline);
  // Eight columns of 23 pixels and fifteen rows of 19. The last lines fall at x 206 and y 303,
  // inside the 216 x 312 card.
  for (int c = 0; c <= 8; ++c) Fill(card, 23 + 23 * c - 1, 19, 1, 19 * 15, 0xFAAA);
  for (int r = 0; r <= 15; ++r) Fill(card, 22, 19 + 19 * r - 1, 23 * 8, 1, 0xFAAA);
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 15; ++r) {
      // A fixed formula fills the grid, so the card has the same numbers each time it is made.
      // Column 1, row 1 gives 37 + 53 + 11 = 101, thus 1, padded to "01" so that each cell has two
      // digits.
      const int value = (c * 37 + r * 53 + 11) % 100;
      const KitImage digits = DrawDigits(16, 10, (value < 10 ? "0" : "") + std::to_string(value), 0xF666, kPaper);
      for (int y = 0; y < digits.height; ++y) {
        // The 16 x 10 digits start 4 pixels past the cell's lines, which leaves the grid
        // uncovered.
        for (int x = 0; x < digits.width; ++x) Plot(card, 26 + 23 * c + x, 23 + 19 * r + y, digits.At(x, y));
      }
    }
  }
  Put(package, 7455, card);
}

void PutWebWindows(CSglWriter& package) {
  KitImage page = WindowBody(656, 496, U"");
  Fill(page, 7, 20, 640, 466, kPaper);
  Text(page, 200, 240, U"网页无法在本机显示", kLoginOutline, 14);
  PutLoginSkin(package, 264, page);
  KitImage advert = WindowBody(352, 288, U"");
  Outline(advert, 13, 35, 322, 242, kPanelLight);
  PutLoginSkin(package, 276, advert);
}

// The character screens: the slot frames (selected and plain), the two panels, the recovery
// and creation windows with their input fields, and their buttons and arrows.
void PutCharacterScreens(CSglWriter& package) {
  using namespace loginart;
  for (int selected = 0; selected < 2; ++selected) {
    KitImage frame(kSlotSide, kSlotSide, kClear);
    // The counter is an index, not a flag: 0 makes the bright frame 6318 and 1 the plain frame
    // 6319.
    const WORD edge = selected == 0 ? 0xFFD5 : kPanelLight;
    // Three nested one-pixel outlines form the border; the inside stays clear, so the slot's
    // content is not covered.
    for (int ring = 0; ring < 3; ++ring) Outline(frame, ring, ring, kSlotSide - 2 * ring, kSlotSide - 2 * ring, edge);
    Put(package, selected == 0 ? 6318 : 6319, frame);
  }
  PutLoginSkin(package, kLowerPanelSkin, WindowBody(kLowerPanelWidth, kLowerPanelHeight, U""));
  PutLoginSkin(package, kUpperPanelSkin, WindowBody(kUpperPanelWidth, kUpperPanelHeight, U"人物选择"));
  KitImage recover = WindowBody(kRecoverWidth, kRecoverHeight, U"恢复角色");
  Fill(recover, 20, 54, kRecoverWidth - 40, 4 * 26 + 26, kField);
  PutLoginSkin(package, kRecoverSkin, recover);
  KitImage create = WindowBody(kCreateWidth, kCreateHeight, U"创建角色");
  Field(create, 63, 165, 118, 20);
  Field(create, 22, 193, 276, 126);
  PutLoginSkin(package, kCreateSkin, create);
  PutButton(package, 76, 112, 32, 0xF4A6, U"创建角色");
  PutButton(package, 77, 112, 32, 0xF46A, U"恢复角色");
  PutButton(package, 78, 104, 40, 0xF4A6, U"开始游戏", 14);
  PutButton(package, 79, 112, 32, 0xF744, U"删除角色");
  PutButton(package, 84, 16, 16, 0xF46A, U"<");
  PutButton(package, 85, 16, 16, 0xF46A, U">");
  PutButton(package, 274, 88, 24, 0xF46A, U"检测名字");
}

void PutLogo(CSglWriter& package, int number, int w, int h) {
  KitImage logo(w, h, 0xFFFF);
  const double cx = w / 2.0;
  const double cy = h * 0.42;
  const double r = h * 0.16;
  Disk(logo, cx, cy, r, 0xF5AE);
  // A white disk over the blue one leaves a ring. The petals reach 0.4 + 0.28 = 0.68 of the radius
  // and so stay inside its inner edge at 0.8.
  Disk(logo, cx, cy, r * 0.8, 0xFFFF);
  for (int petal = 0; petal < 6; ++petal) {
    const double a = petal * kPi / 3;
    Ellipse(logo, cx + r * 0.4 * std::cos(a), cy + r * 0.4 * std::sin(a), r * 0.28, r * 0.28, 0xF7CE);
  }
  Disk(logo, cx, cy, r * 0.25, 0xFFD6);
  Text(logo, static_cast<int>(cx - TextWidth(U"晴岚国度", 14) / 2), static_cast<int>(cy + r * 1.3), U"晴岚国度", 0xF358, 14);
  Put(package, number, logo);
}

}  // namespace

void AddLoginPictures(CSglWriter& package) {
  PutLogo(package, 2601, 800, 600);
  PutLogo(package, 2602, 1024, 768);
  for (const SceneSize& set : kSets) {
    PutPanorama(package, set);
    PutFrameOverlay(package, set);
    PutEffects(package, set);
    PutStrip(package, set);
  }
  Put(package, 5350, Balloon(24));
  Put(package, 5351, Balloon(32));
  Put(package, 5352, Rainbow(400, 200));
  Put(package, 5353, Rainbow(512, 256));
  PutFairy(package);
  PutAccountSkins(package);
  PutServerList(package);
  PutKeyboard(package);
  PutToken(package);
  PutCard(package);
  PutWebWindows(package);
  PutCharacterScreens(package);
}

std::string AdvertFileBytes() {
  KitImage advert(loginart::kAdvertWidth, loginart::kAdvertHeight);
  for (int y = 0; y < advert.height; ++y) {
    // The gradient runs along the diagonal; Mix clamps the fraction, so x + y beyond 448 keeps the
    // end colour.
    for (int x = 0; x < advert.width; ++x) advert.At(x, y) = Mix(0xF36A, 0xFE9B, static_cast<double>(x + y) / 448);
  }
  CentredText(advert, U"晴岚国度", 0xFFFF, 14);
  const std::string bmp = EncodeBmp24(advert);
  const auto packed = CompMsg(bmp.data(), bmp.size());
  // Empty when the bitmap could not be compressed.
  return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

bool WriteLoginPictures(const std::filesystem::path& root) {
  // The package comes first; if that fails, the advert is not written.
  if (!AddToInterfacePackage(root, &AddLoginPictures)) return false;
  std::error_code error;
  // The error is not tested here: without the folder the stream below cannot open, and the final
  // check returns false.
  std::filesystem::create_directories(root / "data" / "help", error);
  std::ofstream advert(root / "data" / "help" / "iga_bmp.pkt", std::ios::binary | std::ios::trunc);
  advert << AdvertFileBytes();
  return static_cast<bool>(advert);
}

}  // namespace datakit
