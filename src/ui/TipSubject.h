// What a tip code describes: the control that claimed the pointer and, for the codes that
// describe a record rather than the control (a good, a furniture piece, an entry of the
// restaurant's market, a guild skill), that record together with its type. A reader asks for
// the record as the type its tip code names and gets none when the subject holds another type
// or no record at all, so a control is never read as a record.
#pragma once

#include <cstdint>

class CControl;

class CTipSubject {
 public:
  CTipSubject() = default;
  // A control described by itself (its tip text, its skill); `owner` may be null.
  CTipSubject(CControl* owner) : m_pOwner(owner) {}
  // A record described for the control that shows it (null owner: a thing of the world view).
  template <class T>
  CTipSubject(CControl* owner, const T* record)
      : m_pOwner(owner), m_pRecord(record), m_pType(record != nullptr ? TypeTag<T>() : nullptr) {}
  // A plain number (the index of a shortcut action).
  static CTipSubject Number(int value) {
    CTipSubject subject;
    subject.m_nNumber = value;
    return subject;
  }

  CControl* Owner() const { return m_pOwner; }
  template <class T>
  const T* Record() const {
    return m_pType == TypeTag<T>() ? static_cast<const T*>(m_pRecord) : nullptr;
  }
  int Number() const { return m_nNumber; }

 private:
  // One distinct address per record type, the same in every unit.
  template <class T>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }

  CControl* m_pOwner = nullptr;
  const void* m_pRecord = nullptr;
  const void* m_pType = nullptr;
  int m_nNumber = 0;
};
