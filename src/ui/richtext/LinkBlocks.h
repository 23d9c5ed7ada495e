// Blocks of a chat message that react to the mouse: the speaker's name (whisper, messenger
// menu), the messenger status mark (name-status menu), item links (item properties), sale links
// and NPC links (walk there). Each answers true when it handled an operation; otherwise it
// behaves as plain text.
#pragma once

#include <string>

#include "gamedata/GoodRecord.h"
#include "ui/richtext/Block.h"

class CNameBlock : public CTextBlock {
  DECLARE_TAGCLASS(CNameBlock);

 public:
  static constexpr int kNameBufferSize = 64;

  bool OnMouseOperation(int x, int y, int operation) override;
  // The name: the block's text when 1-63 bytes long, without the three bytes of a leading
  // inline icon; null otherwise. Valid until the next call.
  const char* GetAddressor() const;
};

class CTypeMarkIlo : public CTypeMark {
  DECLARE_TAGCLASS(CTypeMarkIlo);

 public:
  bool OnMouseOperation(int x, int y, int operation) override;
  void OnClone(CBlock* target) const override;

  DWORD GetStatus() const { return m_status; }
  void SetStatus(DWORD status) { m_status = status; }

 private:
  DWORD m_status = 0;
};

class CItemBlock : public CTextBlock {
  DECLARE_TAGCLASS(CItemBlock);

 public:
  bool OnMouseOperation(int x, int y, int operation) override;
  void OnClone(CBlock* target) const override;

  // Takes the item from its 156-byte wire record and shows it in its quality colour.
  void SetGood(const BYTE* wire);
  const CGoodRecord& GetGood() const { return m_good; }

 private:
  CGoodRecord m_good;
};

class CSaleItemBlock : public CTextBlock {
  DECLARE_TAGCLASS(CSaleItemBlock);

 public:
  static constexpr DWORD kRepeatDelayMs = 1000;

  bool OnMouseOperation(int x, int y, int operation) override;
  void OnClone(CBlock* target) const override;

  DWORD GetSaleId() const { return m_saleId; }
  void SetSaleId(DWORD id) { m_saleId = id; }
  // Forgets when the last sale link acted (for a fresh start, e.g. in tests).
  static void ResetLastAction();

 private:
  DWORD m_saleId = 0;
};

class CLinkNPCBlock : public CTextBlock {
  DECLARE_TAGCLASS(CLinkNPCBlock);

 public:
  static constexpr DWORD kRepeatDelayMs = 1000;
  // The root window's pointer shape over an NPC link.
  static constexpr int kLinkCursorKind = -15;

  bool OnMouseOperation(int x, int y, int operation) override;
  void OnClone(CBlock* target) const override;

  void SetNpcName(const char* bytes, int length) { m_name.assign(bytes, static_cast<std::size_t>(length)); }
  const std::string& GetNpcName() const { return m_name; }
  static void ResetLastWalk();

 private:
  std::string m_name;
};
