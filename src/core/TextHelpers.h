// Measuring, cutting and scanning GBK text. Every text of the client is GBK: a byte of 0x80 or
// more starts a double-byte character, and the second byte of a pair may be any byte from 0x40,
// among them '\\', '|' and the ASCII letters. Code that cuts, measures or searches text calls
// these helpers instead of byte loops of its own, so that no character is ever split and no
// second byte is mistaken for a separator.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// The two bitmap fonts: 1 is 12 pixels high, 2 is 14; any other number means font 1. A
// double-byte character is as wide as the font is high, a single-byte one half of that.
constexpr int FontHeight(int font) { return font == 2 ? 14 : 12; }
constexpr int FontFullWidth(int font) { return FontHeight(font); }

// 0xFF followed by any byte is an icon code, drawn 16 pixels wide whatever the font.
constexpr BYTE kIconLeadByte = 0xFF;
constexpr int kIconCodeWidth = 16;

// The next character: an empty text stays put, a byte below 0x80 advances one byte, a byte of
// 0x80 or more advances two unless the text ends after it (then it stays put as well).
const char* GbkNextChar(const char* text);
char* GbkNextChar(char* text);

// Size of the character at p for searching inside [p, end): 2 when p holds a complete GBK pair
// (first byte 0x81-0xFE, second 0x40-0xFE except 0x7F), otherwise 1. A byte that cannot start a
// pair never swallows the separator after it.
int GbkCharSize(const char* p, const char* end);

// The first occurrence of the single byte ch in [begin, end) that is not the second byte of a
// pair, or end.
const char* GbkFind(const char* begin, const char* end, char ch);

// Whether token occurs in text starting on a character boundary (never on the second byte of
// a pair); an empty token occurs everywhere.
bool GbkContains(std::string_view text, std::string_view token);

// The largest length of at most n bytes that does not end inside a double-byte character,
// counting pairs from the start (a byte of 0x80 or more starts a pair).
std::size_t GbkFitLength(std::string_view text, std::size_t n);

// Whether the text starts with a mark that a wrapped line must not begin with: a comma, a stop,
// a closing bracket or quote, full-width or ASCII.
bool StartsWithClosingMark(std::string_view text);

// The text with every occurrence of token replaced by with. The search moves character by
// character, so a match never starts on the second byte of a pair; replaced text is not
// searched again.
std::string GbkReplaceAll(std::string_view text, std::string_view token, std::string_view with);

// Cuts the text in place to at most n bytes without splitting a character; returns the new
// length. Reads at most n + 1 bytes, so a field of n + 1 bytes that the text fills without a
// terminator is cut within the field.
int GbkTruncate(char* text, int n);

// Whether a text taken from outside (a server's map or character name, a destination) may
// stand as one component of a file name: 1 to limit - 1 bytes, no path separator ('/', '\\',
// ':') outside a double-byte character, no ".." and no control byte.
bool IsSafeFileNamePart(const char* name, std::size_t limit);

// Whether a text may stand as one field of a '/'-separated request: no '/' outside a
// double-byte character and no control byte (below 0x20, or 0x7F), either of which would
// shift or end the fields after it.
bool IsRequestField(std::string_view text);
// The fields joined with '/' as the body of such a request, or nothing when one of them is
// not a request field.
std::optional<std::string> JoinRequestFields(std::initializer_list<std::string_view> fields);

// True when the first n bytes are all blanks.
bool IsAllBlank(const char* text, int n);

// Pixel width of a text in a font, and the same up to an end pointer.
int STRLEN(const char* text, int font);
int StrWidthTo(const char* text, const char* end, int font);

// Cuts a text into display lines no wider than width: at CR (with a following LF), at LF, and
// before the character that would overflow. Every line holds at least one character; empty
// lines are left out.
void ParseStringToMultiLine(const char* text, int width, int font, std::vector<std::string>& lines);

// The most line-break codes "#r" a chat line keeps.
inline constexpr int kMaxLineBreaks = 5;

// Copies the text keeping only the first five line-break codes "#r" and returns how many the
// text held. "##" is a literal '#' and never the start of a code.
int LimitLineBreaks(const char* text, std::string& output);

// printf into a new text, as long as the text comes out.
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
