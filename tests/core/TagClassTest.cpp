/*
 * Checks run-time class records, which give a class its name, tag, base record, object size and
 * factory. The macros declare and define one record for each class, and FindType searches the
 * registered records by class name or tag. IsKindOf walks from an object's own record along the
 * base pointers. A small class family and one extra record with a duplicate name supply the cases.
 */
#include "core/TagClass.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A small family standing in for the toolkit's: Window -> Container -> Control -> base.
class CTestControl : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CTestControl);
};
class CTestContainer : public CTestControl {
  DECLARE_TAGCLASS(CTestContainer);
};
class CTestWindow : public CTestContainer {
  DECLARE_TAGCLASS(CTestWindow);
};
class CTestSibling : public CTestContainer {
  DECLARE_TAGCLASS(CTestSibling);
};
class CTestScripted : public CTestControl {
  DECLARE_TAGCLASS(CTestScripted);
};
class CTestThrowing : public CCtrlBaseTag {
 public:
  // Throws on every construction, to test a factory whose constructor fails.
  CTestThrowing() { throw std::runtime_error("constructor failed"); }
  DECLARE_TAGCLASS(CTestThrowing);
};

}  // namespace

// The second argument names the base whose record the new one points to. CTestScripted also gets a
// tag that differs from its class name, so both ways of finding it can be told apart.
IMPLEMENT_TAGCLASS(CTestControl, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CTestContainer, CTestControl)
IMPLEMENT_TAGCLASS(CTestWindow, CTestContainer)
IMPLEMENT_TAGCLASS(CTestSibling, CTestContainer)
IMPLEMENT_TAGCLASS_TAG(CTestScripted, CTestControl, "scripted")
IMPLEMENT_TAGCLASS(CTestThrowing, CCtrlBaseTag)

// A second record carrying an existing class name: registered later, so found first.
static const CTagClass g_shadowRecord("CTestWindow", TAGCLASS(CCtrlBaseTag), 8, nullptr, "CTestWindow");

TEST(TagClass, FindsByExactClassOrTagName) {
  EXPECT_EQ(CTagClass::FindType("CTestControl"), TAGCLASS(CTestControl));
  // Names are compared with case, so the lower-case spelling finds nothing.
  EXPECT_EQ(CTagClass::FindType("ctestcontrol"), nullptr);
  EXPECT_EQ(CTagClass::FindType("CTestScripted"), TAGCLASS(CTestScripted));
  EXPECT_EQ(CTagClass::FindType("scripted"), TAGCLASS(CTestScripted));
  EXPECT_EQ(CTagClass::FindType("nobody"), nullptr);
  EXPECT_EQ(CTagClass::FindType(nullptr), nullptr);
  EXPECT_EQ(CTagClass::FindType("CTestWindow"), &g_shadowRecord);
}

TEST(TagClass, IsKindOfFollowsTheBaseChain) {
  const CTestWindow window;
  const struct {
    const CTagClass* record;
    bool expected;
  } cases[] = {
      {TAGCLASS(CTestWindow), true},   {TAGCLASS(CTestContainer), true}, {TAGCLASS(CTestControl), true},
      {TAGCLASS(CCtrlBaseTag), true},  {TAGCLASS(CTestSibling), false},  {TAGCLASS(CTestScripted), false},
      {&g_shadowRecord, false},
  };
  // Records are compared by identity and not by name: g_shadowRecord is also called CTestWindow
  // but is not on the window's chain. CTestSibling shares the window's base and still does not
  // count.
  for (const auto& c : cases) EXPECT_EQ(window.IsKindOf(c.record), c.expected) << c.record->m_lpszClassName;
  EXPECT_STREQ(window.GetDTIName(), "CTestWindow");
}

TEST(TagClass, FactoriesCreateTheRightClass) {
  CCtrlBaseTag* object = CTagClass::FindType("scripted")->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetRuntimeClass(), TAGCLASS(CTestScripted));
  // The caller owns what CreateObject returns and deletes it through the base class.
  delete object;
  EXPECT_EQ(g_shadowRecord.CreateObject(), nullptr);  // no factory
  // The exception must pass through the factory to the caller.
  EXPECT_THROW(TAGCLASS(CTestThrowing)->CreateObject(), std::runtime_error);  // memory freed (ASan checks)
}

TEST(TagClass, RecordsHoldTheirFields) {
  // Taken with the macro because FindType would return g_shadowRecord for this name, with another
  // base and a size of 8.
  const CTagClass* record = TAGCLASS(CTestWindow);
  EXPECT_STREQ(record->m_lpszClassName, "CTestWindow");
  EXPECT_EQ(record->m_pBaseClass, TAGCLASS(CTestContainer));
  EXPECT_EQ(record->m_nObjectSize, sizeof(CTestWindow));
  // The root has no base record, which ends the chain.
  EXPECT_EQ(TAGCLASS(CCtrlBaseTag)->m_pBaseClass, nullptr);
}
