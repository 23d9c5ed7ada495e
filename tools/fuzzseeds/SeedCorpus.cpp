/*
 * Builds the starting inputs for a set of fuzz targets and writes them to disk, one folder for a
 * target and one file for a seed. WriteSeedCorpus asks BuildSeedCorpus for the whole table, and
 * that table calls the small builders above it, which return named byte strings. A builder either
 * lays bytes out by hand or runs the data through the kit's and the program's own encoders, so
 * that a seed starts out in the form a reader expects; beside such inputs stand ones that are cut,
 * oversized or malformed on purpose. Where a target serves several readers, the first byte or
 * bytes of the seed choose one, and their meaning must match the target. Nothing is kept between
 * calls, so the builders may run in any order.
 */
#include "SeedCorpus.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <system_error>

#include "GameTables.h"
#include "GardenTables.h"
#include "RestaurantTables.h"
#include "HelpTables.h"
// The house kit.
#include "HouseKit.h"
#include "ImageFiles.h"
#include "MagicKit.h"
#include "Install.h"
#include "Packages.h"
#include "RouteFiles.h"
#include "SceneArt.h"
#include "SkillTables.h"
#include "Script.h"
#include "ArenaStream.h"
#include "core/Compression.h"
#include "gamedata/GoodRecord.h"
#include "login/RememberedId.h"
#include "net/Compress.h"
#include "net/FrameArmour.h"
#include "net/GameFrame.h"
#include "net/Relay.h"
#include "net/Tlv.h"
#include "ui/AutoTip.h"
#include "ui/richtext/ChatItemLink.h"
#include "world/ACMethodMgr.h"
#include "world/XmlAutoPickMgr.h"

namespace fuzzseeds {

namespace {

using datakit::KitImage;
using datakit::KitTexture;
using datakit::TileEncoding;

// GBK texts: "你好" (hello), "中文" (Chinese), "长剑" (long sword).
constexpr const char* kHello = "\xC4\xE3\xBA\xC3";
// Written as byte escapes so that the GBK bytes stay the same whatever encoding this source file
// is saved or compiled in. Each character takes two bytes, so this text has four, and a builder
// that cuts or repeats it must count bytes and not characters.
constexpr const char* kChinese = "\xD6\xD0\xCE\xC4";
constexpr const char* kSword = "\xB3\xA4\xBD\xA3";

// Views a contiguous byte container (the BYTE vectors of the encoders, the ArgbPixels-fed image
// files) as the std::string a Seed holds. It goes by data() and size(), so zero bytes inside the
// data are kept.
template <typename Bytes>
std::string AsString(const Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Texts separated by zero bytes, as the targets that take several texts per input read them.
std::string Joined(std::initializer_list<std::string> parts) {
  // A separator goes in only once something has been written, so {"a", "b"} gives a, zero, b
  // without a closing zero. An empty first part therefore leaves no separator behind it, and a
  // part that holds a zero byte itself would be read as two texts.
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out.push_back('\0');
    out += part;
  }
  return out;
}

// The header values other than the id are arbitrary small numbers, all different, for seeds whose
// reader is chosen by the id and whose interest lies in the body. Builders that need particular
// header words call MessageBytes, Picked or GameMessage instead.
std::string Message(WORD id, const std::string& body) {
  return testserver::MessageBytes(MsgHeader{7, id, 1, 2, 3}, body);
}

// Makes a repeatable picture without any image file: each channel steps by its own stride, so
// neighbouring pixels differ and the encoders get more than a flat colour to work on.
std::vector<std::uint32_t> ArgbPixels(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Every fifth pixel, starting with the first, is partly transparent, so that an encoder or
    // decoder that handles alpha sees two levels of it.
    const std::uint32_t alpha = i % 5 == 0 ? 0x40 : 0xFF;
    // Packed as alpha, red, green, blue from the top byte down. The green term is 200 less (i * 3
    // modulo 190), so it stays between 11 and 200 and never goes negative. Pixel 5 comes out as
    // alpha 0x40, red 185, green 185 and blue 65.
    pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(i * 37 % 256) << 16 |
                     static_cast<std::uint32_t>(200 - i * 3 % 190) << 8 | static_cast<std::uint32_t>(i * 13 % 256));
  }
  return pixels;
}

// Builds a small texture for the record encoder. The encoding and the alpha flag are set
// independently, so callers can pair them as they like; SglPackages, for one, asks for BlockRle
// with alpha while TextureRecords asks for it without.
KitTexture Texture(TileEncoding encoding, bool alpha, int frames) {
  KitTexture texture;
  texture.encoding = encoding;
  texture.alphaBlocks = alpha;
  // A delay is given only when there is something to animate; a single frame keeps 0.
  texture.frameDelay = frames > 1 ? 6 : 0;
  for (int n = 0; n < frames; ++n) {
    // Subtracting n changes the second colour from frame to frame while its top four bits, the
    // alpha, stay 0. The frames thus hold different data though the cells remain invisible.
    KitImage image = datakit::DrawChecker(16, 12, 4, 0xF248, static_cast<WORD>(0x0FFF - n));  // transparent cells
    // The offsets move apart with n, 0/0 for the first frame and -1/1 for the second, so a reader
    // meets a negative offset as well as a positive one.
    texture.frames.push_back({image, static_cast<SHORT>(-n), static_cast<SHORT>(n)});
  }
  return texture;
}

// Encodes one two-frame texture in each of the four encodings, and each of them twice, which gives
// eight seeds. The two forms differ only in the further arguments passed to EncodeTexPackRecord,
// so a change to that function's parameters has to be followed here.
std::vector<Seed> TextureRecords() {
  std::vector<Seed> seeds;
  const struct {
    const char* name;
    TileEncoding encoding;
    bool alpha;
  } kinds[] = {{"plain", TileEncoding::Plain, false},
               {"rle16", TileEncoding::Rle16, false},
               {"block-alpha", TileEncoding::Block, true},
               {"block-rle", TileEncoding::BlockRle, false}};
  for (const auto& kind : kinds) {
    const KitTexture texture = Texture(kind.encoding, kind.alpha, 2);
    // The prefix tells the two forms of one encoding apart, as in "package-rle16" and
    // "memory-rle16". Seed names become file names within one folder, so without it the second
    // form would overwrite the first.
    seeds.push_back({std::string("package-") + kind.name, datakit::EncodeTexPackRecord(texture)});
    seeds.push_back({std::string("memory-") + kind.name, datakit::EncodeTexPackRecord(texture, 3, true)});
  }
  return seeds;
}

// Entry 2 is left out on purpose: the numbers 0, 1 and 3 give the package a hole, so the index
// reader has to deal with a number that has no record between two that have one.
std::vector<Seed> SglPackages() {
  datakit::CSglWriter package;
  package.SetEntry(0, datakit::EncodeTexPackRecord(Texture(TileEncoding::Plain, false, 1)));
  package.SetEntry(1, datakit::EncodeTexPackRecord(Texture(TileEncoding::Rle16, false, 2)));
  package.SetEntry(3, datakit::EncodeTexPackRecord(Texture(TileEncoding::BlockRle, true, 1)));
  // A writer without entries still builds a package, which gives the reader an index with nothing
  // in it.
  datakit::CSglWriter empty;
  return {{"three-entries", package.Build()}, {"empty", empty.Build()}};
}

// Composes tip bodies through CAutoTip's own writers, so the seeds follow that class's layout. The
// head goes into the buffer first and the segments are appended behind it.
std::vector<Seed> TipBuffers() {
  std::vector<BYTE> notice;
  // The head is given 2 here and 1 in the plain buffer below, matching the number of segments
  // pushed after it. Adding or removing a segment means changing that argument too.
  CAutoTip::PushTipHead(notice, 150, 2, 1);
  CAutoTip::PushTipSeg(notice, (std::string(kHello) + " line one\nline two").c_str(), 0xFFFFFF00, 1, 1);
  std::string longLine;
  // Twelve copies of a four-byte text make 48 bytes, or 24 two-byte characters with no space among
  // them, so a line break can only fall between two characters and must not split one.
  for (int i = 0; i < 12; ++i) longLine += kChinese;  // longer than a line, split between characters
  CAutoTip::PushTipSeg(notice, longLine.c_str(), 0xFF00FF00, 2, 2);
  std::vector<BYTE> plain;
  CAutoTip::PushTipHead(plain, 30, 1, 0);
  CAutoTip::PushTipSeg(plain, "short", 0xFFFFFFFF, 0, 1);
  return {{"two-segments", AsString(notice)}, {"one-segment", AsString(plain)}};
}

// Encodes one small picture in each of three formats. The JPEG is 16 x 8 while the PNG is 6 x 4,
// both from ArgbPixels, whose size arguments must equal those given to the encoder because the
// pixel vector does not carry them.
std::vector<Seed> ImageFiles() {
  // Six pixels of three bytes make rows of 18 bytes, which a 24-bit BMP pads to 20. A width
  // divisible by four would need no padding and would leave that step of the reader untried.
  const KitImage gradient = datakit::DrawGradient(6, 4, 0xF00F, 0xFF00);  // rows padded to 4 bytes
  return {{"bmp24", datakit::EncodeBmp24(gradient)},
          {"jpeg", AsString(datakit::EncodeJpeg(ArgbPixels(16, 8), 16, 8))},
          {"png", AsString(datakit::EncodePng(ArgbPixels(6, 4), 6, 4))}};
}

// A BMP stands beside the DXT1 picture so that the target also starts from a well-formed file of
// another kind. Its five-pixel rows take 15 bytes and one byte of padding.
std::vector<Seed> Dxt1Pictures() {
  return {{"dxt1", datakit::EncodeDxt1Dds(datakit::DrawChecker(8, 8, 2, 0xFFFF, 0x0000))},
          {"bmp24", datakit::EncodeBmp24(datakit::DrawGradient(5, 3, 0xF00F, 0xFF00))}};
}

// The picture test's body after a claimed size: the question block and a small picture.
std::vector<Seed> PictureCheckSeeds() {
  // An 8 x 8 picture is four DXT1 blocks, since the format packs pixels in squares of 4 x 4; the
  // sizes of this checker are therefore whole blocks.
  const std::string picture = datakit::EncodeDxt1Dds(datakit::DrawChecker(8, 8, 2, 0xFFFF, 0x0000));
  // The question block has a fixed length of 132 bytes and starts out all zero, so the bytes after
  // the five letters copied in below already end the text and no terminator has to be written.
  std::string block(132, '\0');
  block[0] = 5;
  std::memcpy(block.data() + 4, "which", 5);
  // The claimed size covers the block and the picture but not the four size bytes themselves. It
  // is worked out once and used for both seeds.
  const auto claimed = static_cast<std::uint32_t>(block.size() + picture.size());
  std::string size(4, '\0');
  std::memcpy(size.data(), &claimed, sizeof claimed);
  // The second seed keeps the size that counts the picture but ends after the block, so its claim
  // is larger than what follows. That is the case of a body that arrives short.
  return {{"picture", size + block + picture}, {"question only", size + block}};
}

// One text for splitting into fields, one for wrapping and one for unpacking. The field text mixes
// separators, both kinds of line end, a negative number and a letter where a number may be wanted.
std::vector<Seed> GbkTexts() {
  const std::string fields = std::string("tom/12/") + kChinese + "/-5/x/\n" + kHello + " line\r\nlast|p|q";
  // The result may be empty when packing fails; the "compressed" seed is then an empty file and
  // not a missing one, so the list keeps its three names.
  const auto packed = CompMsg(fields.data(), fields.size());
  return {{"fields", fields},
          {"long-line", std::string(40, 'a') + kChinese + std::string(30, 'b') + "\n\n\n\nend"},
          {"compressed", packed ? AsString(*packed) : std::string()}};
}

// Byte 0: bit 0 the staff exemption; then the typed name.
std::vector<Seed> CharNames() {
  // The flag byte 0 has to be made with std::string(1, '\0'), because a plain literal starting
  // with a zero would end there. In the last seed 0x80 is not a GBK lead byte, and the literal is
  // split after \x41 because "cd" would otherwise be read as more hex digits of the same escape.
  return {{"gbk-name", std::string(1, '\0') + kChinese + "ab_1"},
          {"staff-prefix", "\x01vrgm12"},
          {"reserved-word", std::string(1, '\0') + "ab\xBF\xCD\xB7\xFE"},
          {"bad-lead", std::string(1, '\0') + "ab\x80\x41" + "cd"}};
}

// The first seed's 0x1E is 30 and gives a wrap width of 120, with 3 turning on both underline and
// outline. The second seed's 5 gives a width of only 20, so its mix of Chinese characters and
// Latin words must wrap again and again, underlined but not outlined.
std::vector<Seed> FontTexts() {
  // Byte 0: wrap width / 4; byte 1: bit 0 underline, bit 1 outline; then the text.
  return {{"outlined", std::string("\x1E\x03", 2) + "hello " + kHello + " world\nsecond line"},
          {"narrow", std::string("\x05\x01", 2) + kChinese + "abc def " + kSword + kSword + " ghi"}};
}

// Two seeds are the files the kit installs. The "edge" text collects the odd forms: spaces inside
// the section brackets and round the key, a word where a number may be wanted, a line without an
// equals sign and a last section header that is never closed.
std::vector<Seed> IniFiles() {
  return {{"config", datakit::SampleConfigIni()},
          {"game", datakit::SampleGameIni(datakit::kSampleServerPort)},
          {"edge", "; comment\r\n[ Config ]\r\n FullScreen = Yes \r\nScreenMode=abc\r\n[ConfigEx]\r\n"
                   "SearchPassword=abcdef\r\nnoequals\r\n[Config"}};
}

// Calls of the audio engine's positions: a position byte, six 32-bit values and a text ended
// by a zero byte.
std::string SonexCall(int position, std::initializer_list<std::int32_t> values, const std::string& text = "") {
  // A call takes 26 bytes plus its text: the position byte, 24 bytes of values, the text and its
  // closing zero. Because the length varies only with the text, calls can simply be strung
  // together, as SonexCalls does.
  std::string call(1, static_cast<char>(position));
  // Values that are not given stay 0, so a caller lists only the leading ones it cares about.
  std::int32_t six[6] = {};
  // The copy does not check the count: a list may hold at most six values, since a seventh would
  // be written past the array.
  std::copy(values.begin(), values.end(), six);
  call.append(reinterpret_cast<const char*>(six), sizeof(six));
  return call + text + std::string(1, '\0');
}

// The first seed is one long run that uses position 3 and each position from 11 to 21, some more
// than once, so that later calls act on what earlier ones left behind. The second passes names
// with path parts and a control character, then the smallest and largest 32-bit values. The
// smallest is written as -2147483647 - 1 because 2147483648 on its own does not fit an int.
std::vector<Seed> SonexCalls() {
  return {{"every-position", SonexCall(3, {1, 80}) + SonexCall(11, {1, 5}) + SonexCall(12, {2, 4, 10, 12, 10, 10}) +
                                 SonexCall(19, {0}, "1") + SonexCall(20, {1}, "1.wav") + SonexCall(21, {100, 2}, "1.wav") +
                                 SonexCall(15, {1}) + SonexCall(16, {}) + SonexCall(11, {1, 5}) + SonexCall(17, {}) +
                                 SonexCall(14, {0}) + SonexCall(18, {1}) + SonexCall(13, {}) + SonexCall(3, {0, 0})},
          {"bad-names", SonexCall(19, {0}, "../1") + SonexCall(20, {1}, "a/b") + SonexCall(21, {0, 1}, "\x01") +
                            SonexCall(12, {2, 4, -2147483647 - 1, 2147483647, 0, 0})}};
}

// Streams of several frames as they might arrive from a socket. Stray bytes are put between and
// after the frames, so the reader has to find the start of the next frame again.
std::vector<Seed> FrameStreams() {
  // The length 10 is given because the text holds a zero byte between the two words; without it
  // the string would end after "tom".
  const std::string login = Message(1001, std::string("tom\0secret", 10));
  const std::string notice = Message(1541, std::string(kHello) + " everyone");
  std::string oversized = Message(1002, std::string(3300, 'x'));  // more than the 4096 characters the target allows
  // Byte 0: bit 0 selects frames with sequence characters, the byte modulo the size the cut.
  const std::string plain = "\x10" + BuildFrame('#', 0, login.data(), login.size()) + "*" +
                            BuildFrame('+', 0, notice.data(), notice.size()) + "#ab!";
  // The first byte, 0x21, is odd and so selects frames with sequence characters; the other two
  // streams start with the even 0x10 and 0x40. The frames carry '3' and then '4', consecutive
  // characters, as a stream in good order would.
  const std::string sequenced = "\x21" + BuildFrame('#', '3', login.data(), login.size()) + "*" +
                                BuildFrame('+', '4', notice.data(), notice.size());
  // An ordinary frame follows the oversized one, so the seed also covers whether reading goes on
  // properly after a frame that is too large.
  const std::string dropped = "\x40" + BuildFrame('#', 0, oversized.data(), oversized.size()) +
                              BuildFrame('#', 0, login.data(), login.size());
  return {{"plain", plain}, {"sequenced", sequenced}, {"oversized", dropped}};
}

// The first list holds an ordinary record, one with no payload at all and one whose tag needs both
// of its bytes.
std::vector<Seed> TlvLists() {
  std::string list;
  TlvAppend(list, 1, "tom", 3);
  TlvAppend(list, 2, "", 0);
  TlvAppend(list, 0x1234, kChinese, std::strlen(kChinese));
  // The copy is taken before the fourth record is added, so "three" stays whole while "cut" is the
  // same list with a damaged end.
  std::string cut = list;
  TlvAppend(cut, 9, "0123456789", 10);
  // The last record announces ten bytes but only six of them remain, while the three records
  // before it are still complete.
  cut.resize(cut.size() - 4);  // the last record runs past the end
  return {{"three", list}, {"cut", cut}};
}

// Pig data bodies: a whole record of a level-6 pig with switches, coins and rates, one that runs
// past 75 bytes with a level and status above the tables, and one of three bytes.
std::vector<Seed> PigRecords() {
  // The record starts as 75 zero bytes and only the fields of interest are filled in, by offset.
  // Fields not mentioned therefore read as 0.
  std::string whole(75, '\0');
  whole[0] = 0x06;
  whole[1] = 0x41;
  whole[12] = 85;
  whole[14] = 100;
  // These two bytes form one number, low byte first: 0x0BB8, or 3000. The cast is needed because
  // 0xB8 does not fit a signed char.
  whole[16] = static_cast<char>(0xB8);
  whole[17] = 0x0B;
  whole[27] = 12;
  whole[31] = 15;
  // Every byte is 0xFF but the first, so the fields hold the highest values their widths allow,
  // and 90 bytes are 15 more than the whole record above.
  std::string longer(90, static_cast<char>(0xFF));
  longer[0] = static_cast<char>(0x7F);
  // The explicit length of 3 keeps the closing zero byte, which is part of this record and would
  // be lost in a conversion from a plain literal.
  return {{"level6", whole}, {"long", longer}, {"short", std::string("\x25\x01\x00", 3)}};
}

// Item records followed by the player's level, job, sex and flag byte: a sword with extra and
// timed attributes, a job gem and a furniture piece.
std::vector<Seed> ItemDescriptions() {
  // Builds one input: a 156-byte item record with the two numbers that decide the item's kind,
  // then the bytes listed as {offset, value}, then the player. The listed bytes are written last,
  // so they could also replace one of the fixed ones.
  const auto record = [](WORD stdMode, WORD shape, std::initializer_list<std::pair<int, int>> bytes) {
    std::string wire(156, '\0');
    wire[4] = 7;
    wire[12] = 'a';
    // The two numbers are stored in opposite byte orders: stdMode low byte first, shape high byte
    // first. For the job gem, stdMode 272 (0x0110) becomes 0x10 and 0x01 at offsets 28 and 29,
    // while shape 2 becomes 0 and 2 at offsets 32 and 33.
    wire[28] = static_cast<char>(stdMode & 0xFF);
    wire[29] = static_cast<char>(stdMode >> 8);
    wire[32] = static_cast<char>(shape >> 8);
    wire[33] = static_cast<char>(shape & 0xFF);
    // Each value is cut to one byte, so a field wider than that has to be given as several pairs,
    // one for each of its bytes.
    for (const auto& [offset, value] : bytes) wire[static_cast<std::size_t>(offset)] = static_cast<char>(value);
    // The player's part is four single bytes, level 10, job 0, sex 0 and flags 1; the length is
    // spelled out because two of them are zero.
    return wire + std::string("\x0a\x00\x00\x01", 4);
  };
  return {{"sword", record(21, 0, {{40, 5}, {42, 9}, {57, 30}, {72, 9}, {73, 4}, {128, 50}, {129, 3}, {130, 0xe8}})},
          {"job-gem", record(272, 2, {{48, 3}})},
          {"furniture", record(209, 0, {{132, 2}, {136, 10}, {8, 100}})}};
}

// Field-patch runs {u16 length, u16 offset, bytes}: the id, the level and the HP.
std::vector<Seed> FieldPatches() {
  std::string runs;
  // Appends one run to the shared string, so the order of the calls is the order of the runs in
  // the seed. The length is taken from the bytes themselves and cannot disagree with them.
  const auto run = [&runs](WORD offset, const std::string& bytes) {
    const WORD head[2] = {static_cast<WORD>(bytes.size()), offset};
    runs.append(reinterpret_cast<const char*>(head), sizeof head);
    runs += bytes;
  };
  // The three runs take 8, 5 and 6 bytes including their four-byte heads, 19 in all. They set the
  // id to 7, the level to 30 and the HP to 100, with payloads of four, one and two bytes.
  run(0, std::string("\x07\x00\x00\x00", 4));
  run(6, "\x1e");
  run(196, std::string("\x64\x00", 2));
  return {{"id-level-hp", runs}};
}

// Hit entries of 16 bytes naming the registry's characters 2 and 3.
std::vector<Seed> HitEntryLists() {
  // Each entry is 16 zero bytes with the character's id in byte 0 and a 10 in byte 4. The ids have
  // to be ones the target's registry knows, or the hits would name nobody.
  std::string entries;
  for (char id : {'\x02', '\x03'}) {
    std::string entry(16, '\0');
    entry[0] = id;
    entry[4] = '\x0a';
    entries += entry;
  }
  return {{"two-hits", entries}};
}

// Map inputs: the format byte, the size byte and the cells of a 3 x 3 map.
std::vector<Seed> MapInputs() {
  // The format byte is not the format number: 0 stands for format 1 and 1 for format 3. In the
  // cell layout PackCell writes, the flag byte 0x02 names just the two-byte overlay tile, so a
  // cell takes three of the repeated bytes and nine cells take 27 of the 108.
  return {{"format1", std::string("\x00\x00", 2) + std::string(9 * 8, '\x01')},
          {"format3", std::string("\x01\x00", 2) + std::string(9 * 12, '\x02')}};
}

// The log-in family's target takes a selector byte (the position of the message id in its
// list) and then the message.
std::vector<Seed> LoginMessages() {
  // The selector and the message id are written side by side because they name the same message
  // twice, once by its place in the target's list and once in the header. If that list changes
  // order, the selectors here have to be changed with it.
  struct Entry {
    const char* name;
    char selector;
    WORD id;
    std::string body;
  };
  // A filler for the appearance field of the character list; the digit added after it in that
  // entry makes it 13 characters long. One of the two characters there also has an asterisk before
  // the name.
  const std::string looks(12, 'a');
  const Entry entries[] = {
      {"loads", 4, 470, "one/10/two/20"},
      {"code-image", 12, 725, std::string()},
      {"board", 19, 173, "for sale"},
      {"ranking", 21, 518, "Top/1/50/ABCDEFGH3/4/"},
      {"game-server", 25, 525, "127.0.0.1/7100"},
      {"deleted", 28, 534, "Bob/1/99/30/1/gone/"},
      {"characters", 29, 544, "Ann/1/20/" + looks + "0/*Bob/2/30/" + looks + "1/"},
      {"greeting", 33, 658, "welcome"},
  };
  std::vector<Seed> seeds;
  // The selector goes in front of the complete message, header included, so the target can take
  // off one byte and hand on the rest.
  for (const Entry& e : entries) seeds.push_back({e.name, std::string(1, e.selector) + Message(e.id, e.body)});
  // The redirect's address reader takes the input after the selector as it stands.
  seeds.push_back({"address", std::string("\x01") + "127.0.0.1/7000/4242"});
  return seeds;
}

// Selectors index the id list of fuzz/ProtocolWorld.cpp.
std::vector<Seed> WorldMessages() {
  struct Entry {
    const char* name;
    char selector;
    WORD id;
    std::string body;
  };
  // One appearance record serves both the "appear" and the "appear-jump" message, which have
  // different ids but take the same body here.
  std::string record(220, '\0');
  record[196] = 1;  // a monster
  // Eight leading bytes and then entries of 16 (an id, eleven zeros and a four-byte number 10) for
  // the characters 2, 3 and 4, which makes 56 bytes. The reply and the action message share this
  // body.
  std::string hits(8, '\0');
  for (char id = 2; id < 5; ++id) hits += std::string(1, id) + std::string(11, '\0') + std::string("\x0a\x00\x00\x00", 4);
  // Two runs in the layout that FieldPatches describes, length, offset and bytes: one byte 0x2C at
  // offset 173, then four zero bytes at offset 8. The heads and payloads add up to the 13 bytes
  // given.
  const std::string patch("\x01\x00\xad\x00\x2c\x04\x00\x08\x00\x00\x00\x00\x00", 13);
  // In the "midi" body the literal is broken after each \x0b, because the letter or digit that
  // follows is itself a hex digit and would be drawn into the escape. Bodies holding zero bytes
  // carry their length for a similar reason.
  const Entry entries[] = {
      {"level", 1, 45, std::string(10, '\x01')},
      {"reply", 3, 416, hits},
      {"refusal", 4, 418, ""},
      {"buffs", 6, 1441, "\x01\x02\x03\x00\x05"},
      {"weather", 7, 46, "\x10\x00\x00\x00"},
      {"position", 8, 51, "1"},
      {"music", 17, 1136, "sea"},
      {"midi", 18, 12690, "a\x0b" "b\x0b" "42"},
      {"appear", 19, 10, record},
      {"move", 20, 11, std::string("\x03\x00\x00\x00\x05\x00\x06\x00\x00\x00\x00\x00", 12)},
      {"action", 22, 417, hits},
      {"show", 24, 434, std::string(10, '\x02')},
      {"good", 25, 610, std::string("\x04\x00\x05\x00\x21\x00\x03sword\x00\x00\x09", 15)},
      {"patch", 27, 689, patch},
      {"other-player", 28, 751, std::string(164, 'o') + std::string(1, '\x02') + std::string(156, '\0')},
      {"appear-jump", 32, 808, record},
  };
  std::vector<Seed> seeds;
  // The body passes through Message, so these messages all have the same header words apart from
  // the id.
  for (const Entry& e : entries) seeds.push_back({e.name, std::string(1, e.selector) + Message(e.id, e.body)});
  return seeds;
}

// Selectors index the id list of fuzz/ProtocolItems.cpp.
std::vector<Seed> ItemMessages() {
  struct Entry {
    const char* name;
    char selector;
    WORD id;
    std::string body;
  };
  // The same item record serves several messages of this list. Only the id is set, so what the
  // readers see is an item with a number and otherwise empty fields.
  std::string wire(156, '\0');
  wire[4] = 9;  // the good's id
  // A single run: two bytes at offset 0x44, which is 68, holding the number 5.
  const std::string patch("\x02\x00\x44\x00\x05\x00", 6);
  // The snapshot holds two item records, with three bytes before the first and one byte between
  // the two. The talk menu text packs links, an escape, a tab code and an option into one line,
  // and the two messages with empty bodies cover readers that go by the header alone.
  const Entry entries[] = {
      {"snapshot", 0, 201, std::string("\x01\x02\x00", 3) + wire + std::string(1, '\x05') + wire},
      {"added", 1, 200, wire},
      {"move-result", 3, 601, ""},
      {"patch", 8, 945, patch},
      {"talk-menu", 24, 643, "t/a\\<b/@c>\\\t4142$$<d/@e>"},
      {"buy-menu", 26, 645, wire},
      {"poison-menu", 28, 712, "a/1/2/3/4/"},
      {"poison-need", 50, 709, "a/1/"},
      {"submit-result", 52, 4233, std::string("\x01\x00\x00\x00\x00\x00", 6)},
      {"npc-box", 55, 4627, "x"},
      {"return-result", 57, 38288, "done"},
  };
  std::vector<Seed> seeds;
  for (const Entry& e : entries) seeds.push_back({e.name, std::string(1, e.selector) + Message(e.id, e.body)});
  return seeds;
}

// Selectors index the id list of fuzz/ExchangeMessages.cpp: 645, 652, 704, 688, 4233, 34896.
std::vector<Seed> ExchangeMessages() {
  // One record is enough for the messages here: the second menu simply repeats it, which gives two
  // goods with the same id.
  std::string wire(156, '\0');
  wire[4] = 2;  // the good's id
  // The selectors run from 0 to 5 in the order of the id list named above. Each message has its
  // own header words, so MessageBytes is called directly and not through Message. The cut submit
  // result has a body of eight bytes, two more than the six that ItemMessages gives the same
  // message.
  return {
      {"buy-menu-short", std::string(1, '\x00') + testserver::MessageBytes(MsgHeader{7, 645, 3, 2, 4}, wire)},
      {"second-menu", std::string(1, '\x01') + testserver::MessageBytes(MsgHeader{7, 652, 2, 1, 0}, wire + wire)},
      {"storage-list", std::string(1, '\x02') + testserver::MessageBytes(MsgHeader{7, 704, 1, 0, 40}, wire)},
      {"put-result", std::string(1, '\x03') + testserver::MessageBytes(MsgHeader{0, 688, 2, 0, 10}, "a/b/")},
      {"submit-result-cut", std::string(1, '\x04') + testserver::MessageBytes(MsgHeader{0, 4233, 0, 0, 1}, std::string("\x01\0\0\0\0\0\x02\0", 8))},
      {"tray-title", std::string(1, '\x05') + testserver::MessageBytes(MsgHeader{0, 34896, 0, 5, 13}, std::string(600, 'a'))},
  };
}

// A selector byte and a message with the header fields given.
Seed Picked(const char* name, char selector, const MsgHeader& header, const std::string& body) {
  // Makes a whole named seed. An overload further down, for the trade and shop builders, starts
  // with the selector and returns only the bytes; the two are told apart by their arguments, not
  // by their purpose.
  return {name, std::string(1, selector) + testserver::MessageBytes(header, body)};
}

// Selectors index the id list of fuzz/ProtocolChat.cpp.
std::vector<Seed> SocialMessages() {
  // The header is listed as value, id and three words, since several of these messages carry their
  // meaning there. In the "server-box" body the literal is split after \x0C, because the letters
  // of "back" begin with hex digits and would otherwise change the separator.
  return {Picked("talk", 0, {7, 40, 3, 0x0100, 0x0905}, "Ann:hi"),
          Picked("private-loudspeaker", 2, {0, 103, 6, 0x0300, 0}, "Ann:hi"),
          Picked("system-numbered", 3, {0, 100, 6, 0, 2}, "25/text"),
          Picked("offline", 4, {0, 39, 0, 0, 0}, "Ann/" + std::string(kChinese)),
          Picked("server-box", 5, {0x00090007, 2810, 8, 3, 0x0503}, "ask\x0C" "back"),
          Picked("guild-list", 27, {0, 714, 0, 1, 2}, "g/l/3/h/m/4/"),
          Picked("team-add", 29, {2, 667, 5, 0, 0}, std::string(36, '\0')),
          Picked("engage-goods", 49, {9, 292, 129, 0, 0}, std::string(156, '\0')),
          Picked("task-trace", 54, {0, 870, 0, 0, 0}, testserver::TlvItem(0, "t") + testserver::TlvItem(2, "n"))};
}

// Selectors: 0 the guild page (753), 1 the rank list (1305).
std::vector<Seed> GuildInfoMessages() {
  // A row is itself a run of items, all with tag 0, so its fields are told apart by position
  // alone: two texts and then the numbers 3, 40 and 50 in four bytes each. Swapping two lines
  // would change what the fields mean.
  const std::string row = testserver::TlvItem(0, "Rose") + testserver::TlvItem(0, kHello) +
                          testserver::TlvItem(0, std::string("\x03\0\0\0", 4)) +
                          testserver::TlvItem(0, std::string("\x28\0\0\0", 4)) +
                          testserver::TlvItem(0, std::string("\x32\0\0\0", 4));
  // The page body is plain text with 0x0D between fields and 0x0C between the parts of one field.
  // The ranks seed instead wraps the complete row as the payload of an item with tag 1, twice, so
  // a reader has to split items within items.
  return {Picked("page", 0, {0, 753, 0, 0, 0},
                 std::string("Rose\x0D" "Ann\x0D" "1\x0D" "7\x0D" "n1\x0C" "n2\x0D" "T1\x0C" "T2\x0D" "x\x0D" "p")),
          Picked("ranks", 1, {0, 1305, 1, 0, 0}, testserver::TlvItem(1, row) + testserver::TlvItem(1, row))};
}

// ---- Guild model and server lists ----
// fuzz/GuildMessage.cpp: bit 0 of the selector starts from the whole picture, the rest picks the
// sub-type (200 + n % 125).
Seed GuildPicked(const char* name, int subType, bool picture, WORD p2, WORD p3, const std::string& body) {
  // Sub-type 306 from the whole picture gives (106 << 1) | 1, which is 213; halving it again
  // yields 106 and so 306. Sub-types must lie from 200 to 324, the range that the target's modulo
  // by 125 can reach.
  const char selector = static_cast<char>(((subType - 200) << 1) | (picture ? 1 : 0));
  return Picked(name, selector, {0, 883, static_cast<WORD>(subType), p2, p3}, body);
}

std::vector<Seed> GuildModelMessages() {
  using testserver::TlvItem;
  // A member is two leading bytes and 16 more, 18 in all. The groups seed uses it once whole and
  // once cut to five bytes, so the second group ends in an incomplete member.
  const std::string member = std::string("\x06\x1e") + std::string(16, '\x01');
  // Laid out by fixed widths: a name padded to 16 bytes, a text padded to 101 and five closing
  // bytes, 122 together. Changing the length of a text means changing the zeros behind it by the
  // same amount.
  const std::string leaveWord = std::string("W\0", 2) + std::string(14, '\0') + "hello" + std::string(96, '\0') +
                                std::string("\x80\x51\xC6\x67\x01", 5);
  // Seeds that build up the guild start from nothing, while those that change a member, such as
  // transfer, promote or leave-word, start from the whole picture so that there is a member to
  // change. In "online" the literal is split after \0 because the digits that follow would be read
  // as part of an octal escape.
  return {GuildPicked("info", 200, false, 0, 0,
                      TlvItem(1, "L") + TlvItem(3, std::string("V\0W", 3)) + TlvItem(9, std::string(21, '\x02')) +
                          TlvItem(20, "\x01\x02\x03\x04")),
          GuildPicked("groups", 201, false, 0, 0,
                      TlvItem(6, "<XXX>") + TlvItem(7, kHello) + TlvItem(8, member) + TlvItem(6, "G") +
                          TlvItem(7, "M") + TlvItem(8, member.substr(0, 5))),
          GuildPicked("transfer", 306, true, 0, 0, std::string("M\0", 2)),
          GuildPicked("promote", 310, true, 0, 0, std::string("M\0") + kChinese),
          GuildPicked("online", 313, true, 1, 0, std::string("M\0" "12", 4)),
          GuildPicked("leave-word", 319, true, 0, 0, leaveWord),
          GuildPicked("ally", 321, true, 0, 0, "Oak"),
          GuildPicked("public-list", 205, false, 1, 25, std::string("Rose\0L\0" "3\0" "40\0" "2\0", 15))};
}

// fuzz/ServerLists.cpp: 0 engagement rows, 1 common list, 2 gift box, 3 blessing offer.
std::vector<Seed> ServerListInputs() {
  using testserver::TlvItem;
  const std::string gift = TlvItem(1, kHello) + TlvItem(13, std::string(156, '\0')) + TlvItem(16, "\x07\x00");
  // The first byte picks one of four readers. The common list ends with an empty item of tag 0 and
  // then one more 1002, so a field turns up again after the others are through.
  return {{"engagement", '\0' + TlvItem(0, "5-1") + TlvItem(1, "Bo") + TlvItem(2, "Cy") + TlvItem(3, "x")},
          {"common-list", '\x01' + TlvItem(1000, "Top") + TlvItem(1001, "Name") + TlvItem(1002, "Zed") +
                              TlvItem(1003, kChinese) + TlvItem(0, "") + TlvItem(1002, "late")},
          {"gift-box", '\x02' + gift},
          {"blessing", '\x03' + testserver::MessageBytes({0, 2068, 0, 200, 0}, "offer")}};
}

// Selectors index the id list of fuzz/FriendLists.cpp.
std::vector<Seed> FriendListMessages() {
  // The grouped list reads as a group name, a count and that many names, so "Masters" has two
  // members and "Pupils" one. The plain list uses the same message with other header words and has
  // names only. The name card needs an explicit length of 10 because its fields are ended by zero
  // bytes.
  return {Picked("grouped", 0, {0, 449, 1, 0, 0}, "Masters/2/Ann/Bob/Pupils/1/Cid/"),
          Picked("plain", 0, {0, 449, 0, 2, 0}, "Ann/Bob/"),
          Picked("added", 1, {0, 450, 1, 0, 0}, "Lovers/Eve/"),
          Picked("edit-rename", 2, {0, 455, 0, 3, 0}, "Work/Job/"),
          Picked("group-change", 3, {0, 458, 0, 0, 0}, "Ann/Old/Job/"),
          Picked("name-card", 4, {0, 459, 0, 0, 0}, std::string("\0Me\0\x05" "city\0", 10)),
          Picked("leave-word", 5, {0, 38, 0, 0, 0}, "Ann/20261213/x/" + std::string(kHello))};
}

// Selectors index the id list of fuzz/ProtocolSideGames.cpp.
std::vector<Seed> SideGameMessages() {
  // Unlike the entries of the log-in, world and item builders, these hold a whole header, because
  // some of the messages, such as the trade money and the absorbed soul, have no body and say all
  // they have to say in the header words.
  struct Entry {
    const char* name;
    char selector;
    MsgHeader header;
    std::string body;
  };
  // This item record goes into the trade message as it is, and into the shop data behind 88 zero
  // bytes and a byte 1.
  std::string wire(156, '\0');
  wire[4] = 9;  // the good's id
  // The token message appears twice with the same header, once with text and once without, so both
  // outcomes of an empty-body test are covered. The board owner's title is padded to 40 bytes
  // before the text that follows it.
  const Entry entries[] = {
      {"trade-begin", 0, {0, 673, 0, 0, 0}, kHello},
      {"trade-partner-good", 6, {0, 682, 0, 0, 0}, wire},
      {"trade-money", 8, {300, 684, 700, 0, 2}, ""},
      {"shop-data", 13, {0, 693, 1, 0, 0}, std::string(88, '\0') + '\x01' + wire},
      {"purchase-prompt", 23, {0, 849, 6001, 0, 0}, kHello},
      {"arena-list", 24, {0, 278, 0x0209, 0, 0}, "comment"},
      {"house-wishes", 30, {0, 1428, 22, 0, 0}, std::string("\x07\0\0\0\x01\x02\x03", 7)},
      {"board-owner", 35, {0, 1413, 0, 0, 0}, std::string("title") + std::string(35, '\0') + kHello},
      {"messenger", 37, {0, 2570, 0, 0, 0}, std::string(16, 'n') + std::string("\x01\0", 2) + "data"},
      {"token", 42, {0x100, 897, 0, 0, 0}, "1234"},
      {"token-empty", 42, {0x100, 897, 0, 0, 0}, ""},
      {"treasure-box", 48, {0, 837, 1, 0, 0}, "box"},
      {"absorb-soul", 54, {0, 1430, 3, 4, 2}, ""},
  };
  std::vector<Seed> seeds;
  // MessageBytes takes the entry's header unchanged, so the id inside it must be the one the
  // selector stands for.
  for (const Entry& e : entries)
    seeds.push_back({e.name, std::string(1, e.selector) + testserver::MessageBytes(e.header, e.body)});
  return seeds;
}

// ---- Volcano island, activity notices and puppet windows ----
std::vector<Seed> VolcanoProperties() {
  // Copies the four bytes of a number in host byte order. The text is made from a pointer and a
  // length, so the zero bytes of small values such as 50 are kept.
  const auto u32 = [](DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // The first two seeds give each field a payload of a plausible width. The last gives tag 1 a
  // single byte where the first seed has four, gives tag 22 nothing, and ends with three loose
  // bytes, too few for a complete item head of two-byte tag and two-byte length.
  return {{"gauges-and-schedule", testserver::TlvItem(1, u32(50)) + testserver::TlvItem(2, u32(100)) +
                                      testserver::TlvItem(5, "\x01") + testserver::TlvItem(7, u32(61)) +
                                      testserver::TlvItem(8, u32(600)) + testserver::TlvItem(12, "\x03")},
          {"altar-reward", testserver::TlvItem(17, "Ann") + testserver::TlvItem(18, u32(900)) +
                               testserver::TlvItem(19, std::string("\x27\x0b", 2)) + testserver::TlvItem(20, "\x02") +
                               testserver::TlvItem(21, "\x04") + testserver::TlvItem(22, "Ann") +
                               testserver::TlvItem(23, std::string(12, '\x01'))},
          {"short-payloads", testserver::TlvItem(1, "\x09") + testserver::TlvItem(22, "") + std::string("\x11\x00\x09", 3)}};
}

// Covers seven messages with selectors 0 to 6. As in SideGameMessages, each entry brings its own
// header, since the numbers shown or acted on sit in the header words.
std::vector<Seed> EventMessageSeeds() {
  struct Entry {
    const char* name;
    char selector;
    MsgHeader header;
    std::string body;
  };
  // The altar reward names the player in an item with tag 22, the tag that VolcanoProperties uses
  // for the same name, while "boss-exit" and "altar-open" have no body at all.
  const Entry entries[] = {
      {"team-protected", 0, {0, 857, 4, 30, 0}, "Ann"},
      {"volcano-message", 1, {0, 865, 0, 20, 0}, "text"},
      {"notice", 2, {0, 276, 256, 0, 5}, "notice"},
      {"boss-exit", 3, {7, 809, 1, 2, 0}, ""},
      {"altar-reward", 4, {0, 1744, 1, 0, 0}, testserver::TlvItem(22, "Ann")},
      {"altar-open", 5, {0, 841, 8, 0, 0}, ""},
      {"score-body", 6, {0, 4627, 36, 0, 0}, std::string(10, '\x05')},
  };
  std::vector<Seed> seeds;
  // Puts the selector before the message in the same way as the other entry lists, so the seeds of
  // the different message targets have one common shape.
  for (const Entry& e : entries)
    seeds.push_back({e.name, std::string(1, e.selector) + testserver::MessageBytes(e.header, e.body)});
  return seeds;
}
// ---- end of the volcano block ----

std::vector<Seed> RelayReplies() {
  // The replies come from the builder that belongs to the relay's own code. The first two keep the
  // current version and differ in the result, 0 or 3; the third has the result of an accepted
  // reply but states version 2.
  return {{"accepted", AsString(BuildRelayReply(kRelayVersion, 0))},
          {"refused", AsString(BuildRelayReply(kRelayVersion, 3))},
          {"old-version", AsString(BuildRelayReply(2, 0))}};
}

// Packs one message body in two modes. A seed is added only for a mode that packs without an
// error, so the list may have fewer than two entries.
std::vector<Seed> CompressedBodies() {
  // The run of 200 equal letters gives the packer something to shorten, and the differing text
  // before and after it keeps the result from being one single repeat.
  const std::string body = Message(1541, std::string(kHello) + std::string(200, 'z') + "tail");
  std::vector<Seed> seeds;
  for (int mode : {0, 2}) {
    // The buffer is larger than the input by 64 bytes, because packing can make data longer when
    // it does not compress.
    std::string packed(body.size() + 64, '\0');
    // Used in both directions: on entry it tells CompressBuffer how much room there is, and
    // afterwards it holds the packed size.
    unsigned long length = static_cast<unsigned long>(packed.size());
    if (CompressBuffer(packed.data(), &length, body.data(), static_cast<unsigned long>(body.size()), mode) == 0) {
      // Cuts off the unused rest of the buffer; otherwise the seed would end in zero bytes that
      // are not part of the packed stream.
      packed.resize(length);
      seeds.push_back({"mode" + std::to_string(mode), packed});
    }
  }
  return seeds;
}

std::vector<Seed> ArmouredTexts() {
  // The armour works on groups of three bytes. A 12-byte header and "tom" divide evenly, while the
  // two letters added for the second seed make 17 bytes, five groups and two bytes left over.
  const std::string message = Message(1001, "tom");  // 15 bytes: five whole groups
  const std::string odd = message + "ab";             // a last group of two bytes
  return {{"whole-groups", ArmourEncode(message.data(), message.size())},
          {"short-tail", ArmourEncode(odd.data(), odd.size())}};
}

std::vector<Seed> ChatMessages() {
  // The record starts out zeroed, so copying the name without its terminator still leaves a zero
  // after it.
  GoodWire wire{};
  wire.id = 4711;
  std::memcpy(wire.name, kSword, std::strlen(kSword));
  wire.quality = 40;
  // The item is encoded once into the text form that a chat line carries, and then set into the
  // link seed between ordinary words and a second link.
  const std::string item = EncodeChatItemData(reinterpret_cast<const BYTE*>(&wire));
  // Each message: a control byte (kind, colour and options) and the text.
  return {{"codes", Joined({"\x05" "a#Rred#n #301x#12015 a#rb #ua#ub#bc#nd",
                            "\x87" "#Y#Dx ##",  // extended codes allowed
                            "\x2A" "#pName#uLook#n#t rest"})},
          {"links", Joined({"\x01look " + item + "#i[" + kSword + "]#t here",
                            "\x63" "#j\x03" "123[sale]#t!",
                            "\x0F" + std::string(kHello) + " #G" + kChinese + "#W end"})},
          {"speaker", Joined({"\x07tom: hi", "\x4Dgm: " + std::string(300, 'w'), "\x10#I\x05!!!!![x]#t!"})}};
}

// The seeds try tags inside tags, several tags in a row, a missing closing part and a lone "<" at
// the very end. Joined puts more than one text into a seed, so the reader must also start afresh
// after each zero byte.
std::vector<Seed> TagTexts() {
  return {{"styles", Joined({"X<C12 red>Y<U1 under>", "<C12 a<U1 b>c>d<K1 a b>", "<B300 x>ab<"})},
          {"images", Joined({"a<I301>b<I305 text>", std::string(kHello) + "<C9 " + kChinese + ">" + std::string(60, 'm')})}};
}

// The first seed begins with "<", which is 0x3C and even, so it also serves as a first byte with
// bit 0 clear. The answer text uses &#10; for its line breaks, which makes the reader resolve
// character references inside an element.
std::vector<Seed> XmlTexts() {
  // Byte 0, bit 0 tells the target whether the help service is available ('\t' is odd).
  return {{"styles", "<T>a<Style Color=\"249\" ULine=\"On\">b<Style Blink=\"1\" Font=\"2\">c</Style></Style>"
                     "<Image Id=\"305\"/><Other>x</Other>d</T>"},
          {"answer", "\t<Answer><MasterAns><AnsId>3</AnsId><AnsDes>line1&#10;line2&#10;</AnsDes>"
                     "<UserLogIdx>77</UserLogIdx></MasterAns>"
                     "<OtherAns><QuesId>1</QuesId><Question>q1</Question><AnsId>4</AnsId></OtherAns>"
                     "<HotQuestion><Index>1</Index><Question>hot</Question></HotQuestion></Answer>"}};
}

std::vector<Seed> PackedTables() {
  // Gathers forms that a lenient table reader has to cope with: a negative number, a number with
  // an exponent, an element and an attribute in other letter case, text between elements, a
  // comment and an element without attributes.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
      "<root Name=\"top\" Level=\"3\" Color=\"FF00FF\" Ratio=\"0.5\">\n"
      "  <node Name=\"" + std::string(kSword) + "\" Level=\"-2\">text<node Color=\"12345678\" Ratio=\"1e3\"/></node>\n"
      "  <!-- comment --><NODE level=\"7\"/><other/>\n"
      "</root>\n";
  // The packed seed holds the same table as the plain one, so the two should lead a reader to the
  // same result. If packing fails, the seed is empty.
  const auto packed = CompMsg(xml.data(), xml.size());
  return {{"xml", xml}, {"packed", packed ? AsString(*packed) : std::string()}};
}

// Garden replies: the selector is the reply code less 501.
std::vector<Seed> GardenReplies() {
  // The pieces of the replies are built first and put together in the entry list below, since some
  // of them go inside items and others form a body on their own.
  const auto info = std::string(76, '\x02');
  // Five bytes and twelve zeros make 17, the record length that is passed to RecordListItem in the
  // next statement; the two have to be changed together.
  const auto land = std::string("\x01\x00\x03\x01\x00", 5) + std::string(12, '\0');
  const std::string visit = testserver::TlvItem(11, "Bob") + testserver::TlvItem(7, info) +
                            testserver::RecordListItem(5, 17, {land}) + testserver::TlvItem(24, std::string("\x01\0\x03\0", 4));
  // The plant ranks are deflated inside their item, and the whole list is deflated once more where
  // the entry is made. A reader thus has to unpack twice, first the body and then that one item.
  const std::string ranks = testserver::TlvItem(17, std::string(75, 's')) +
                            testserver::TlvItem(23, testserver::Deflated(std::string(84, 'p')));
  // Four leading bytes and then four records of eight, 36 bytes in all. The last two bytes of each
  // record, 0xFD and 0xFF, read as -3 when taken as a signed 16-bit number.
  std::string weather("\x00\xF1\x53\x65", 4);
  for (int k = 0; k < 4; ++k) weather += std::string("\x01\0\x05\0\x02\0\xFD\xFF", 8);
  // Both records are given only their first bytes, four and two, although the record length is 44,
  // a number that the header of the entry below repeats.
  const std::string cells = testserver::Records(44, {std::string("\x05\0\x02\0", 4), std::string("\xFF\xFF", 2)});
  // Friends (17-byte records: a name filling its 16 bytes, then flags), the last one set.
  const std::string friends = std::string("0123456789abcdef\x01", 17) + std::string("fedcba9876543210\x03", 17);
  // The three codes for friends share one body, so the same records reach the reader by three
  // ways.
  struct Entry {
    const char* name;
    WORD code;
    WORD p8;
    WORD p10;
    std::string body;
  };
  // The two header words do not have one fixed meaning: the cells pass the record length 44 and
  // then the count 2, while the friends pass the count 2 and then the length 17. A new entry has
  // to follow the order that its own reply code uses.
  const Entry entries[] = {
      {"visit", 501, 0, 0, visit},
      {"seed-store", 505, 2, 4, std::string("\x03\0\x01\0\x04\0\x02\0", 8)},
      {"ranks", 516, 0, 0, testserver::Deflated(ranks)},
      {"weather", 521, 0, 0, weather},
      {"cells", 534, 44, 2, cells + "\x01hive"},
      {"tasks", 528, 0, 0, testserver::TlvItem(25, std::string("\x01\0\x05\0\0\0water", 11))},
      {"friends-512", 512, 2, 17, friends},
      {"friends-523", 523, 2, 17, friends},
      {"friends-524", 524, 2, 17, friends},
  };
  std::vector<Seed> seeds;
  for (const Entry& e : entries) {
    // The reply code sits in the header as the first word, and the selector repeats it less 501,
    // so code 534 gets selector 33. Codes below 501 have no selector.
    const MsgHeader header{0, 884, e.code, e.p8, e.p10};
    seeds.push_back({e.name, std::string(1, static_cast<char>(e.code - 501)) + testserver::MessageBytes(header, e.body)});
  }
  return seeds;
}

// Restaurant replies: the selector is the sub-type's position in the target's list (1, 2, 3,
// 4, 5, 6, 7, 8, 9, 10, 11, 13, 18, 19, 31, 32, 33, 34, 35, 50, ... 57 at 26, 60 at 29, 1000 at 31).
std::vector<Seed> RestaurantReplies() {
  // One employee record serves both the restaurant's own data and the list of candidates, where a
  // byte 1 is put before it. Its id, 9, appears again in the menu and in the employee slots, so
  // those refer to somebody who exists in the data.
  std::string employee(309, '\0');
  employee[0] = 9;
  employee[94] = 1;  // a chef
  // A table record of 16 bytes with its numbers low byte first; 0xE9 0x03, for example, is 1001,
  // the number with which the menu record below begins.
  const std::string table("\x01\x01\x00\x02\x58\x02\x00\x00\x96\x00\xE9\x03\xEA\x03\x01\x00", 16);
  const std::string whole = testserver::TlvItem(1, std::string(259, '\x01')) + testserver::TlvItem(2, employee) +
                            testserver::TlvItem(3, table);
  // One menu record is 12 bytes long. The menu entry sends two of them and puts 12 in its header,
  // so the record length and that word belong together.
  const std::string menu = std::string("\xE9\x03\x64\x00\x09\0\0\0\x01\x01\x00\x01", 12);
  const std::string stock = std::string("\x65\x00\x05\0\0\0\x01\x00\x03\0\0\0", 12);
  // A cell is its two-byte number followed by an item record of 156 bytes. The second cell in the
  // list below has the number only, which is the case of a cell without an item.
  std::string cell("\x05\x00", 2);
  cell += std::string(156, '\x02');
  const std::string cells = testserver::TlvItem(0, cell) + testserver::TlvItem(0, std::string("\x06\x00", 2));
  const std::string slots = testserver::TlvItem(0, std::string("\x09\0\0\0", 4)) +
                            testserver::TlvItem(1, std::string("\x03\0\0\0", 4)) +
                            testserver::TlvItem(2, std::string(156, '\x03'));
  // Two ranking entries of equal size, one filled with letters and so without any terminator, the
  // other all zero and so with empty texts.
  const std::string ranks = testserver::TlvItem(0, std::string(142, 'r')) + testserver::TlvItem(3, std::string(142, '\0'));
  struct Entry {
    const char* name;
    BYTE selector;
    WORD sub;
    WORD p8;
    WORD p10;
    std::string body;
  };
  // The selector is not the sub-type but its position in the list given above, so 34 has selector
  // 17 and 57 has 26. The sub-type 57 comes twice, with a header word of 2 for deflated wardrobe
  // cells and of 1 for plain employee slots, since one reader takes both.
  const Entry entries[] = {
      {"enter", 0, 1, 0, 0, "Alice"},
      {"own-data", 2, 3, 0, 0, whole},
      {"menu", 3, 4, 0, 12, menu + menu},
      {"stock", 4, 5, 0, 0, stock},
      {"candidates", 7, 8, 0, 0, std::string("\x3C\0\0\0", 4) + testserver::TlvItem(2, "\x01" + employee)},
      {"records", 10, 11, 0, 0, std::string("one\0two", 7)},
      {"ranks", 17, 34, 0, 0, testserver::Deflated(ranks)},
      {"wardrobe", 26, 57, 2, 0, testserver::Deflated(cells)},
      {"employee-slots", 26, 57, 1, 0, slots},
      {"offers", 29, 60, 0, 3, testserver::TlvItem(1, "\x01" + std::string(156, '\x04'))},
      {"champions", 31, 1000, 56, 0, std::string(56, 'c')},
  };
  std::vector<Seed> seeds;
  for (const Entry& e : entries) {
    // The sub-type takes the first header word and the message id stays 886 for all of them, so
    // only the sub-type tells the replies apart.
    const MsgHeader header{0, 886, e.sub, e.p8, e.p10};
    seeds.push_back({e.name, std::string(1, static_cast<char>(e.selector)) + testserver::MessageBytes(header, e.body)});
  }
  return seeds;
}

// The security card's challenges (selector 0) and reports (selector 1).
std::vector<Seed> CardInputs() {
  // The second byte of a challenge differs between the two, 2 and 1, along with the cells asked
  // for. The report holds three numbers of two bytes each after its selector, 40, 12 and 88, with
  // zero high bytes that make the explicit length necessary.
  return {{"challenge", std::string("\x00\x02", 2) + "B3|H15|A1"},
          {"small-card", std::string("\x00\x01", 2) + "A1|E8|C4|D2"},
          {"report", std::string("\x01\x28\x00\x0c\x00\x58\x00", 7)}};
}

// Encodes through the log-in's own function, so the seeds are ids as the client would store them.
// A refused id gives an empty seed and no exception, thanks to value_or.
std::vector<Seed> RememberedIds() {
  return {{"player1", EncodeRememberedId("player1").value_or("")},
          {"longest", EncodeRememberedId(std::string(21, 'z')).value_or("")}};
}

// The reader looks for codes in square brackets inside any text. The seeds give it one code, two
// codes with markup between them, and a bracket that is opened and never closed.
std::vector<Seed> AuthenPages() {
  return {{"success", "<html><body>result [0]</body></html>"},
          {"relogin", "<p>[1] then [3000]</p>"},
          {"open-only", "waiting [12"}};
}

// Chat lines: a type byte, a byte of width and flags, then the text.
std::vector<Seed> ChatLines() {
  // The name and its colon are split off because the chat lines with a Chinese speaker all begin
  // with them; what differs between these is the type byte, the width and the text after the
  // colon.
  const std::string speaker = std::string(kHello) + ": ";
  // Type bytes of 0 need the explicit length of 2, while the others can be plain literals. The
  // private line has 300 letters without a space, so wrapping has to break inside a word.
  return {{"talk", std::string("\x00\x04", 2) + speaker + kChinese + "\r\n" + kSword},
          {"private", "\x03\x01" + speaker + std::string(300, 'x')},
          {"horn", "\x0F\x02" + speaker + "#r" + kSword + "#r"},
          {"head-only", std::string("\x00\x00", 2) + "abc: \xF9wave"}};
}

// Typed chat lines: a channel byte, a byte of the player's flags, then the line.
std::vector<Seed> TypedChatLines() {
  // The "breaks" line has six #r codes, one of them behind a second # sign, which tests whether a
  // doubled sign is told apart from a line break. Its text is a separate string so that the first
  // digit is not taken into the \x80 escape.
  return {{"world", std::string("\x02\x00", 2) + kHello},
          {"private-messenger", "\x03\x03" + std::string(kChinese)},
          {"breaks", "\x0C\x80" + std::string("1#r2#r3##r4#r5#r6#r7")},
          {"advert", "\x0C\x78&" + std::string(kSword)},
          {"command", std::string("\x0C\x00", 2) + "@fps"}};
}

// Emote lines: a byte choosing the output size, then the line.
std::vector<Seed> EmoteLines() {
  // The seeds use both ways of writing an emote, with ^ and with a backslash, and each has a
  // different size byte in front. In the incoming line the emote stands behind a speaker's name
  // and not at the start.
  return {{"typed", "\x20^smile you"},
          {"incoming", "\x3F" + std::string(kHello) + ": \\smile " + kChinese},
          {"check", "\x10\\smile"}};
}

// Block timer bodies: {u16 block number, u32 seconds} records.
std::vector<Seed> BlockTimerBodies() {
  // Two records of six bytes, low byte first. Block 1 gets 100 seconds and block 2 gets
  // 0x00015180, which is 86400 seconds or one day, a value that needs more than 16 bits.
  const BYTE two[12] = {1, 0, 100, 0, 0, 0, 2, 0, 0x80, 0x51, 1, 0};
  return {{"two", std::string(reinterpret_cast<const char*>(two), sizeof(two))}};
}

// A help table as its loader reads it, plain and packed.
std::vector<Seed> HelpTable(const std::string& xml) {
  // Shared by the tables that a loader accepts in both forms. The names "xml" and "packed" are
  // also the endings of the seed names that TipRuleInputs makes from this list.
  const auto packed = CompMsg(xml.data(), xml.size());
  return {{"xml", xml}, {"packed", packed ? AsString(*packed) : std::string()}};
}

// Skill book bodies: two whole records (magic 1, magic 37 on key 2), and one record with a
// part of a second.
std::vector<Seed> SkillBooks() {
  // A record is 40 bytes, so the second begins at offset 40 and each of its fields lies 40 further
  // on than in the first: the magic number at 0 and 40, the key at 3 and 43. The first skill is
  // left without a key.
  std::string two(80, '\0');
  two[0] = 1;
  two[2] = 1;
  two[30] = 1;
  two[40] = 37;
  two[42] = 1;
  two[43] = 2;
  two[70] = 1;
  // 57 bytes hold the first record and 17 bytes of the second, so a reader that counts whole
  // records should find one.
  return {{"two-skills", two}, {"partial", two.substr(0, 57)}};
}

// The tip rules after the item record whose tip the target dumps.
std::vector<Seed> TipRuleInputs() {
  // The fields are chosen with the tip rules in mind: a current durability below the maximum and
  // an attack range from 4 to 9, so a rule that shows such values has something to show.
  GoodWire wire{};
  wire.id = 1;
  wire.StdMode = 5;
  // The two bytes are read as 2 * 256 + 1, which is 513; filling them the other way round would
  // give 258 and might match other rules.
  wire.Shape[1] = 1;  // Shape 513, high byte first
  wire.Shape[0] = 2;
  wire.Dura = 2450;
  wire.DuraMax = 3000;
  wire.DC1 = 4;
  wire.DC2 = 9;
  const std::string record(reinterpret_cast<const char*>(&wire), sizeof(wire));
  std::vector<Seed> seeds;
  // Both forms of the rule table get the same record in front, since the target reads the record
  // first and takes all that follows as the table.
  for (Seed& table : HelpTable(datakit::TipRuleTable())) seeds.push_back({"record-" + table.name, record + table.bytes});
  return seeds;
}

// Per-character hands-free settings as the settings manager writes them.
std::vector<Seed> HandsFreeConfigs() {
  // Lets the manager write its own configuration, so the seed keeps to the format even when that
  // changes. The item table has to be loaded before the settings are filled from it, and the
  // setters run last so that their values are the ones written.
  CXmlAutoPickMgr manager;
  manager.LoadXmlText("<r><ItemType Name=\"a\"><Item Name=\"b\" Pick=\"0\"/><Item Name=\"c\" SemiDrug=\"-3\"/></ItemType></r>");
  manager.FillSettings();
  // The table says 0 for this item, so switching it on makes the written setting differ from the
  // default; the next line does the same for an item whose table value is -3.
  manager.SetItemPickOn("b", true);
  manager.SetUseSemiOn("c", 1);
  manager.SetAutoDrinkValue(0, 640);
  return {{"written", manager.BuildConfig()}};
}

// A crafting configuration with one active recipe, as the recipe manager writes it.
std::vector<Seed> AutoComposeConfigs() {
  // As with the hands-free settings, the manager itself writes the seed. The table has two recipes
  // of one skill under two item types, and only one of them is made active.
  CACMethodMgr manager;
  manager.LoadXmlText(
      "<r><equation SkillName=\"烹饪\" ItemType=\"t\"><target iNum=\"1\">x</target><source iNum=\"2\">y</source>"
      "</equation><equation SkillName=\"烹饪\" ItemType=\"u\"><source>z</source></equation></r>");
  // front() needs at least one recipe under the type "t", so the table must be loaded before this
  // line and must go on holding that type.
  manager.GetBook(0)["t"].front().ChangeActive();
  manager.SetConfig({{"x", {"y", 10}}});
  return {{"written", manager.BuildConfig()}};
}

// An 8-byte list of one entry followed by a 4-byte list of two, and an empty list.
std::vector<Seed> HouseElementLists() {
  // The lengths are given in full because the counts at the start of each list contain zero bytes.
  // The empty seed is a single list head with both of its numbers 0.
  return {{"two-lists", std::string("\x01\x00\x01\x00" "12345678" "\x02\x00\x02\x00" "abcdefgh", 20)},
          {"empty", std::string("\x00\x00\x00\x00", 4)}};
}

// ---- House ----
// A literal with its zero bytes, without the closing one.
template <std::size_t N>
std::string Lit(const char (&text)[N]) {
  // The array size N counts the closing zero, so Lit("\x02\0") gives exactly two bytes. Taking the
  // length from the type spares the callers from counting it by hand, as the other builders do.
  return std::string(text, N - 1);
}

// A small element file: a table, a lamp that stands on it, a chair of two facings and a
// composite shelf, then a chunk of another tag.
std::vector<Seed> HouseElementFiles() {
  using namespace datakit::house;
  // Copies the wanted pieces from the kit's own list. They are chosen by a range of ids, so a
  // piece whose id is placed between the table and the right-hand chair will join this seed
  // without any change here.
  std::vector<datakit::KitHouseElement> elements;
  for (const datakit::KitHouseElement& element : datakit::KitHouseElements())
    if (element.id >= kTable && element.id <= kChairRight) elements.push_back(element);
  // The leading number, 12, counts the whole chunk: its own four bytes, the four-letter tag and
  // four bytes of data. A reader that does not know the tag can use it to step over the chunk.
  const std::string other = Lit("\x0C\0\0\0" "Xtra" "abcd");
  return {{"furniture", datakit::HouseElementFile({datakit::HouseElementChunk(elements), other})},
          {"empty", datakit::HouseElementFile({})}};
}

// House message bodies by reader (first byte): property items, popularity items, a target list,
// fireplace fields, a search page, card pairs with spare bytes, window effects, a doodad record
// and a durability patch.
std::vector<Seed> HouseOperBodies() {
  using testserver::TlvItem;
  // A doodad record of 68 equal bytes, none of them zero, so text fields within it have no
  // terminator.
  const std::string record(68, '\x01');
  // The first bytes run from 0 to 9, one for each reader. The cards body has one complete pair,
  // 5001 and 2, and then two bytes that do not make another; the effects body likewise has two
  // four-byte numbers and one byte over. Literals are split wherever a digit follows \0, which
  // would otherwise become an octal escape.
  return {{"property", std::string(1, '\0') + TlvItem(0, Lit("\x07\0\0\0")) + TlvItem(2, "Ann") +
                           TlvItem(14, std::string(1, '\1')) + TlvItem(29, Lit("\x01\0\x02\0"))},
          {"popularity", std::string(1, '\1') + TlvItem(0, "Ann") + TlvItem(1, Lit("\x02\0"))},
          {"targets", Lit("\x02" "a\0b\0" "1\0" "2")},
          {"transport", Lit("\x03" "1\0" "2\0" "c")},
          {"fireplace", Lit("\x04" "11\0" "22\0" "n\0" "4")},
          {"search", Lit("\x05" "h\0o\0" "1\0" "d")},
          {"cards", Lit("\x06\x89\x13\x02\0\x8A\x13")},
          {"effects", Lit("\x07\x01\0\0\0\x02\0\0\0\x03")},
          {"doodad", "\x08" + record},
          {"patch", Lit("\x09\x02\0\x2A\0\0\0")}};
}

// The first byte tells the reader which of the two tables follows. The last seed gives 2147483647,
// the largest 32-bit signed number, for two indexes, so that any arithmetic on them is tried at
// its upper limit.
std::vector<Seed> HouseCatalogueTables() {
  return {{"furniture", std::string(1, '\0') + datakit::FurnitureXml()},
          {"content", "\x01" + datakit::FurnitureContentXml()},
          {"top-numbers", std::string(1, '\0') +
                              "<f><series SeriesId=\"1\"><furniture><grade ItemTex=\"2147483647\" "
                              "GradeButtonIndex=\"2147483647\"/></furniture></series></f>"}};
}

// ---- Mini-games ----
std::string GameWire(DWORD id, WORD templateIndex) {
  // A mini-game prize needs an id, a look and a template index; the look is always 30 and
  // everything else stays zero. Compare GoodBytes, which sets the kind instead of the index.
  GoodWire wire{};
  wire.id = id;
  wire.Looks = 30;
  wire.Index = templateIndex;
  return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
}

// An entry is a byte for the payload's length, a byte for the tag, a zero byte and the payload.
// With one byte for the length, a payload may have at most 255 bytes; a longer one would be
// announced with too small a number.
std::string GameEntry(int tag, const std::string& payload) {
  return std::string{static_cast<char>(payload.size()), static_cast<char>(tag), '\0'} + payload;
}

// The mini-games tell their messages apart by the first header word, so only that one is a
// parameter. The verdict, which needs the value field as well, calls MessageBytes itself.
std::string GameMessage(WORD id, WORD subCode, const std::string& body) {
  return testserver::MessageBytes(MsgHeader{0, id, subCode, 0, 0}, body);
}

// The first byte picks the reader: 0 the treasure grid, 1 the hundred grid, 2 the verdict.
std::vector<Seed> GridReplySeeds() {
  std::string board;
  std::string cell("\x05\0", 2);
  // The board's item is a cell number in two bytes, a name padded to 16 bytes and then the item
  // record, all as the payload of one tagged record.
  std::string item = cell + std::string("Hero") + std::string(12, '\0') + GameWire(4, 0);
  TlvAppend(board, 1, item.data(), item.size());
  // Here the cell number 42 stands before the tagged record and not inside it, unlike on the
  // board.
  std::string dig("\x2a\0", 2);
  const std::string won = GameWire(5, 0);
  TlvAppend(dig, 1, won.data(), won.size());
  // The two treasure grid replies use sub-codes 0 and 1. The first holds two prizes, one of them
  // with the template index 50001, and the second holds a single ordinary one.
  return {{"grid-bomb", std::string(1, '\0') + GameMessage(1799, 0, GameEntry(1, GameWire(9, 50001)) +
                                                                        GameEntry(1, GameWire(8, 0)))},
          {"grid-prize", std::string(1, '\0') + GameMessage(1799, 1, GameEntry(1, GameWire(7, 0)))},
          {"hundred-board", std::string(1, '\1') + GameMessage(256, 2, board)},
          {"hundred-dig", std::string(1, '\1') + GameMessage(256, 1, dig)},
          {"verdict", std::string(1, '\2') + testserver::MessageBytes(MsgHeader{1, 873, 0, 0, 0}, "")}};
}

// The first byte picks the reader: even the box stream, odd yesterday's ranking.
std::vector<Seed> TreasureBoxSeeds() {
  // Two numbers of four bytes each, 1 and 50. The same pair ends the box stream and forms the
  // whole of the wheel seed, under different tags.
  std::string pair(8, '\0');
  pair[0] = 1;
  pair[4] = 50;
  std::string record(40, '\0');
  // Replacing four characters by four keeps the record at 40 bytes, so the offsets 36 and 38 set
  // below still fall inside it.
  record.replace(0, 4, "Hero");
  record[36] = 10;
  record[38] = 1;
  // The box stream runs through several tags in order, one of them with no payload. The ranking
  // repeats the same record, so two places go to one name.
  return {{"board", std::string(1, '\0') + GameEntry(25, GameWire(1, 0)) + GameEntry(26, "") +
                        GameEntry(27, GameWire(2, 0)) + GameEntry(30, pair)},
          {"wheel", std::string(1, '\0') + GameEntry(50, pair)},
          {"ranking", std::string(1, '\1') + GameEntry(29, record) + GameEntry(29, record)}};
}

std::vector<Seed> QuizSeeds() {
  // The name is written over the zeros at the start and leaves the rest of its field empty; the
  // number follows at offset 16.
  std::string top(40, '\0');
  top.replace(0, 3, "Ann");
  top[16] = 9;
  // The sub-codes 1 to 4 each get a seed. The question and its four answers are parted by zero
  // bytes and need the explicit length of 9, and the result has no body.
  return {{"question", GameMessage(401, 1, std::string("q\0a\0b\0c\0d", 9))},
          {"top-list", GameMessage(401, 2, top)},
          {"result", GameMessage(401, 3, "")},
          {"items", GameMessage(401, 4, std::string("\x01\0\0\0\0\0\0\0\0\0", 10))}};
}
// ---- end of mini-games ----

// ---- Arenas ----
// Field streams: the first byte picks the section; a squad list, a single list, a score.
std::vector<Seed> ArenaFieldStreams() {
  using namespace testserver;
  // The first two seeds are a single section without an end mark. The score has three, each closed
  // by SectionEnd, so the reader has to carry on from a squad through a player to the second
  // squad.
  return {{"squads", std::string(1, '\0') + SquadEntry("Red", 3, 40, 1) + SquadEntry("Blue", 2, 30, 2)},
          {"singles", std::string(1, '\1') + ArenaEntry("Ann", 30, 1, 0) + Field(3, "line") + NumberField(24, 9, 4)},
          {"score", std::string(1, '\0') + SquadEntry("Red", 1, 20, 1) + SectionEnd() + ArenaEntry("r", 20, 1, 1) +
                        NumberField(17, 5, 4) + SectionEnd() + SquadEntry("Blue", 1, 20, 1) + SectionEnd()}};
}

// Board messages: the first byte picks the sub-code from 128.
std::vector<Seed> PkBoardMessages() {
  using testserver::TlvItem;
  // Four bytes of number and a name with its zero, eight bytes in all; the literal is split only
  // to keep the two parts apart.
  const std::string level("\x01\0\0\0" "one\0", 8);
  const std::string player("p1\0\x01\x50\x02\0\x05\x0a\0\x03\x01", 12);
  // The first byte is added to 128, so these seeds reach the sub-codes 130, 128 and 132. The group
  // seed follows the order of a full answer, with the numbers first, then a player and a closing
  // text.
  return {{"levels", std::string(1, '\x02') + TlvItem(0, "sub") + TlvItem(2, level)},
          {"group", std::string(1, '\0') + TlvItem(0, "g") + TlvItem(1, std::string("\x01\0\0\0", 4)) +
                        TlvItem(2, std::string("\x01\0\0\0", 4)) + TlvItem(3, player) + TlvItem(6, "h")},
          {"watch", std::string(1, '\x04') + "g"}};
}

// Writes one seed, replacing any file of that name. The folder must exist already, since opening a
// file does not create it.
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode matters on Windows, where text mode would write each 0x0A in a seed as two bytes
  // and shift all that follows.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // If the file could not be opened, the write above does nothing and the stream stays in its
  // failed state, so this one test covers opening as well as writing.
  return static_cast<bool>(out);
}

// ---- Pets and the wardrobe ----
// The wardrobe manager's chunks {op, u16 length, bytes}: a menu, items under it, an id patch.
std::string WardrobeChunk(char op, const std::string& bytes) {
  // The length has 16 bits, so a chunk may carry up to 65535 bytes. It counts the bytes alone and
  // not the operation or itself.
  const WORD length = static_cast<WORD>(bytes.size());
  return std::string(1, op) + std::string(reinterpret_cast<const char*>(&length), sizeof length) + bytes;
}

// The four bytes of a number in host byte order, zeros included, for use as an item's payload or
// inside a longer body.
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }

// An item record with an id and a kind, used by the wardrobe, pet, trade, shop and mall seeds.
// Since everything else but StdMode is zero, records in one seed differ only where the caller
// wants them to.
std::string GoodBytes(DWORD id, DWORD kind) {
  GoodWire wire{};
  wire.id = id;
  wire.kind = kind;
  wire.StdMode = 28;
  return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
}

std::vector<Seed> WardrobeSeeds() {
  using testserver::TlvItem;
  // The numbers under tags 10 and 11 are the main and the sub menu, each followed by its caption
  // under tag 12. The caption therefore belongs to whichever number came last.
  const std::string menu = TlvItem(10, Dword(1)) + TlvItem(12, "M") + TlvItem(11, Dword(2)) + TlvItem(12, "S");
  // Tags 10 and 11 set the place for the goods that come after them. The first good goes under
  // menu 1, sub menu 2, which the menu chunk defines; the second goes under sub menu 9, which it
  // does not.
  const std::string items = TlvItem(10, Dword(1)) + TlvItem(11, Dword(2)) + TlvItem(13, std::string("\x05\0", 2)) +
                            TlvItem(1, GoodBytes(7, 0)) + TlvItem(11, Dword(9)) + TlvItem(1, GoodBytes(8, 1));
  // Names the item with id 7 and then gives a run of four bytes at offset 4, where an item record
  // keeps its id, with the new value 70.
  const std::string patch = Dword(7) + std::string("\x04\0\x04\0", 4) + Dword(70);
  // The order of the chunks matters: the items need the menu, and the patch needs an item with id
  // 7 to be there already.
  return {{"menu-items-patch", WardrobeChunk(0, menu) + WardrobeChunk(1, items) + WardrobeChunk(2, patch)}};
}

std::vector<Seed> PetBodySeeds() {
  // The owner's name is padded to a field of 32 bytes, which follows directly on the pet's item
  // record in the second seed.
  const std::string detail = std::string("Owner", 5) + std::string(27, '\0');
  return {{"trade-goods", std::string(1, '\0') + GoodBytes(5, 0) + GoodBytes(6, 0)},
          {"other-pet", std::string(1, '\x01') + GoodBytes(9, 1) + detail}};
}

// ---- Trade, shops and exchange lists (selector byte, then the message or the input) ----

std::string Picked(char selector, WORD id, const std::string& body, std::int32_t value = 0, WORD p1 = 0, WORD p2 = 0,
                   WORD p3 = 0) {
  // Returns the bytes without a name, so the callers can list name and content side by side. The
  // header words default to 0 and come after the body, which keeps the common calls short; note
  // that the value comes before the three words.
  return std::string(1, selector) + testserver::MessageBytes(MsgHeader{value, id, p1, p2, p3}, body);
}

// Most of the trade bodies are item records. One is cut to 155 bytes, a single byte less than a
// 156-byte record, to try the length test right at its edge, and one name is longer than a name
// field would hold.
std::vector<Seed> TradeBodySeeds() {
  // Selectors pick 673, 674, 675, 676, 677, 681, 682, 683, 684, 686, 687, 912 in that order.
  return {{"partner-name", Picked(0, 673, "a partner name that runs past its field")},
          {"partner-good", Picked(6, 682, GoodBytes(5, 0))},
          {"partner-good-short", Picked(6, 682, GoodBytes(5, 0).substr(0, 155))},
          {"partner-takes-back", Picked(7, 683, GoodBytes(5, 0))},
          {"own-money", Picked(8, 684, "", 300, 700, 0, 2)},
          {"partner-confirms", Picked(11, 912, "", 1, 0, 0, 2)},
          {"failure", Picked(5, 681, "")}};
}

std::vector<Seed> ShopMessageSeeds() {
  // Selectors pick 437, 693, 949, 1205, 1461.
  std::string shop(214, '\0');
  // After the shop's own 214 bytes come three goods, each with a byte 1 before its record, so the
  // reader steps through them in a fixed stride.
  for (DWORD id = 1; id <= 3; ++id) shop += '\x01' + GoodBytes(id, 0);
  // A bill line is a date of ten characters, a name padded to 16 bytes and ten bytes of numbers,
  // 36 in all. The date has no terminator, so it must be taken by its width.
  std::string bill = "2024-03-05";
  bill += std::string("goods\0\0\0\0\0\0\0\0\0\0\0", 16) + std::string("\x02\0\x10\x27\0\0\0\0\0\0", 10);
  // Message 949 comes twice and is told apart by its last header word, 0x0102 for the funds and
  // 0x0106 for the new name. The shop list has two records of 162 bytes and five bytes more, and
  // the short browse reply ends well inside the shop's head.
  return {{"creation-terms", Picked(0, 437, std::string(24, '\x01'))},
          {"owner-shop", Picked(1, 693, shop, 0, 2)},
          {"browse-short", Picked(1, 693, std::string(80, 'b'), 0, 1)},
          {"funds", Picked(2, 949, std::string("\x10\0\0\0\x20\0\0\0", 8), 0, 0, 0, 0x0102)},
          {"rename", Picked(2, 949, "new shop name that is too long", 0, 0, 0, 0x0106)},
          {"sale-log", Picked(3, 1205, bill)},
          {"shop-list", Picked(4, 1461, std::string(162 * 2 + 5, 's'), 0, 3, 0x0201, 1)}};
}

std::vector<Seed> ExchangeListSeeds() {
  // The first text, 4, is the number of fields in an offer, so the rest makes two offers: 7, 10,
  // 500, 0 and 8, 5, 300, 0. A second seed gives 0 there, which a reader must not use as a step or
  // divisor.
  const std::string offers("4\0" "7\0" "10\0" "500\0" "0\0" "8\0" "5\0" "300\0" "0", 22);
  std::string market;
  // A market row is an item record with exactly 16 characters of text behind it, which leaves no
  // room for a terminator.
  for (DWORD id = 1; id <= 2; ++id) market += GoodBytes(id, 0) + std::string("row text here!!!", 16);
  std::string hits;
  // Each hit takes 28 bytes: a four-byte number, a name padded to 18 bytes, a four-byte number and
  // a two-byte one. The rows are identical, since only their width matters here.
  for (int i = 0; i < 3; ++i) hits += std::string("\x05\0\0\0shop name\0\0\0\0\0\0\0\0\0\x64\0\0\0\x07\0", 28);
  // Both the market page and the search hits end in a few letters too short to form another row,
  // so a reader that counts by whole rows has a remainder to ignore.
  return {{"voucher-offers", std::string(1, '\0') + offers},
          {"voucher-no-fields", std::string(1, '\0') + std::string("0\0" "1", 3)},
          {"market-page", Picked(1, 1090, market + "cut", 0, 2, 1, 3)},
          {"search-hits", std::string(1, '\x02') + hits + "partial"},
          {"prize-list", Picked(3, 1443, std::string("\x15\0\0\0\x17\0\x01", 7), 99)}};
}

// ---- The item mall ----
// A picked message: the picking byte, then the header (value, id left 0, three words) and body.
std::string MallMessage(char pick, WORD p1, WORD p2, WORD p3, const std::string& body) {
  // The header is laid out by hand in 12 bytes: the value at 0 and the id at 4, both left zero,
  // then the three words at 6, 8 and 10. The id can stay empty because the picking byte decides
  // the message.
  std::string header(12, '\0');
  std::memcpy(header.data() + 6, &p1, 2);
  std::memcpy(header.data() + 8, &p2, 2);
  std::memcpy(header.data() + 10, &p3, 2);
  return std::string(1, pick) + header + body;
}

std::string MallTypeGroup(char category, const std::string& names) {
  // The second byte is the count, taken from the number of letters in names: each letter becomes
  // the one-letter name of a type. "ab" thus gives two types and a group of 2 + 2 * 16 = 34 bytes.
  std::string group{category, static_cast<char>(names.size())};
  for (char name : names) group += std::string("\x01\0", 2) + name + std::string(13, '\0');
  return group;
}

std::vector<Seed> MallTypeSeeds() {
  // The second category, 12, is not next to the first, so categories have to be taken from their
  // own byte and not from the order of the groups.
  const std::string types = MallTypeGroup(1, "ab") + MallTypeGroup(12, "c");
  std::string featured;
  // Three featured goods with the badges 3, 1 and 3. Each is an item record and four bytes, the
  // third of which is the badge.
  for (char badge : {'\x03', '\x01', '\x03'}) featured += GoodBytes(9, 0) + std::string{1, 1, badge, 0};
  // The last header word gives the number of featured goods, 3 or 0, and must agree with the loop
  // above. The cut group says three types but its 20 bytes hold only one whole type and two bytes
  // of the next.
  return {{"three-featured", MallMessage(0, 0, 0, 3, types + featured)},
          {"no-featured", MallMessage(0, 0, 0, 0, types)},
          {"count-past-part", MallMessage(1, 0, 0, 0, MallTypeGroup(2, "xyz").substr(0, 20))}};
}

std::vector<Seed> MallMenuSeeds() {
  // Sixteen ranking rows of 20 bytes, a number, a name of 16 letters without a terminator and
  // another number, 320 bytes in all.
  std::string ranks;
  for (int i = 0; i < 16; ++i) ranks += std::string("\x01\0", 2) + std::string(16, 'n') + std::string("\x05\0", 2);
  // The picking byte is 0 for both shelves and the ranking, which the header words then tell
  // apart. The second shelf's last record stops after 80 bytes, so one whole item comes before an
  // incomplete one.
  return {{"shelf", MallMessage(0, 2, 2, 3, GoodBytes(1, 0) + GoodBytes(2, 0))},
          {"ranking", MallMessage(0, 0, 128, 0, ranks)},
          {"second-shelf-cut", MallMessage(0, 2, 3, 0, GoodBytes(3, 0) + GoodBytes(4, 0).substr(0, 80))},
          {"hot-items", MallMessage(1, 1, 0, 0, std::string(11, '\x02') + std::string(7, '\x03'))},
          {"outfits", MallMessage(2, 0, 0, 0, std::string(100, 'o'))}};
}

// ---- Garden rank rows (tab byte, then one entry) ----

std::vector<Seed> GardenRankRows() {
  // The tab decides the length of a row: 73 bytes for wealth, 75 for picking and 84 for plants.
  // Here the rank comes first and the name is written from offset 1.
  std::string wealth(73, '\0');
  wealth[0] = 1;
  wealth.replace(1, 4, "Rich");
  std::string plant(84, 'p');
  plant[0] = 2;
  // The picking row is filled with letters throughout, so its text fields run to their full width
  // with no zero to end them. The cut row has nine bytes, far fewer than the whole rows beside it.
  return {{"wealth", std::string(1, '\0') + wealth},
          {"picking-full-fields", std::string(1, '\1') + std::string(75, 'x')},
          {"plant", std::string(1, '\4') + plant},
          {"cut", std::string(1, '\3') + std::string(9, 'y')}};
}

// ---- Partner replies and the small social lists ----
// A picked message: the picking byte, then the whole message (its id is set by the pick).
std::string PickedWhole(char pick, std::int32_t value, WORD p1, WORD p2, WORD p3, const std::string& body) {
  // Differs from Picked in that the id is left 0, because the target sets it from the picking
  // byte. Only the value, the three words and the body reach the reader as given.
  return std::string(1, pick) + testserver::MessageBytes(MsgHeader{value, 0, p1, p2, p3}, body);
}

std::vector<Seed> PartnerReplySeeds() {
  // One search hit is a name and two one-byte fields. A new tag 0 begins the next hit, so two
  // copies of this text are two players.
  const std::string record = testserver::TlvItem(0, "Ann") + testserver::TlvItem(8, "\x01") + testserver::TlvItem(10, "\x01");
  // A ranking row of 60 bytes with the name at its start; the rest is zero, so its numbers are all
  // 0.
  std::string ranking(60, '\0');
  ranking.replace(0, 3, "Top");
  // The cut search ends in an item that announces nine bytes and has two. In the recruiting and
  // master lists 0x0C ends a field and 0x0D a row, and the recruiting list breaks off after the
  // first field of its second row.
  return {{"dating-search", PickedWhole(0, 1, 0, 0, 0, record + record)},
          {"dating-search-cut", PickedWhole(0, 1, 0, 0, 0, record + std::string("\x01\x00\x09\x00" "ab", 6))},
          {"player-search", PickedWhole(0, 3, 0, 0, 0, record + testserver::TlvItem(12, "\x02"))},
          {"recruiting", PickedWhole(1, 77, 0, 8, 0, "P1\x0c" "x\x0c" "0\x0c\x0d" "P2\x0c")},
          {"master-search", PickedWhole(2, 9, 0, 0, 0, "M1\x0c" "50\x0c\x0d")},
          {"merit-ranking", PickedWhole(3, 0, 100, 0, 0, ranking)}};
}

std::vector<Seed> SocialListSeeds() {
  const DWORD number = 12;
  // A blessing is a number, a name of 16 bytes, another 16 bytes, the text's length and the text,
  // 39 bytes here. The 2 is the length of "hi", so a change to the text means a change to that
  // byte.
  const std::string blessing = std::string(reinterpret_cast<const char*>(&number), 4) + "Ann" + std::string(13, '\0') +
                               std::string(16, '\0') + "\x02" "hi";
  std::string pets;
  // Two pets of 48 bytes, a number and 44 letters. The pet list's header gives the same 48 as the
  // record length.
  for (DWORD id = 1; id <= 2; ++id) pets += std::string(reinterpret_cast<const char*>(&id), 4) + std::string(44, 'p');
  // The pet list travels packed, while the single update below is sent as it is. If packing fails,
  // the list seed has a header and no body.
  const auto packed = CompMsg(pets.data(), pets.size());
  const DWORD candidate = 5;
  const DWORD votes = 1000;
  // A candidate is its number, name and votes under the tags 0, 1 and 2; tag 0 begins a new one.
  const std::string vote = testserver::TlvItem(0, std::string(reinterpret_cast<const char*>(&candidate), 4)) +
                           testserver::TlvItem(1, "A") + testserver::TlvItem(2, std::string(reinterpret_cast<const char*>(&votes), 4));
  // The blessing list has a second entry cut at 30 of its 39 bytes, inside the second 16-byte
  // field. The vote starts with a name before any tag 0, so the reader meets a field that belongs
  // to no candidate yet.
  return {{"blessings", PickedWhole(0, 0, 0, 1, 3, blessing + blessing.substr(0, 30))},
          {"pet-list", PickedWhole(1, 0, 48, 0, 0, packed ? std::string(packed->begin(), packed->end()) : std::string())},
          {"pet-update", PickedWhole(2, 0, 0, 0, 0, pets.substr(0, 44))},
          {"name-card", PickedWhole(3, 0, 0, 0, 0, std::string("\0Ann\0\x02two\0\x0fopen", 15))},
          {"vote", PickedWhole(4, 0, 768, 0, 0, testserver::TlvItem(1, "stray") + vote)},
          {"bottle", std::string(1, '\0') + std::string("Ann\0text", 8)}};
}

}  // namespace

// Pairs each fuzz target with its seeds. The first text of a pair becomes the folder name, so it
// must be the name under which the target looks for its corpus, and seed names must be unique
// within a pair. Entries named "kit", "sample" or "xml" mostly come straight from the kit's
// builders and follow their changes; short inputs are written in place, with explicit lengths
// where they hold zero bytes.
SeedCorpus BuildSeedCorpus() {
  // The builder returns bytes and not text, so the result is converted once here before the table
  // is set up.
  const std::string charInfo = AsString(datakit::BuildCharInfo());
  return {
      {"AuthenResult", AuthenPages()},
      {"AutoComposeConfig", AutoComposeConfigs()},
      {"AutoTipBody", TipBuffers()},
      {"BlockTimers", BlockTimerBodies()},
      {"CharInfo", {{"sample", charInfo}}},
      {"CharName", CharNames()},
      {"ChatLine", ChatLines()},
      {"ChatSend", TypedChatLines()},
      {"CommandLine",
       {{"all-keys", "-ip:10.0.0.1 -port:6000 -user:tom -password:secret -ServerName:S1 -areaname:North "
                     "-imenable:1 -follow:1"},
        {"too-long", "-ip:1234567890.1234567890 -user:" + std::string(40, 'u') + " -port:7000 -areaname"}}},
      {"Dxt1", Dxt1Pictures()},
      {"EmoteLine", EmoteLines()},
      {"EmoteTable", {{"sample", datakit::BuildEmotionXml()}}},
      {"FieldPatch", FieldPatches()},
      {"ItemDescription", ItemDescriptions()},
      {"PigRecord", PigRecords()},
      {"FontCacheText", FontTexts()},
      {"GardenReply", GardenReplies()},
      {"GardenRankRows", GardenRankRows()},
      {"Wardrobe", WardrobeSeeds()},
      {"PetBodies", PetBodySeeds()},
      {"MallTypes", MallTypeSeeds()},
      {"MallMenus", MallMenuSeeds()},
      {"GardenTables", {{"kit", datakit::BuildGardenMgrXml()}}},
      {"GbkText", GbkTexts()},
      {"RestaurantReply", RestaurantReplies()},
      {"RestaurantTables", {{"kit", datakit::BuildRestaurantMgrXml()}}},
      {"HandsFreeConfig", HandsFreeConfigs()},
      {"HitEntries", HitEntryLists()},
      {"HouseElementLists", HouseElementLists()},
      // House.
      {"HouseElements", HouseElementFiles()},
      {"HouseOper", HouseOperBodies()},
      // House magic: the mouse game's records of {kind, length, body}: a start (54), then
      // exchanges (55), one of them with a choice that names no piece and one cut short.
      {"MouseGame",
       {{"game-to-its-end",
         std::string("\x00\x08" "\x1e\0\0\0\x1e\0\0\0" "\x01\x10" "\x1e\0\0\0\x09\0\0\0\x00\0\0\0\x02\0\0\0", 28)},
        {"bad-choices", std::string("\x00\x08" "\x1e\0\0\0\x1e\0\0\0" "\x01\x10" "\x1e\0\0\0\x1e\0\0\0\x03\0\0\0\xff\xff\xff\xff"
                                    "\x01\x05" "\x01\x02\x03\x04\x05", 35)}}},
      {"HouseCatalogue", HouseCatalogueTables()},
      {"ImageDecode", ImageFiles()},
      {"IniFile", IniFiles()},
      {"SonexPositions", SonexCalls()},
      {"JumpPointFile", {{"kit", datakit::JumpPointFile()}}},
      {"MagicDescFile",
       {{"kit", datakit::magic::BuildMagicFile(datakit::magic::DescriptionText())},
        {"deep-and-wide", datakit::magic::BuildMagicFile(
                              "effect 1 1 1 1 0 0 1 1 1 0\nmagic 2 1 a 1 2 3\nstage 1 1 0\nstage 2 1 0\nstage 3 1 0\n"
                              "stage 2 1 0\nstage 1 1 0\nmagic 4 0 b 0 0 0\n")}}},
      {"MapFile", MapInputs()},
      {"NetArmourDecode", ArmouredTexts()},
      {"NetCompressedBody", CompressedBodies()},
      {"NetFrameReader", FrameStreams()},
      {"NetRelayReply", RelayReplies()},
      {"NetTlvSplit", TlvLists()},
      {"NetTransformInstall",
       {{"decode", testserver::InstallMessage(1, "key")},
        {"both", testserver::InstallMessage(2, "a longer key stream")},
        {"off", testserver::InstallMessage(0, "")}}},
      {"PatrolFile",
       {{"kit", datakit::PatrolRouteText()},
        {"crlf-and-comments", "; patrol\r\np1\t16\t101\t5\t5\t0\ta\tb\r\n\np2\t16\t102\t9\t9\t1\ta\tb"}}},
      {"PktFile", PackedTables()},
      {"RememberedId", RememberedIds()},
      {"ItemTemplates", HelpTable(datakit::ItemTemplateTable())},
      {"ItemTipRules", TipRuleInputs()},
      {"ItemList", {{"xml", datakit::ItemListTable()}}},
      {"NpcTalkText", {{"kit", datakit::TalkText()}}},
      {"LastShadowTable", {{"kit", datakit::world::LastShadowText()}}},
      {"GuildCards", HelpTable(datakit::GuildCardTable())},
      {"WindowHelp", HelpTable(datakit::WindowHelpTable())},
      {"MagicWishes", HelpTable(datakit::MagicWishTable())},
      {"MagicTable", HelpTable(datakit::MagicTable())},
      {"PKMagicTable", {{"xml", datakit::PKMagicTable()}, {"costs", datakit::PKSkillConsumeText()}}},
      {"GuildSkillTable", HelpTable(datakit::GuildSkillTable())},
      {"PetSkillTable", HelpTable(datakit::PetSkillTable())},
      {"SkillAbilities", SkillBooks()},
      {"NpcList", {{"xml", datakit::NpcListTable()}}},
      {"AreaConfig", HelpTable(datakit::OnlineAwardTable())},
      {"RecvDataList",
       {{"events-table", std::string("1\x0c") + kChinese + "\x0c" + "20:00\x0d" + "2\x0c\x0cx\x0d"},
        {"unended-last-record", "a\x0c" "b\x0d" "c\x0c" "d"}}},
      {"PageValues",
       {{"board-values", std::string("VorelReturnID\0" "55\0" "VorelReturnTitle\0", 34) + kChinese +
                             std::string("\0VorelSummary\0" "Del\0" "VorelTopicID\0" "a?TopicID=77\0" "balance\0" "120", 55)},
        {"odd-values", std::string("guid\0\0BALANCE\0" "99999\0" "VorelTopicID\0" "TopicID=\0" "x", 43)}}},
      {"TreeText",
       {{"task-lines", std::string("go to <Npc Name=\"") + kHello + "\" Color=\"0xFF00FF00\"/> now\n\n<Location Name=\"x\"/>\n"},
        {"broken-pieces", "<<a>>\n<Monster Name=\"m\">\n>plain<"}}},
      {"TaskTrace",
       {{"npc-then-text", "<Npc Name=\"" + std::string(kHello) + "\" Color=\"ff0000ff\"/><Text Name=\"x\"/>"},
        {"monster-location", "<Monster Name=\"m\"/><Location Name=\"" + std::string(kChinese) + "\" Color=\"0x10\"/>"},
        {"trace-records", testserver::TlvItem(0, "title") + testserver::TlvItem(1, kHello) +
                              testserver::TlvItem(2, "name") + testserver::TlvItem(4, "second") +
                              testserver::TlvItem(3, "third")}}},
      {"ProtocolChat", SocialMessages()},
      {"GuildInfo", GuildInfoMessages()},
      {"GuildMessage", GuildModelMessages()},
      {"ServerLists", ServerListInputs()},
      {"FriendLists", FriendListMessages()},
      {"PlayerSearchResult",
       {{"two-players", testserver::TlvItem(1, "x") + testserver::TlvItem(0, kChinese) + testserver::TlvItem(8, "\x01") +
                            testserver::TlvItem(0, "b") + testserver::TlvItem(12, "\x02")},
        {"cut-item", testserver::TlvItem(0, "a") + std::string("\x01\x00\x09\x00", 4) + "ab"}}},
      // Messenger relay records (setup byte, then the record from its type on), name cards,
      // partner bodies (reader byte, then the body) and team-room lists (list byte, then the body).
      {"MessengerRelay",
       {{"voice-invitation", "\x02" + std::string("\x02\x00\x00\x00" "peer", 8) + std::string(12, '\0')},
        {"answer-to-own-request", "\x08" + std::string("\x06\x00\x01\x00" "peer", 8) + std::string(12, '\0')}}},
      {"NameCard", {{"named", std::string("Ann\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\x00\x02\x00", 20)}}},
      {"PartnerData",
       {{"partners", "\x00" + testserver::TlvItem(0, "Me") + testserver::TlvItem(1, "\x1e") + testserver::TlvItem(0, "Ann") +
                         testserver::TlvItem(5, std::string("Ann\0", 4))},
        {"search", "\x01" + testserver::TlvItem(0, "Bob") + testserver::TlvItem(1, "\x14")},
        {"tree", "\x02" + testserver::TlvItem(0, "Ann") + testserver::TlvItem(1, "\x03")}}},
      {"VolcanoProperty", VolcanoProperties()},
      // Help-service answers: flag byte, result code, reported size, then the answer area.
      {"HelpAnswer",
       {{"three-texts", std::string("\x01\x00\x00\x00\x00\x0e\x00\x00\x00" "a\0<A>b</A>\0" "7", 21)},
        {"one-text-quiet", std::string("\x01\x10\x14\x00\x00\x05\x00\x00\x00" "only\0", 14)},
        {"split-code", std::string("\x00\x15\x10\x00\x00\x00\x10\x00\x00" "x\0y\0z", 14)},
        {"size-beyond", std::string("\x00\x00\x00\x00\x00\xff\xff\xff\x7f" "no end", 15)}}},
      {"EventMessages", EventMessageSeeds()},
      {"ImageCheck", PictureCheckSeeds()},
      {"PopMove",
       {{"two and a part", std::string("\x03\x00\x00\x00North gate\0\0\0\0\0\0", 20) +
                               std::string("\x09\x00\x00\x00" "abcdefghijklmnop", 20) + std::string(7, 'x')}}},
      {"MarkForm",
       {{"three options", std::string("Q\0about\0A\0B\0C", 13)},
        {"no end", std::string("title only")},
        {"empty title", std::string("\0d\0A\0", 6)}}},
      // ---- Recipe answers: compose methods ----
      {"ComposeMethods",
       {{"one method", std::string("A\x0b" "3\x0b" "iron\x0c" "2\x0c" "nail\x0f")},
        {"two methods with costs", std::string("Smith\x0b" "2\x0b" "ore\x0c" "4\x0c" "coal\x0d" "9\x0d" "bar\x0e" "1\x0e"
                                               "plate\x0f" "B\x0b" "1\x0b" "x\x0f")},
        {"unfinished", std::string("A\x0b" "3\x0b" "iron\x0c" "2")}}},
      // ---- end of recipe answers ----
      {"TeamRooms",
       {{"rooms", "\x00" + std::string("1\0Ann\0" "30\0" "3/5\0" "2\0Bob\0" "40", 21)},
        {"members", "\x01" + testserver::TlvItem(0, "Ann") + testserver::TlvItem(1, std::string("\x07\x00", 2)) +
                        testserver::TlvItem(4, std::string("\x7d\x00", 2)) +
                        testserver::TlvItem(3, std::string("Ann\0" "30\0" "2", 9))}}},
      {"NonsuchBall", {{"xml", datakit::NonsuchBallTable()}}},
      {"ProtocolLogin", LoginMessages()},
      {"ProtocolWorld", WorldMessages()},
      {"ProtocolItems", ItemMessages()},
      {"ProtocolSideGames", SideGameMessages()},
      {"TalkMenu",
       {{"links-and-options", "t/plain\\<link/@a>\\\n<two/@b>$$<opt/@c>\\rest"},
        {"wrapping-and-escapes", "t/" + std::string(30, 'w') + " " + std::string(30, 'x') + "\tB0A1\\<" +
                                     std::string(45, 'y') + "/@z>"}}},
      {"RichTextChatMarkup", ChatMessages()},
      {"RichTextTagMarkup", TagTexts()},
      {"RichTextXmlMarkup", XmlTexts()},
      {"SafeCardChallenge", CardInputs()},
      {"SglIndex", SglPackages()},
      {"TexturePack", TextureRecords()},
      {"TransportPoints",
       {{"recent-points", std::string("\x00" "12\0" "205\0" "City\0" "Gate\0", 18)},
        {"map-list", std::string("\x01" "205\0" "7\0" "City\0" "3\0" "8\0" "Wood\0", 21)}}},
      {"CommonDialog",
       {{"edit-and-echo", testserver::TlvItem(0, std::string("\x05\0\0\0", 4)) + testserver::TlvItem(1, "Name?") +
                              testserver::TlvItem(5, "ab")},
        {"choices-and-limit", testserver::TlvItem(0, std::string("\x0b\0\0\0", 4)) +
                                  testserver::TlvItem(2, std::string("red\0green", 9)) +
                                  testserver::TlvItem(3, std::string("\x01\0", 2)) +
                                  testserver::TlvItem(4, std::string("\x05\0", 2))}}},
      {"TraceUpdate",
       {{"two-entries", std::string("task\0line one\nline two\0") + kHello + std::string("\0go", 3)}}},
      {"ArenaFieldStream", ArenaFieldStreams()},
      {"PkBoard", PkBoardMessages()},
      // ---- NPC exchange, quests and the NPC table ----
      {"ExchangeMessages", ExchangeMessages()},
      {"MissionFields",
       {{"quest", std::string(1, '\x00') + Message(274, "5\x0c" "2\x0c" "0\x0c" "1\x0c" "ok\x0c" "name\x0c" "detail")},
        {"empty-and-long-fields", std::string(1, '\x00') + Message(274, "99999999999\x0c\x0c" "3")},
        {"stop-answer", std::string(1, '\x01') + testserver::MessageBytes(MsgHeader{0, 400, 0, 0, 0xC9B3}, "\xB9\xA6text")},
        {"short-answer", std::string(1, '\x01') + testserver::MessageBytes(MsgHeader{0, 400, 0, 0, 0xC9B3}, "\xB9")}}},
      {"NpcTable", {{"entries", "7001\t" + std::string(kChinese) + "\t3\r\n7002\tname\t70000\nbad line\n"}}},
      // ---- end of NPC exchange, quests and the NPC table ----
      // Trade, shops and exchange lists.
      {"TradeBodies", TradeBodySeeds()},
      {"ShopMessages", ShopMessageSeeds()},
      {"ExchangeLists", ExchangeListSeeds()},
      // Mini-games.
      {"GridReplies", GridReplySeeds()},
      {"TreasureBox", TreasureBoxSeeds()},
      {"QuizMessages", QuizSeeds()},
      // ---- Help pages and help tag files ----
      {"ScriptData",
       {{"page", std::string("<option/color:FFFF0000/height:20>\r\n") + kChinese +
                     "<menu/local:help/a.txt><site/http://h/p><x/ie:h/p><@=3,7335,1.5/local:b.txt>\r\n"
                     "<p/pic:3,7335,0.5><bg/background:3,4400><7,1/area:z><b/back:>\r\nend"},
        {"broken", "<unterminated/color:FF00<\r\r\n\n<option/size:1>lone\rcr<a/b"}}},
      {"HelpTags",
       {{"importhelp", std::string("<importhelp 22 1 name>\r\n") + kChinese +
                           "</importhelp><newbie 1 0 p>page</newbie><testscript 1 2 3>"},
        {"localtips", "<localtips 3 4>tip</localtips><goodbye 1 2>bye</goodbye><localfreq 1 3>"},
        {"broken", "<importhelp 1 1 a>no closer<unknown><>"}}},
      // ---- end of help pages and help tag files ----
      // ---- Partner replies and the small social lists ----
      {"PartnerReplies", PartnerReplySeeds()},
      {"SocialLists", SocialListSeeds()},
      // ---- end of partner replies and social lists ----
      // ---- The server's prompts (kind byte, argument byte, then the body) ----
      {"NpcMsgbox",
       {{"input-window", std::string("\x16\x00", 2) + std::string(kChinese)},
        {"hand-in", std::string("\x13\x00", 2)},
        {"edit-box-limit", std::string("\x02\x06", 2) + std::string(kChinese)},
        {"help-page", std::string("\x18\x00help/a.txt", 12)},
        {"merit-ranking", std::string("\x64\x00", 2) + std::string(220, '\xB0')},
        {"over-long", std::string("\x16\x00", 2) + std::string(1100, 'x')}}},
      // ---- end of the server's prompts ----
  };
}

// Writes the corpus anew below root and stops at the first failure, returning false. Folders
// finished before that stay as they are, so a failed run can leave new folders beside old ones;
// running it again rebuilds them all.
bool WriteSeedCorpus(const std::filesystem::path& root) {
  for (const auto& [target, seeds] : BuildSeedCorpus()) {
    const std::filesystem::path folder = root / target;
    std::error_code error;
    // The folder is emptied first so that seeds which were renamed or dropped do not stay behind.
    // This also deletes anything else kept there, such as inputs a fuzzer has added, so root
    // should not be a working corpus. A folder that does not exist yet is no error.
    std::filesystem::remove_all(folder, error);
    // Creates root as well when it is missing. The call sets the error code anew, so the test
    // after it speaks of this step and not of the removal.
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    for (const Seed& seed : seeds) {
      // The seed's name is used as the file name as it stands, spaces included and with no
      // extension, so it may hold only characters that the file system accepts.
      if (!WriteBytes(folder / seed.name, seed.bytes)) return false;
    }
  }
  return true;
}

}  // namespace fuzzseeds
