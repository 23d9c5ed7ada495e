// The rules a new character's name must meet before the creation window sends it: 4 to 14
// bytes of ASCII digits, letters, underscores and whole GBK double-byte characters, not
// starting with a game master's or a staff member's prefix, and free of the reserved words.
// The client only pre-checks; the server decides.
#pragma once

#include <string_view>

// The rule that refuses a name, in the order they are tested; 0 when the name may be sent.
enum NameRule : int {
  kNameAccepted = 0,
  kNameEmpty = 1,
  kNameLength = 2,        // below 4 or above 14 bytes
  kNameCharacters = 3,    // a byte that is neither a digit, letter or underscore nor part of a GBK pair
  kNameMasterPrefix = 4,  // "g" and one of "d", "m" in either case
  kNameStaffPrefix = 5,   // "v", "r", "g" and one of "d", "m" in either case
  kNameReservedWord = 6,  // "GM", "gm", "客服" or "zu帮助" anywhere, exact case
};

inline constexpr std::size_t kNameMinBytes = 4;
inline constexpr std::size_t kNameMaxBytes = 14;

// The alert of refusals 2 to 5 (answered with the box result 2820) and that of rule 6.
inline constexpr char kNameRulesAlert[] =
    "角色名不合法，请重新输入角色名。\n合法的角色名由：数字、下划线、大小写英文字母、汉字组成。角色名的长度为4—14个字符组成，注意每个汉字是2个字符。";
inline constexpr char kNameWordAlert[] = "你的大名包含不当文字,请重设";

// The first rule the name breaks. A staff account's name of 4 to 14 bytes that only breaks
// rules 3 to 5 is accepted without the reserved-word test, unless it holds '/' or a control
// byte.
NameRule InvalidName(std::string_view name, bool staffAccount);
