// The data managers that are made by name: the name card, the public guild list and its rows,
// the shop records and the two help managers stand in the class registry under their class
// names, and the record's factory makes an object of that very class.
#include <gtest/gtest.h>

#include <memory>

#include "core/TagClass.h"

namespace {

TEST(DataClassRegistry, TheDataManagersAreMadeByTheirRegisteredNames) {
  struct Case {
    const char* name;
    const char* base;
  };
  const Case cases[] = {
      {"CNameCard", "CCtrlBaseTag"},      {"CGuildList", "CCtrlBaseTag"},
      {"CGuildListMgr", "CCtrlBaseTag"},  {"CShopMgr", "CCtrlBaseTag"},
      {"CImportHelpMgr", "CHelpScriptor"}, {"CAssTipMgr", "CHelpScriptor"},
  };
  for (const Case& c : cases) {
    const CTagClass* record = CTagClass::FindType(c.name);
    ASSERT_NE(record, nullptr) << c.name;
    EXPECT_STREQ(record->m_lpszClassName, c.name);
    EXPECT_STREQ(record->m_lpszTagName, c.name);
    ASSERT_NE(record->m_pBaseClass, nullptr) << c.name;
    EXPECT_STREQ(record->m_pBaseClass->m_lpszClassName, c.base) << c.name;
    const std::unique_ptr<CCtrlBaseTag> object(record->CreateObject());
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_EQ(object->GetRuntimeClass(), record) << c.name;
    EXPECT_TRUE(object->IsKindOf(TAGCLASS(CCtrlBaseTag))) << c.name;
  }
}

}  // namespace
