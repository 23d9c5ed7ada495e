/*
 * Turns a line-based text description of magics and effects into the binary table
 * data/magicfile.mag, and draws the pictures those effects play into two picture packages.
 * WriteMagicKit runs the whole job: BuildMagicFile parses and packs the text, then
 * AddEffectPictures and AddNoticePictures fill data/magic2.sgl and data/others.sgl. The text and
 * the drawing code are tied together by picture numbers alone: an effect line names its first
 * picture and its frame count, and AddEffectPictures must set entries under those same numbers, so
 * the two have to be changed together. Small drawing helpers make discs and rings and place them
 * in a frame around a common anchor point.
 */
#include "MagicKit.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Skins.h"

namespace datakit {

namespace magic {

namespace {

// The column order is the order in which BuildMagicFile reads the numbers, so a new column needs a
// change there too. Stage lines belong to the nearest magic line above them, while effect lines go
// to a separate list and may stand anywhere. Picture numbers count from 1: effect 2 with first 11
// and 6 frames plays entries 11 to 16 of AddEffectPictures. Several effects may share one range,
// as 3515 to 3519 do with 81 to 84.
constexpr const char kDescription[] = R"(# The kit's effects: images of file 81 unless said otherwise.
# effect id first frames duration dx dy directions stride file blend
effect 1 1 4 8 0 0 1 4 1 0          # the flying ball
effect 2 11 6 12 0 0 1 6 1 0        # its blast
effect 3 21 4 16 0 0 1 4 1 0        # the status aura ring
effect 4 31 4 16 0 0 1 4 1 0        # the aura-byte sparkle
effect 5 41 4 12 -128 -150 1 4 1 0  # the mouse wave: its show lies 128 across and 150 down from the pressed pixel
effect 6 51 6 18 0 0 1 6 1 0        # the death cloud
effect 7 61 10 25 0 0 1 10 1 0      # digits 0-9 of the number shows
effect 8 71 4 30 0 0 1 4 1 0        # the miss word: three glyphs and the board
effect 9 91 2 20 0 0 1 2 1 0        # the black screen
effect 110 101 4 8 0 0 1 4 1 0      # the charge's dash
effect 120 111 4 16 0 -40 1 4 1 0   # a piece's sparkle
effect 121 121 4 16 0 0 1 4 1 0     # the glow behind a piece
effect 112 131 4 4 -128 -152 1 4 1 0  # the fight banner's right side, a ring below its point
effect 113 141 4 4 -128 -152 1 4 1 0  # its left side
effect 3515 81 4 20 0 0 1 4 1 0     # the notice icons
effect 3516 81 4 20 0 0 1 4 1 0
effect 3517 81 4 20 0 0 1 4 1 0
effect 3518 81 4 20 0 0 1 4 1 0
effect 3519 81 4 20 0 0 1 4 1 0
effect 3031 151 5 20 0 0 1 5 1 0    # the mall's featured-good badges, one a picture
effect 3946 181 4 16 0 0 1 4 1 0    # the volcano altar's glow
effect 3800 161 4 8 -128 -152 1 4 1 0  # a flying piece's trail (around its sparkles), drawn around its point
effect 3792 171 4 8 -128 -152 1 4 1 0  # the sparkles of a piece flying into the house
effect 3793 171 4 8 -128 -152 1 4 1 0
effect 3794 171 4 8 -128 -152 1 4 1 0
effect 3795 171 4 8 -128 -152 1 4 1 0
effect 3796 175 4 8 -128 -152 1 4 1 0  # the sparkles of a piece flying out of it
effect 3797 175 4 8 -128 -152 1 4 1 0
effect 3798 175 4 8 -128 -152 1 4 1 0
effect 3799 175 4 8 -128 -152 1 4 1 0
effect 3948 191 4 8 0 0 1 4 1 0     # a crystal rising from its tile
effect 3947 195 4 8 0 0 1 4 1 0     # a soul rising from its tile
effect 3939 201 4 8 0 0 1 4 1 0     # a crystal in flight
effect 3940 205 4 8 0 0 1 4 1 0     # a soul in flight
effect 3955 211 4 8 0 0 1 4 1 0     # a crystal landing (and a team crystal setting off)
effect 3954 215 4 8 0 0 1 4 1 0     # a soul landing
effect 3956 221 4 8 0 0 1 4 1 0     # a team crystal landing
effect 517 11 6 12 0 0 1 6 1 0      # the bar sweep's pace
effect 3522 21 4 16 0 0 1 4 1 0     # a posture bar's progress
effect 3531 111 4 16 0 0 1 4 1 0    # the pet window's glow
effect 3032 61 10 25 0 0 1 10 1 0   # the crafting count-down's digits 0-9
effect 3768 111 4 16 0 0 1 4 1 0    # the house power's energy
effect 3856 225 4 16 -1 -56 1 4 1 0  # the beehive's centre: a glow round the middle cell, drawn 127 and 96 up-left of it
effect 3860 111 4 16 0 0 1 4 1 0    # the quiz prize's sparkle
effect 3910 21 4 16 0 0 1 4 1 0     # the number guessing's waiting and the pig's run
effect 3909 11 6 12 0 0 1 6 1 0     # the number guessing's outcome and the pig's stop
effect 3915 111 4 16 0 0 1 4 1 0    # the pig's sparkle
effect 3916 11 6 12 0 0 1 6 1 0     # a coin's burst
effect 3919 121 4 16 0 0 1 4 1 0    # the pig game's back
effect 3930 11 6 12 0 0 1 6 1 0     # the pet composition's result
effect 3979 11 6 12 0 0 1 6 1 0     # the enhancement's result
effect 3832 11 6 12 0 0 1 6 1 0     # the mini-games' result: the hundred grid, the treasure box, the ball box
effect 3960 181 4 16 0 0 1 4 1 0    # the altar reward's glows
effect 3961 111 4 16 0 0 1 4 1 0
effect 3962 181 4 16 0 0 1 4 1 0
# magic kind flags name A B C, then its stages: stage depth effect flags
magic 150 0 飞弹 0 0 0
stage 1 1 0x2288                    # flies to the target, ends there, top list, hits at the end
stage 2 2 0x0048                    # the blast on the target
magic 151 0 护体 0 3 0
stage 1 3 0x0144                    # on the target, looping, behind the figure
magic 152 1 光环 0 0 1
stage 1 4 0x0142                    # on the target, looping, before the figure
magic 561 0 指引 0 0 0
stage 1 5 0x0018                    # on the target tile
magic 562 0 死亡 0 0 0
stage 1 6 0x0048
magic 500 0 金币 0 0 0
stage 1 7 0x10020                   # popping number
magic 501 0 伤害 0 0 0
stage 1 7 0x10020
magic 504 0 重击 0 0 0
stage 1 7 0x90020                   # growing and bouncing number
magic 560 0 治疗 0 0 0
stage 1 7 0x90020
magic 565 0 经验 0 0 0
stage 1 7 0x10020
magic 566 0 暴击 0 0 0
stage 1 7 0x90020
magic 520 0 闪避 0 0 0
stage 1 8 0x70020                   # the large miss word
magic 521 0 未中 0 0 0
stage 1 8 0xA0020                   # the small miss word
magic 530 0 提示 0 0 0
stage 1 3515 0x40020                # notice lines
magic 531 0 金币泉 0 0 0
stage 1 3515 0x40020                # the coin fountain (sub-kind 396)
magic 540 0 黑幕 0 0 0
stage 1 9 0x80020                   # the black screen
magic 63 0 冲撞 0 0 0
stage 1 110 0x0028
magic 1 0 火球 0 0 0
stage 1 1 0x2288                    # the own skills' casts: a ball flying to the target
stage 2 2 0x0048
magic 34 0 诱惑 0 0 0
stage 1 3 0x0048                    # a ring on the lured target
magic 101 0 大雪球 0 0 0
stage 1 1 0x2288                    # the snowball thrown by the snowball goods
stage 2 2 0x0048
magic 381 0 法术光 0 0 0
stage 1 4 0x0022                    # the glows a class casts on itself, before the figure
magic 382 0 斩杀光 0 0 0
stage 1 4 0x0022
magic 454 0 家具 0 0 0
stage 1 121 0x0032                   # on the piece, behind it
stage 1 120 0x0030                   # on the piece, before it
stage 2 120 0x0030                   # once more
)";

// One node of a magic's stage tree. The depth is used for checking and for working out the tree
// links and is not itself written; the effect and flags go out unchanged. In the file a stage
// takes 12 bytes: two 32-bit values and two 16-bit link marks.
struct Stage {
  int depth;
  DWORD effect;
  DWORD flags;
};

// A magic with its stages in the order of the text, which is a walk of the tree with each parent
// ahead of its children. Its fixed part takes 44 bytes in the file, followed directly by its
// stages.
struct Magic {
  DWORD kind = 0;
  DWORD flags = 0;
  std::string name;
  DWORD a = 0, b = 0, c = 0;
  std::vector<Stage> stages;
};

// Copies the value's bytes in the machine's own order, which is little-endian on a PC.
void Put32(std::string& out, DWORD value) { out.append(reinterpret_cast<const char*>(&value), 4); }
void Put16(std::string& out, WORD value) { out.append(reinterpret_cast<const char*>(&value), 2); }

// Base 0 lets the text mix decimal and 0x numbers, but also makes a leading zero mean octal.
// Negative values wrap: -128 becomes 0xFFFFFF80, and a later cast to WORD keeps 0xFF80, the same
// number in 16 bits. A missing token is reported with its line; a token that is no number at all
// makes std::stoll throw its own exception.
DWORD Number(std::istringstream& in, const std::string& line) {
  std::string token;
  if (!(in >> token)) throw std::runtime_error("magic kit: missing number in \"" + line + "\"");
  return static_cast<DWORD>(std::stoll(token, nullptr, 0));
}

// Pixels between the anchor's row and the top of a banner ring, so the ring starts at row 152 + 4
// = 156.
constexpr int kBannerRingGap = 4;

// Fills the ellipse that touches the sides of a w by h image; pixels outside it stay 0.
KitImage MagicDisc(int w, int h, WORD colour) {
  KitImage image(w, h, 0);
  const double rx = w / 2.0, ry = h / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Tests the pixel's centre, hence the 0.5, which keeps the shape symmetric. In a 12 by 12
      // disc the corner pixel gives u = v = -5.5 / 6, a sum of about 1.68, and stays empty, while
      // x = 0, y = 5 gives about 0.85 and is coloured.
      const double u = (x + 0.5 - rx) / rx, v = (y + 0.5 - ry) / ry;
      if (u * u + v * v <= 1.0) image.At(x, y) = colour;
    }
  return image;
}

// The rim of an ellipse `w` by `h`, `thickness` pixels wide.
KitImage MagicRing(int w, int h, int thickness, WORD colour) {
  KitImage image = MagicDisc(w, h, colour);
  // The hole is a second, smaller ellipse whose pixels are cleared after a shift by the thickness.
  // A 72 by 16 ring of thickness 2 loses a 68 by 12 ellipse starting at (2, 2). The thickness must
  // stay below half the shorter side, or there is no hole to cut.
  const KitImage hole = MagicDisc(w - 2 * thickness, h - 2 * thickness, colour);
  for (int y = 0; y < hole.height; ++y)
    for (int x = 0; x < hole.width; ++x)
      if (hole.At(x, y) != 0) image.At(x + thickness, y + thickness) = 0;
  return image;
}

// A picture placed in the effects' 256-pixel frame, centred on the anchor (128, 152).
std::string Centred(KitImage image) {
  // The offsets are taken before the image is moved into the frame, since its sizes should not be
  // read afterwards. A 16 by 16 disc lands at (120, 144). Because the centre stays put, frames of
  // different sizes grow or shrink around the same point.
  const SHORT x = static_cast<SHORT>(128 - image.width / 2);
  const SHORT y = static_cast<SHORT>(152 - image.height / 2);
  KitTexture texture;
  texture.frames.push_back(KitFrame{std::move(image), x, y});
  return EncodeTexPackRecord(texture);
}

// A picture centred across the anchor with its top edge `gap` pixels below it.
std::string BelowAnchor(KitImage image, int gap) {
  const SHORT x = static_cast<SHORT>(128 - image.width / 2);
  // The top edge is fixed here whatever the height, unlike in Centred, so a taller picture reaches
  // further down and never up over the anchor.
  const SHORT y = static_cast<SHORT>(152 + gap);
  KitTexture texture;
  texture.frames.push_back(KitFrame{std::move(image), x, y});
  return EncodeTexPackRecord(texture);
}

// For pictures placed by their top left corner, such as digits, icons and full-frame fills,
// instead of around the anchor.
std::string AtOrigin(KitImage image) {
  KitTexture texture;
  texture.frames.push_back(KitFrame{std::move(image), 0, 0});
  return EncodeTexPackRecord(texture);
}

std::string DigitRecord(int digit, WORD ink) { return AtOrigin(DrawDigits(16, 24, std::to_string(digit), ink, 0)); }

}  // namespace

const char* DescriptionText() { return kDescription; }

// Works in two passes, because the magic count comes before the magics and a stage's link marks
// depend on the stages after it. The result is a 16-byte tag, a fixed number, the magic count, the
// magics with their stages, the effect count and the effects. A malformed line ends the build with
// an exception, so no partial table is returned.
std::string BuildMagicFile(const std::string& description) {
  std::vector<Magic> magics;
  std::vector<std::string> effects;
  std::istringstream lines(description);
  std::string line;
  while (std::getline(lines, line)) {
    // Without a '#', find returns npos and substr keeps the whole line. Cutting before parsing
    // also means that a magic's name cannot contain '#'.
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::string word;
    // Blank lines and lines holding just a comment have no first word left.
    if (!(in >> word)) continue;
    if (word == "effect") {
      std::string record(32, '\0');
      // Declarators are initialised from left to right, so the numbers are taken in column order.
      // Passing these calls as function arguments would not guarantee that.
      const DWORD id = Number(in, line), first = Number(in, line), frames = Number(in, line);
      const DWORD duration = Number(in, line), dx = Number(in, line), dy = Number(in, line);
      // Picture numbers count from 1 in the text and from 0 in the record. Effect 5 is stored as
      // 5, 40, 4, 12, 0xFF80, 0xFF6A, the last two being -128 and -150.
      const WORD words[6] = {static_cast<WORD>(id), static_cast<WORD>(first - 1), static_cast<WORD>(frames),
                             static_cast<WORD>(duration), static_cast<WORD>(dx), static_cast<WORD>(dy)};
      // The six words fill bytes 0 to 11; bytes 12 to 27 keep the zeros the record was made with.
      std::memcpy(record.data(), words, sizeof words);
      // Directions, stride, file and blend take the last four bytes of the record, one byte each.
      for (int i = 0; i < 4; ++i) record[28 + i] = static_cast<char>(Number(in, line));
      effects.push_back(record);
    } else if (word == "magic") {
      Magic magic;
      magic.kind = Number(in, line);
      magic.flags = Number(in, line);
      // The limit of 15 bytes leaves at least one zero at the end of the 16-byte name field. It
      // counts bytes, not characters, so a Chinese name reaches it sooner than its length
      // suggests. A name cannot contain spaces.
      if (!(in >> magic.name) || magic.name.size() > 15) throw std::runtime_error("magic kit: bad name in \"" + line + "\"");
      magic.a = Number(in, line);
      magic.b = Number(in, line);
      magic.c = Number(in, line);
      magics.push_back(magic);
    } else if (word == "stage") {
      if (magics.empty()) throw std::runtime_error("magic kit: a stage before any magic");
      // The braces matter: a braced list is evaluated from left to right, so depth, effect and
      // flags are read in column order.
      Stage stage{static_cast<int>(Number(in, line)), Number(in, line), Number(in, line)};
      const std::vector<Stage>& stages = magics.back().stages;
      const int deepest = stages.empty() ? 0 : stages.back().depth;
      // The value compared with is the depth of the stage just before, not the greatest so far. A
      // stage may go one level deeper, stay level or climb back to any level from 1; a jump from 1
      // to 3 would have no parent and is refused. The first stage must have depth 1.
      if (stage.depth < 1 || stage.depth > deepest + 1) throw std::runtime_error("magic kit: bad depth in \"" + line + "\"");
      magics.back().stages.push_back(stage);
    } else {
      throw std::runtime_error("magic kit: unknown line \"" + line + "\"");
    }
  }

  // The length is given because the literal contains zero bytes, at the first of which a plain
  // conversion to a string would stop.
  std::string out("magic des\0\0\0\0\0\0\0", 16);
  Put32(out, 65537);
  Put32(out, static_cast<DWORD>(magics.size()));
  for (const Magic& magic : magics) {
    Put32(out, magic.kind);
    Put32(out, magic.flags);
    std::string name = magic.name;
    name.resize(16, '\0');
    out += name;
    Put32(out, magic.a);
    Put32(out, magic.b);
    Put32(out, magic.c);
    Put32(out, 0);
    // Tells whether a stage follows the magic's fixed part. It is not a count: the rest of the
    // stages are found through the child and sibling marks.
    Put16(out, magic.stages.empty() ? 0 : 1);
    Put16(out, 0);
    const std::vector<Stage>& stages = magic.stages;
    for (std::size_t i = 0; i < stages.size(); ++i) {
      // In this parent-first order a child, if there is one, comes right after its parent.
      const bool child = i + 1 < stages.size() && stages[i + 1].depth == stages[i].depth + 1;
      bool sibling = false;
      // Looks past the stage's own descendants for another stage at its level and stops at a
      // shallower one, which ends the parent's group. Magic 454 has depths 1, 1, 2: the first
      // stage gets child 0 and sibling 1, the second child 1 and sibling 0, the third 0 and 0. The
      // last stage therefore hangs below the second one.
      for (std::size_t j = i + 1; j < stages.size() && stages[j].depth >= stages[i].depth; ++j)
        if (stages[j].depth == stages[i].depth) sibling = true;
      Put32(out, stages[i].effect);
      Put32(out, stages[i].flags);
      Put16(out, child ? 1 : 0);
      Put16(out, sibling ? 1 : 0);
    }
  }
  // Effect records need no separators, since each is exactly 32 bytes long.
  Put32(out, static_cast<DWORD>(effects.size()));
  for (const std::string& effect : effects) out += effect;
  return out;
}

// Entry numbers here are the ones written in the effect lines, before BuildMagicFile subtracts 1.
// The loop lengths match the frame counts there, and n drives the animation by changing a size or
// a colour from frame to frame.
void AddEffectPictures(CSglWriter& magic2) {
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(1 + n), Centred(MagicDisc(16 + 2 * n, 16 + 2 * n, kProjectileColour)));
  for (int n = 0; n < 6; ++n) magic2.SetEntry(static_cast<WORD>(11 + n), Centred(MagicDisc(24 + 8 * n, 24 + 8 * n, kBlastColour)));
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(21 + n), Centred(MagicDisc(56 + 2 * n, 20, 0x84CF)));
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(31 + n), Centred(MagicDisc(12, 12 + 4 * n, 0xCFF8)));
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(41 + n), Centred(MagicDisc(20 + 10 * n, 10 + 5 * n, 0xA8FF)));
  // The cloud keeps its width of 40 while its height falls from 40 to 20, so it sinks flat around
  // its centre.
  for (int n = 0; n < 6; ++n) magic2.SetEntry(static_cast<WORD>(51 + n), Centred(MagicDisc(40, 40 - 4 * n, 0xC888)));
  // The entry is 61 plus the digit, so a frame's index within effects 7 and 3032 is the digit it
  // shows.
  for (int digit = 0; digit < 10; ++digit) magic2.SetEntry(static_cast<WORD>(61 + digit), DigitRecord(digit, kDigitColour));
  const int glyphWidths[3] = {32, 15, 22};
  // Entries 71 to 73 are the glyphs, each with its own width; with the board at 74 they make up
  // the four frames of effect 8.
  for (int n = 0; n < 3; ++n) magic2.SetEntry(static_cast<WORD>(71 + n), AtOrigin(DrawChecker(glyphWidths[n], 28, 4, 0xFFFF, 0xF8CF)));
  magic2.SetEntry(74, AtOrigin(KitImage(120, 30, 0xC433)));
  // The size stays the same and the colour steps through 0xFF0F, 0xFF1F, 0xFF2F and 0xFF3F, which
  // tells the four icons apart.
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(81 + n), AtOrigin(MagicDisc(28, 28, static_cast<WORD>(0xFF0F + 0x10 * n))));
  for (int n = 0; n < 2; ++n) magic2.SetEntry(static_cast<WORD>(91 + n), AtOrigin(KitImage(256, 256, 0xF000)));
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(101 + n), Centred(MagicDisc(48, 24, 0xCF84)));
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(111 + n), Centred(MagicDisc(20 + 4 * n, 20 + 4 * n, kSparkleColour)));
  // The fight banner's sides write their three lines just above the point it plays these on:
  // a thin ring pulsing on the floor below the point leaves every letter on the banner's ground.
  for (int n = 0; n < 4; ++n) {
    // The ring widens from 72 to 90 pixels, its left edge going from x = 92 to 83, while its
    // height and top edge stay fixed.
    magic2.SetEntry(static_cast<WORD>(131 + n), BelowAnchor(MagicRing(72 + 6 * n, 16, 2, kBannerRightColour), kBannerRingGap));
    magic2.SetEntry(static_cast<WORD>(141 + n), BelowAnchor(MagicRing(72 + 6 * n, 16, 2, kBannerLeftColour), kBannerRingGap));
  }
  // The glow reaches out past the fireplace it stands behind (128 by 64 pixels).
  for (int n = 0; n < 4; ++n) magic2.SetEntry(static_cast<WORD>(121 + n), Centred(MagicDisc(192, 96, kGlowColour)));
  for (int n = 0; n < 4; ++n) {
    magic2.SetEntry(static_cast<WORD>(161 + n), Centred(MagicDisc(44 + 2 * n, 44 + 2 * n, kFlyTrailColour)));
    magic2.SetEntry(static_cast<WORD>(171 + n), Centred(MagicDisc(28 + 2 * n, 28 + 2 * n, kFlyInColour)));
    // This block follows straight on from 171 to 174, so a fifth frame for the flight in would
    // collide with the first frame of the flight out.
    magic2.SetEntry(static_cast<WORD>(175 + n), Centred(MagicDisc(28 + 2 * n, 28 + 2 * n, kFlyOutColour)));
    magic2.SetEntry(static_cast<WORD>(181 + n), Centred(MagicDisc(40 + 4 * n, 30, kAltarGlowColour)));
    // Round the beehive's middle cell (40 by 44), clear of the number on it.
    magic2.SetEntry(static_cast<WORD>(225 + n), Centred(MagicRing(56 + 2 * n, 62 + 2 * n, 3, kAltarGlowColour)));
    // Each stage has its own run of four pictures, growing from 24 to 36 pixels. The first numbers
    // must agree with the effect lines for crystals and souls, and both tables need
    // kFlyStagePictures entries.
    for (int stage = 0; stage < kFlyStagePictures; ++stage)
      magic2.SetEntry(static_cast<WORD>(kFlyStageFirstPicture[stage] + n),
                      Centred(MagicDisc(24 + 4 * n, 24 + 4 * n, kFlyStageColours[stage])));
  }
  // These are separate still pictures rather than an animation. Effect 3031 counts five frames
  // from 151, so kMallBadges has to agree with it.
  for (int n = 0; n < kMallBadges; ++n)
    magic2.SetEntry(static_cast<WORD>(151 + n), AtOrigin(MagicDisc(kMallBadgeSide, kMallBadgeSide, kMallBadgeColours[n])));
}

// These entries are numbered directly and are not the frames of any effect line in the
// description.
void AddNoticePictures(CSglWriter& others) {
  others.SetEntry(8001, AtOrigin(KitImage(48, 24, 0xF4A4)));
  others.SetEntry(8003, AtOrigin(KitImage(12, 4, 0xFF44)));
  KitImage plus(12, 12, 0);
  // Colours rows 5 and 6 and columns 5 and 6, giving a cross two pixels thick in the middle of the
  // 12 by 12 square; the rest stays 0.
  for (int i = 0; i < 12; ++i) plus.At(i, 5) = plus.At(i, 6) = plus.At(5, i) = plus.At(6, i) = 0xF4F4;
  others.SetEntry(8004, AtOrigin(std::move(plus)));
  // Entries 8005 to 8008 hold the same plain picture under four numbers.
  for (int n = 5; n <= 8; ++n) others.SetEntry(static_cast<WORD>(8000 + n), AtOrigin(KitImage(48, 24, 0xF48A)));
}

bool WriteMagicKit(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  std::error_code error;
  // The error code keeps this call from throwing. If the directory cannot be made, the file below
  // fails to open and the function returns false.
  std::filesystem::create_directories(data, error);
  {
    // Built before the file is opened, so an exception from a bad description leaves an existing
    // magicfile.mag as it was, not truncated. The inner block closes the file before the packages
    // are handled.
    const std::string bytes = BuildMagicFile(kDescription);
    std::ofstream file(data / "magicfile.mag", std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file) return false;
  }
  // The second package is not touched when the first one fails. The magic file is already written
  // by then, so a false result can leave part of the kit in place.
  return ExtendPackage(data / "magic2.sgl", AddEffectPictures) && ExtendPackage(data / "others.sgl", AddNoticePictures);
}

}  // namespace magic

}  // namespace datakit
