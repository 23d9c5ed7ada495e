// Runtime classes: every class that is created by name or tested for its kind at run time
// registers one static CTagClass record. The records form one list, built during static
// initialisation (newest first) and read-only afterwards. CCtrlBaseTag is the root of
// every registered class.
//
// A registered class declares its record in the class body with DECLARE_TAGCLASS(Class)
// and defines it in one source file with IMPLEMENT_TAGCLASS(Class, Base) (or
// IMPLEMENT_TAGCLASS_TAG for a tag name of its own). Abstract classes use the _ABSTRACT
// forms, whose record has no factory. A class built with one creation parameter (a value or a
// pointer to a record of arguments) uses IMPLEMENT_TAGCLASS_PARAM and defines a static
// CreateWithParam(std::uintptr_t); CreateObject(param) calls it, and the record of any other
// class ignores the parameter.
#pragma once

#include <cstdint>
#include <new>

class CCtrlBaseTag;

class CTagClass {
 public:
  using Factory = CCtrlBaseTag* (*)();
  using ParamFactory = CCtrlBaseTag* (*)(std::uintptr_t);

  CTagClass(const char* className, const CTagClass* base, std::uint32_t objectSize, Factory factory,
            const char* tagName, ParamFactory paramFactory = nullptr);
  CTagClass(const CTagClass&) = delete;
  CTagClass& operator=(const CTagClass&) = delete;

  // The record whose class name, or else tag name, equals `name` exactly; the most recently
  // registered one when several match; null when none does.
  static const CTagClass* FindType(const char* name);
  bool Matches(const char* name) const;

  // A new object of the class, or null when the class has no factory or memory runs out.
  CCtrlBaseTag* CreateObject() const;
  // The same with a creation parameter; a record without a parameter factory ignores it.
  CCtrlBaseTag* CreateObject(std::uintptr_t param) const;

  const char* m_lpszClassName;
  const CTagClass* m_pBaseClass;
  const CTagClass* m_pNextClass;
  std::uint32_t m_nObjectSize;
  Factory m_pfnCreateObject;
  const char* m_lpszTagName;
  ParamFactory m_pfnCreateWithParam;
};

// Head of the record list; null before the first registration.
extern const CTagClass* g_pFirstClass;

class CCtrlBaseTag {
 public:
  virtual ~CCtrlBaseTag() = default;
  virtual const CTagClass* GetRuntimeClass() const;
  // Reserved for the script objects, which give it a meaning of their own.
  virtual void OnScriptValue(std::uint32_t) {}

  bool IsKindOf(const CTagClass* record) const;
  const char* GetDTIName() const;

  static CCtrlBaseTag* CreateObject();
  static const CTagClass classCCtrlBaseTag;
};

// The record of a class, by class name.
#define TAGCLASS(Class) (&Class::class##Class)

#define DECLARE_TAGCLASS(Class)                  \
 public:                                         \
  static const CTagClass class##Class;           \
  static CCtrlBaseTag* CreateObject();           \
  const CTagClass* GetRuntimeClass() const override

#define DECLARE_TAGCLASS_ABSTRACT(Class)         \
 public:                                         \
  static const CTagClass class##Class;           \
  const CTagClass* GetRuntimeClass() const override

#define IMPLEMENT_TAGCLASS_TAG(Class, Base, Tag)                                                     \
  CCtrlBaseTag* Class::CreateObject() { return ::TagClassCreate<Class>(); }                          \
  const CTagClass Class::class##Class(#Class, TAGCLASS(Base), sizeof(Class), &Class::CreateObject, Tag); \
  const CTagClass* Class::GetRuntimeClass() const { return &class##Class; }

#define IMPLEMENT_TAGCLASS(Class, Base) IMPLEMENT_TAGCLASS_TAG(Class, Base, #Class)

#define IMPLEMENT_TAGCLASS_PARAM_TAG(Class, Base, Tag)                                               \
  CCtrlBaseTag* Class::CreateObject() { return ::TagClassCreate<Class>(); }                          \
  const CTagClass Class::class##Class(#Class, TAGCLASS(Base), sizeof(Class), &Class::CreateObject, Tag, \
                                      &Class::CreateWithParam);                                      \
  const CTagClass* Class::GetRuntimeClass() const { return &class##Class; }

#define IMPLEMENT_TAGCLASS_PARAM(Class, Base) IMPLEMENT_TAGCLASS_PARAM_TAG(Class, Base, #Class)

#define IMPLEMENT_TAGCLASS_ABSTRACT(Class, Base)                                         \
  const CTagClass Class::class##Class(#Class, TAGCLASS(Base), sizeof(Class), nullptr, #Class); \
  const CTagClass* Class::GetRuntimeClass() const { return &class##Class; }

// The factory behind every record: null when memory runs out; an exception from the
// constructor frees the memory and goes on.
template <typename T>
CCtrlBaseTag* TagClassCreate() {
  return new (std::nothrow) T();
}
