/*
 * Decodes a live values record into LiveValues by means of a fixed field table. Each table entry
 * gives a byte offset, a width, whether the field is signed, a scale and the member to fill.
 * DecodeLiveRecord walks the table and ReadRaw assembles each little-endian integer. Convert turns
 * that integer into engineering units, using the time base or a temperature curve from LiveFacts.
 * Store is visited on the member's type and writes the raw integer, the converted double or the
 * optional.
 */
#include "link/LiveRecord.h"

#include <variant>

#include "link/ValueConversion.h"

namespace liverecord {
namespace {

enum class Scale { Raw, Volt, Time, ReducerCurve, GasCurve };

using Target =
    std::variant<int LiveValues::*, double LiveValues::*, std::optional<double> LiveValues::*>;

struct Field {
  int offset;
  int width;  // bytes, little-endian
  bool isSigned;
  Scale scale;
  Target target;
};

// Fields that end past kFixedRecordLength (19) form the second bank and are skipped on shorter
// records; each of them targets an optional member, so those members stay empty.
constexpr Field kFields[] = {
    {0, 2, false, Scale::Raw, &LiveValues::rpm},
    {2, 1, false, Scale::Volt, &LiveValues::lambda1Volts},
    {3, 1, false, Scale::Raw, &LiveValues::mapRaw},
    {6, 2, false, Scale::Time, &LiveValues::gasMs},
    {8, 2, false, Scale::Time, &LiveValues::petrolMs},
    {10, 1, true, Scale::Raw, &LiveValues::auxiliary},
    {11, 1, false, Scale::Raw, &LiveValues::status},
    {12, 1, false, Scale::ReducerCurve, &LiveValues::reducerCelsius},
    {13, 1, false, Scale::Raw, &LiveValues::gasLevel},
    {14, 2, true, Scale::Raw, &LiveValues::gasPressureMilliBar},
    {16, 1, false, Scale::GasCurve, &LiveValues::gasCelsius},
    {17, 2, true, Scale::Raw, &LiveValues::mapPressureMilliBar},
    {21, 1, false, Scale::Volt, &LiveValues::lambda2Volts},
    {24, 2, false, Scale::Time, &LiveValues::gasMs2},
    {28, 2, false, Scale::Time, &LiveValues::petrolMs2},
};

std::int32_t ReadRaw(std::span<const std::uint8_t> record, const Field& field) {
  std::uint32_t bits = 0;
  // Bytes are read from the highest offset down, so the first byte ends up lowest: bytes 0x34 then
  // 0x12 give 0x1234.
  for (int i = field.width - 1; i >= 0; --i) {
    bits = (bits << 8) | record[static_cast<std::size_t>(field.offset + i)];
  }
  const std::uint32_t signBit = 1u << (8 * field.width - 1);
  // A signed field is sign-extended: a 1-byte 0xFF has sign bit 0x80 and becomes 255 - 256 = -1.
  if (field.isSigned && (bits & signBit) != 0) {
    return static_cast<std::int32_t>(bits) - static_cast<std::int32_t>(signBit << 1);
  }
  return static_cast<std::int32_t>(bits);
}

// Empty only for a temperature byte of 0 (no sensor).
std::optional<double> Convert(Scale scale, std::int32_t raw, const LiveFacts& facts) {
  switch (scale) {
    case Scale::Raw:
      return raw;
    case Scale::Volt:
      return datastore::RawToValue(datastore::Conversion::Volt, raw, facts.timeBase);
    case Scale::Time:
      return datastore::RawToValue(datastore::Conversion::Time, raw, facts.timeBase);
    case Scale::ReducerCurve:
      if (raw == 0) return std::nullopt;
      return datastore::RawToTemperature(facts.reducerCurve, raw);
    case Scale::GasCurve:
      if (raw == 0) return std::nullopt;
      return datastore::RawToTemperature(facts.gasCurve, raw);
  }
  return std::nullopt;
}

struct Store {
  LiveValues& values;
  std::int32_t raw;
  std::optional<double> converted;
  void operator()(int LiveValues::*member) const { values.*member = raw; }
  // A double member takes 0 when the conversion is empty; only the temperature scales can be
  // empty, and they target optional members.
  void operator()(double LiveValues::*member) const { values.*member = converted.value_or(0); }
  void operator()(std::optional<double> LiveValues::*member) const { values.*member = converted; }
};

}  // namespace

std::optional<LiveValues> DecodeLiveRecord(std::span<const std::uint8_t> record,
                                           const LiveFacts& facts) {
  const auto length = static_cast<int>(record.size());
  if (length < kFixedRecordLength) return std::nullopt;
  LiveValues values;
  for (const Field& field : kFields) {
    // Only the second bank lies past the fixed part. A field the record does not reach is
    // missing, whatever the live buffer still holds from an earlier read.
    if (field.offset + field.width > length) continue;
    const std::int32_t raw = ReadRaw(record, field);
    // Convert runs for every field, but an int member takes raw and ignores the converted value.
    std::visit(Store{values, raw, Convert(field.scale, raw, facts)}, field.target);
  }
  return values;
}

}  // namespace liverecord
