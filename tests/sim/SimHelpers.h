/*
 * Gives test helpers that wrap VirtualEcu calls in gtest expectations, so a refused read fails the
 * test without stopping it. The value helpers then still return something: -1 when nothing came
 * back. The live-record helpers decode little-endian 16-bit fields from a record padded to 50
 * bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "unit/DataCode.h"
#include "unit/VirtualEcu.h"

// Reads `code`, failing the test when the unit refuses.
inline std::vector<std::int32_t> ReadOk(VirtualEcu& ecu, std::uint32_t code) {
  std::vector<std::int32_t> out;
  EXPECT_EQ(ecu.Read(code, out), EcuStatus::Ok) << "code " << code;
  return out;
}

inline std::int32_t ReadScalar(VirtualEcu& ecu, int parameter) {
  const auto values = ReadOk(ecu, static_cast<std::uint32_t>(parameter));
  // -1 stands in for a refused or empty read, so the caller's own comparison still fails visibly.
  return values.empty() ? -1 : values[0];
}

inline std::int32_t ReadElementOk(VirtualEcu& ecu, int parameter, int index) {
  std::vector<std::int32_t> out;
  EXPECT_EQ(ecu.ReadElement(static_cast<std::uint32_t>(parameter), index, out), EcuStatus::Ok);
  return out.empty() ? -1 : out[0];
}

// Characters held one per element, up to the first zero.
inline std::string TextOf(const std::vector<std::int32_t>& values, std::size_t first = 0) {
  std::string text;
  for (std::size_t i = first; i < values.size() && values[i] != 0; ++i) {
    text += static_cast<char>(values[i]);
  }
  return text;
}

inline std::vector<std::uint8_t> LiveRecordOf(VirtualEcu& ecu) {
  std::vector<std::uint8_t> record;
  EXPECT_EQ(ecu.ReadLive(VirtualEcu::kLiveValuesCode, record), EcuStatus::Ok);
  // Padding or cutting to 50 bytes keeps LiveU16 and LiveS16 inside the vector for any offset
  // below 49, even after a refused read.
  record.resize(50);
  return record;
}

inline int LiveU16(const std::vector<std::uint8_t>& record, int at) {
  // Low byte first: bytes 0x34, 0x12 give 0x1234 = 4660.
  return record[static_cast<std::size_t>(at)] | (record[static_cast<std::size_t>(at) + 1] << 8);
}

inline int LiveS16(const std::vector<std::uint8_t>& record, int at) {
  // Reinterpreting as int16 makes 0xFFFE read as -2.
  return static_cast<std::int16_t>(LiveU16(record, at));
}

inline EcuStatus RunCommand(VirtualEcu& ecu, int command, std::vector<std::uint8_t>& reply,
                            std::vector<std::uint8_t> request = {0}) {
  return ecu.Command(command, request, reply);
}
