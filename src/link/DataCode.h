#pragma once

#include "contracts/DataCodeLayout.h"
#include "contracts/ParameterNumbers.h"

// The data codes the tool uses (their layout: contracts/DataCodeLayout.h).
namespace datastore {

using datacode::CountOf;
using datacode::IsWholeVector;
using datacode::ParameterOf;
using datacode::VectorCode;

// The private bit-field codes of parameter 26 (width x 2^24 + shift x 2^20 + 26). The data store
// turns them into reads and writes of parameter 26; they never reach the control unit.
inline constexpr int kBitFieldWidthShift = 24;
inline constexpr int kBitFieldPositionShift = 20;

constexpr int BitFieldCode(int width, int shift) {
  return (width << kBitFieldWidthShift) + (shift << kBitFieldPositionShift) + kParamBitField;
}
constexpr int BitFieldWidth(int code) {
  return (code >> kBitFieldWidthShift) & 0x7F;
}
constexpr int BitFieldShift(int code) {
  return (code >> kBitFieldPositionShift) & 0xF;
}

// Codes met often: whole vectors.
inline constexpr int kSerialNumberCode = VectorCode(kParamSerial, 20);       // 20 characters
inline constexpr int kOptionWordsCode = VectorCode(kParamOptionWords, 2);    // words A and B
inline constexpr int kInjectorTypeCode = VectorCode(kParamInjectorType, 2);  // detected, configured
inline constexpr int kObservedSequenceCode = VectorCode(kParamObservedSequence, 8);
inline constexpr int kTitleCode = VectorCode(kParamTitle, 30);  // status byte, zero, title
inline constexpr int kGasTableCompactCode = VectorCode(kParamGasTableCompact, 15);
inline constexpr int kGasTableWideCode = VectorCode(kParamGasTableWide, 15);

// The four bit fields of parameter 26 in use.
inline constexpr int kBitFieldBits0To2Code = BitFieldCode(3, 0);
inline constexpr int kBitFieldBits3To4Code = BitFieldCode(2, 3);
inline constexpr int kBitFieldBit5Code = BitFieldCode(1, 5);
inline constexpr int kBitFieldBit7Code = BitFieldCode(1, 7);

// The values other programs and files know them by.
static_assert(kSerialNumberCode == 82176);
static_assert(kOptionWordsCode == 8963);
static_assert(kInjectorTypeCode == 8596);
static_assert(kObservedSequenceCode == 33038);
static_assert(kTitleCode == 123189);
static_assert(kGasTableCompactCode == 62844 && kGasTableWideCode == 63356);
static_assert(kBitFieldBits0To2Code == 50331674 && kBitFieldBits3To4Code == 36700186);
static_assert(kBitFieldBit5Code == 22020122 && kBitFieldBit7Code == 24117274);
static_assert(ParameterOf(VectorCode(1591, 12)) == 1591 && CountOf(VectorCode(1591, 12)) == 12);

// The command that asks the unit for the k-map's size (rows and columns); it changes nothing.
inline constexpr int kCommandMapSize = 4;

}  // namespace datastore
