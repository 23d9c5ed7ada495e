// One love tree that a partner pair grows: a flat record of indexed fields filled from the
// tree data message, and the notice it raises once between log-in and log-out when it has
// withered or meets a disaster.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Types.h"

#pragma pack(push, 1)
struct LoveTreeFields {
  std::uint32_t treeId;
  std::uint32_t stage;  // 0-6; 6 = love tree
  std::uint32_t time;   // seconds since 1970
  std::uint16_t water;  // 0 = withered
  std::uint16_t capacity;
  std::uint16_t gaugeC;
  std::uint16_t gaugeCLimit;
  std::uint16_t gaugeB;
  std::uint16_t gaugeBLimit;
  std::uint32_t disaster;  // 0-8
  std::uint16_t value12;
  char ownerA[16];
  char ownerB[16];
  char text1[64];
  std::uint32_t value2;
  std::uint32_t value16;
  std::uint32_t consignEnd;  // seconds since 1970
  std::uint16_t overWater;
  std::uint16_t count18;
  BYTE consigned;
  char status[64];
  char result[64];
  char disasterLog[512];
};
#pragma pack(pop)

class CLoveTreeData {
 public:
  static constexpr int kFieldLimit = 23;
  static constexpr int kLoveStage = 6;
  static constexpr int kDisasters = 9;

  // All zero but the time, which is now.
  CLoveTreeData();

  // Reads the tree's run of fields; then raises the notice once. False on a null cursor or
  // nothing remaining.
  bool InitialData(const BYTE*& cursor, std::size_t& remaining);

  LoveTreeFields& Fields() { return m_fields; }
  const LoveTreeFields& Fields() const { return m_fields; }
  bool NoticeShown() const { return m_bNoticeShown != 0; }

  // Table texts; empty outside the tables.
  static const char* StageName(std::uint32_t stage);
  static const char* WeatherText(std::uint32_t index);
  static const char* DamageText(std::uint32_t index);

 private:
  void RaiseNotice();

  LoveTreeFields m_fields{};
  BYTE m_bNoticeShown = 0;
};
