/*
 * Holds the two lookup tables that GetValue/SetValue and their vector forms consult, and finds an
 * entry by a linear scan over a fixed array. Each scalar entry pairs a data code with its kind and
 * conversion and, for list positions, the raw value of each position. The helpers below build the
 * common entry shapes. Returned pointers point into static constexpr storage and so stay valid for
 * the whole run.
 */
#include "link/ValueCodes.h"

#include "link/DataCode.h"

namespace datastore {
namespace {

// Position i stands for raw kLambdaTypes[i], so position 3 is raw 4; the span covers all six
// entries, the final 0 included.
constexpr std::int32_t kLambdaTypes[] = {2, 40, 25, 4, 136, 0};   // code 4
constexpr std::int32_t kRpmSignals[] = {1, 2, 3, 4, 5, 6, 8, 0};  // code 20

using K = ValueKind;
using C = Conversion;

// None of these shapes carries a list or keeps bit 6; Read marks the value as read from the unit
// first, and Kind keeps the plain conversion.
constexpr ValueCode Plain(int code) {
  return {code, K::Converted, C::Plain, {}, false};
}
constexpr ValueCode Conv(int code, Conversion conversion) {
  return {code, K::Converted, conversion, {}, false};
}
constexpr ValueCode Read(int code, Conversion conversion) {
  return {code, K::ReadFirst, conversion, {}, false};
}
constexpr ValueCode Kind(int code, ValueKind kind) {
  return {code, kind, C::Plain, {}, false};
}

// clang-format off
constexpr ValueCode kValueCodes[] = {
    {4, K::ListPosition, C::Plain, kLambdaTypes, false},
    Conv(5, C::Volt), Conv(8, C::Volt), Conv(9, C::Volt), Conv(10, C::Volt), Conv(11, C::Volt),
    Conv(70, C::Volt), Conv(71, C::Volt), Conv(72, C::Volt),
    Plain(6), Plain(7), Plain(17), Plain(22), Plain(23), Plain(26), Plain(62), Plain(119),
    Plain(122), Plain(135), Plain(136), Plain(137), Plain(171), Plain(530), Plain(653),
    Plain(662), Plain(1140),
    Kind(15, K::ReducerTemperature),
    {20, K::ListPosition, C::Plain, kRpmSignals, true},
    Kind(52, K::CylinderCount),
    Conv(54, C::Fiftieths), Conv(109, C::Fiftieths), Conv(110, C::Fiftieths),
    Conv(56, C::Tenths), Conv(118, C::Tenths),
    Read(67, C::Plain), Read(68, C::Plain),
    Kind(117, K::SecondTemperature), Kind(144, K::SecondTemperature),
    Kind(528, K::ChangeOverRpm),
    Conv(536, C::Time), Conv(585, C::Time), Conv(591, C::Time), Conv(640, C::Time),
    Conv(654, C::Time), Conv(658, C::Time), Conv(659, C::Time), Conv(668, C::Time),
    Read(571, C::LongTime), Read(572, C::LongTime),
    Kind(587, K::RoundedPlain),
    Kind(kBitFieldBits0To2Code, K::BitField), Kind(kBitFieldBits3To4Code, K::BitField),
    Kind(kBitFieldBit5Code, K::BitField), Kind(kBitFieldBit7Code, K::BitField),
};

// Each entry gives a code, its element count and the conversion applied to every element alike.
constexpr VectorValueCode kVectorCodes[] = {
    {25, 10, C::Plain},  {151, 3, C::Plain}, {170, 2, C::Volt},  {586, 2, C::Time},
    {665, 10, C::Plain}, {666, 10, C::Time}, {667, 3, C::Time},  {672, 4, C::Time},
    {673, 2, C::Plain},  {1182, 12, C::Plain},  // 1182 is signed: the image keeps the sign
};
// clang-format on

}  // namespace

// The first match wins, so a code listed twice would only ever yield its first entry; an unlisted
// code gives null.
const ValueCode* FindValueCode(int code) {
  for (const ValueCode& entry : kValueCodes) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// Same scan over the vector table; null for a code it lacks.
const VectorValueCode* FindVectorValueCode(int code) {
  for (const VectorValueCode& entry : kVectorCodes) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace datastore
