// The character-name rules in their order, with and without the staff exemption.
#include <gtest/gtest.h>

#include <string>

#include "login/CharName.h"

namespace {

TEST(CharName, TheRulesInTheirOrder) {
  struct Case {
    std::string name;
    NameRule player;
    NameRule staff;
  };
  const Case cases[] = {
      {"", kNameEmpty, kNameEmpty},
      {"abc", kNameLength, kNameLength},
      {"abcd", kNameAccepted, kNameAccepted},
      {"abcdefghij_123", kNameAccepted, kNameAccepted},   // 14 bytes
      {"abcdefghij_1234", kNameLength, kNameLength},      // 15 bytes
      {"张三丰七八九十", kNameAccepted, kNameAccepted},    // 14 bytes of GBK
      {"张三丰七八九十a", kNameLength, kNameLength},
      {"ab cd", kNameCharacters, kNameAccepted},
      {"ab.cd", kNameCharacters, kNameAccepted},
      {"ab-cd", kNameCharacters, kNameAccepted},
      {"ab/cd", kNameCharacters, kNameCharacters},  // would shift the request's fields
      {std::string("ab\x80\x41") + "cd", kNameCharacters, kNameAccepted},  // lead byte 0x80
      {std::string("ab\xFF\x41") + "cd", kNameCharacters, kNameAccepted},  // lead byte 0xFF
      {std::string("abc\xB0", 4), kNameCharacters, kNameAccepted},          // a lead byte at the end
      {std::string("ab\xB0\x7F"), kNameCharacters, kNameCharacters},        // not a trail byte; a control byte
      {std::string("ab\xB0\x30") + "c", kNameCharacters, kNameAccepted},
      {std::string("ab\0cd", 5), kNameCharacters, kNameCharacters},
      {"gmabc", kNameMasterPrefix, kNameAccepted},
      {"GMabc", kNameMasterPrefix, kNameAccepted},
      {"gDabc", kNameMasterPrefix, kNameAccepted},
      {"Gd_1", kNameMasterPrefix, kNameAccepted},
      {"gaming", kNameAccepted, kNameAccepted},
      {"vrgm12", kNameStaffPrefix, kNameAccepted},
      {"VrGD12", kNameStaffPrefix, kNameAccepted},
      {"vrga12", kNameAccepted, kNameAccepted},
      {"vr.m12", kNameCharacters, kNameAccepted},  // rule 3 comes first
      // Reserved words, exact case, anywhere; the staff exemption does not reach them.
      {"abgmcd", kNameReservedWord, kNameReservedWord},
      {"abGMcd", kNameReservedWord, kNameReservedWord},
      {"abGmcd", kNameAccepted, kNameAccepted},
      {"abgMcd", kNameAccepted, kNameAccepted},
      {"客服abc", kNameReservedWord, kNameReservedWord},
      {"xzu帮助", kNameReservedWord, kNameReservedWord},
      {"zu帮", kNameAccepted, kNameAccepted},
      // A pair whose second byte is "G" followed by "M" holds no reserved word.
      {std::string("\x81GMab"), kNameAccepted, kNameAccepted},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InvalidName(c.name, false), c.player) << "'" << c.name << "'";
    EXPECT_EQ(InvalidName(c.name, true), c.staff) << "staff '" << c.name << "'";
  }
}

}  // namespace
