#pragma once

// Data codes: the 32-bit numbers that address a parameter of the control unit.
//   bits 0-7 and 9-11  parameter P (0 ... 2047, never with bit 8 set)
//   bit 8              whole vector (or one matrix row)
//   bits 12-19         element count N of a whole vector, column count of a matrix row
// A scalar or a single element is addressed by P alone.
namespace datastore {

inline constexpr int kWholeVectorBit = 0x100;
inline constexpr int kParameterMask = 0xEFF;
inline constexpr int kCountShift = 12;
inline constexpr int kCountMask = 0xFF;

constexpr int ParameterOf(int code) {
  return code & kParameterMask;
}
constexpr bool IsWholeVector(int code) {
  return (code & kWholeVectorBit) != 0;
}
constexpr int CountOf(int code) {
  return (code >> kCountShift) & kCountMask;
}
// N x 4096 + 256 + P: N elements of a vector, or one row of a matrix with N columns.
constexpr int VectorCode(int parameter, int count) {
  return (count << kCountShift) + kWholeVectorBit + parameter;
}

// The private bit-field codes of parameter 26 (width x 2^24 + shift x 2^20 + 26). The data store
// turns them into reads and writes of parameter 26; they never reach the control unit.
inline constexpr int kBitFieldParameter = 26;
inline constexpr int kBitFieldWidthShift = 24;
inline constexpr int kBitFieldPositionShift = 20;

constexpr int BitFieldCode(int width, int shift) {
  return (width << kBitFieldWidthShift) + (shift << kBitFieldPositionShift) + kBitFieldParameter;
}
constexpr int BitFieldWidth(int code) {
  return (code >> kBitFieldWidthShift) & 0x7F;
}
constexpr int BitFieldShift(int code) {
  return (code >> kBitFieldPositionShift) & 0xF;
}

// Codes met often.
inline constexpr int kSerialNumberCode = VectorCode(0, 20);  // 82176
inline constexpr int kOptionWordsCode = VectorCode(515, 2);  // 8963

static_assert(kSerialNumberCode == 82176);
static_assert(kOptionWordsCode == 8963);
static_assert(VectorCode(14, 8) == 33038);
static_assert(VectorCode(53, 30) == 123189);
static_assert(BitFieldCode(3, 0) == 50331674 && BitFieldCode(2, 3) == 36700186);
static_assert(BitFieldCode(1, 5) == 22020122 && BitFieldCode(1, 7) == 24117274);
static_assert(ParameterOf(VectorCode(1591, 12)) == 1591 && CountOf(VectorCode(1591, 12)) == 12);

}  // namespace datastore
