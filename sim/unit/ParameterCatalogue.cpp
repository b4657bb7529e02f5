#include "unit/ParameterCatalogue.h"

#include <algorithm>

namespace {

constexpr FactoryUnit kMs = FactoryUnit::Milliseconds;
constexpr FactoryUnit kCelsius = FactoryUnit::Celsius;

constexpr ParameterLayout S(std::uint16_t id, double value, FactoryUnit unit = FactoryUnit::Raw) {
  return {id, Shape::Scalar, 1, 1, Access::ReadWrite, unit, value, {}, 0};
}
constexpr ParameterLayout V(std::uint16_t id, std::int16_t count, double each,
                            FactoryUnit unit = FactoryUnit::Raw) {
  return {id, Shape::Vector, 1, count, Access::ReadWrite, unit, each, {}, 0};
}
constexpr ParameterLayout V(std::uint16_t id, std::int16_t count, std::span<const double> list,
                            FactoryUnit unit = FactoryUnit::Raw) {
  return {id, Shape::Vector, 1, count, Access::ReadWrite, unit, 0, list, 0};
}
constexpr ParameterLayout M(std::uint16_t id, std::int16_t rows, std::int16_t columns,
                            double each) {
  return {id, Shape::Matrix, rows, columns, Access::ReadWrite, FactoryUnit::Raw, each, {}, 0};
}
constexpr ParameterLayout M(std::uint16_t id, std::int16_t rows, std::int16_t columns,
                            std::span<const double> list, std::uint8_t stride,
                            FactoryUnit unit = FactoryUnit::Raw) {
  return {id, Shape::Matrix, rows, columns, Access::ReadWrite, unit, 0, list, stride};
}
constexpr ParameterLayout ReadOnly(ParameterLayout entry) {
  entry.access = Access::ReadOnly;
  return entry;
}

// Factory tables. Temperatures in degrees: 500 and -100 give the raw ends 0 and 255.
constexpr double kSequence[] = {0, 1, 2, 3, 182, 182, 182, 182, 1, 2, 4, 8, 0, 0, 0, 0};
constexpr double kLevelThresholds[] = {199, 140, 93, 39};
constexpr double kReducerAxisC[] = {500, 70, 60, 50, 40, 35, 30, 25, 20, -100};
constexpr double kReducerCorrection[] = {100, 99, 97, 94, 92, 90, 88, 86, 84};
constexpr double kDiagnosisLimitsC[] = {-40, 180, -40, 180};
constexpr double kKMap[] = {120, 123, 123, 123, 123, 123, 123, 123, 123, 123, 123, 123,  //
                            124, 126, 126, 128, 130, 130, 130, 130, 130, 130, 130, 130,  //
                            134, 136, 136, 139, 139, 139, 139, 139, 139, 139, 139, 139,  //
                            141, 143, 143, 147, 149, 149, 149, 149, 149, 149, 149, 149,  //
                            141, 143, 143, 147, 149, 149, 149, 149, 149, 149, 149, 149,  //
                            142, 143, 143, 147, 149, 149, 149, 149, 149, 149, 149, 149,  //
                            138, 140, 140, 143, 145, 145, 145, 145, 145, 145, 145, 145,  //
                            124, 126, 126, 129, 130, 130, 130, 130, 130, 130, 130, 130,  //
                            119, 121, 121, 125, 125, 125, 125, 125, 125, 125, 125, 125,  //
                            114, 115, 115, 119, 120, 120, 120, 120, 120, 120, 120, 120,  //
                            113, 114, 114, 118, 118, 118, 118, 118, 118, 118, 118, 118,  //
                            113, 114, 114, 118, 118, 118, 118, 118, 118, 118, 118, 118,  //
                            113, 114, 114, 118, 118, 118, 118, 118, 118, 118, 118, 118};
constexpr double kSecondAxisC[] = {500, 68, 56, 45, 32, 20, 10, 5, 0, -100};
constexpr double kSecondCorrection[] = {109, 106, 103, 100, 97, 94, 91, 88, 85};
constexpr double kSez3Table[] = {41, 45, 49, 51,  49,  49,  45, 50, 54,  56,  53,  53, 50,  54, 58,
                                 60, 58, 58, 54,  59,  63,  66, 63, 63,  58,  63,  68, 71,  68, 68,
                                 61, 67, 72, 77,  74,  74,  65, 71, 77,  83,  79,  79, 70,  77, 82,
                                 90, 86, 86, 74,  82,  88,  97, 93, 93,  80,  87,  94, 103, 98, 98,
                                 85, 92, 99, 107, 103, 103, 90, 97, 103, 110, 106, 106};
constexpr double kPressureCoefficientsByte[] = {114, 99, 88, 77, 66,  56,  46, 36,
                                                27,  17, 8,  0,  -10, -21, -31};
constexpr double kPressureCoefficientsWord[] = {3420, 2970, 2640, 2310, 1980, 1680, 1380, 1080,
                                                810,  510,  240,  0,    -300, -630, -930};
constexpr double kUnitTempTable[] = {231, 224, 216, 206, 195, 183, 170, 156, 142, 128,
                                     114, 101, 89,  78,  68,  59,  51,  44,  38,  33,
                                     29,  25,  22,  19,  16,  14,  12,  11,  10,  8};
constexpr double kUnitTempHeader[] = {18, 92, 5, -20, 30};  // pull-up hi/lo, step, T0, points
constexpr double kCalibrationSettings[] = {1, 5, 2};
constexpr double kRearEmulation[] = {5, 36};
constexpr double kOptionWords[] = {1044, 1};
constexpr double kRpmAxis[] = {500,  1000, 1500, 2000, 2500, 3000,
                               3500, 4000, 4500, 5000, 5500, 6000};
constexpr double kMaxCurrentMs[] = {3, 0};
constexpr double kSez2Table[] = {299,  400,  500,  599,  699,  800,  900, 1000,
                                 1100, 1199, 1300, 1399, 1500, 1600, 1699};
constexpr double kEmissionLoad[] = {2000, 2100, 2200, 2300};
constexpr double kSez3Axis[] = {450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000};
constexpr double kPressureAxis[] = {500, 550, 589, 630, 670,  709,  750, 790,
                                    829, 869, 910, 949, 1000, 1050, 1100};
constexpr double kDefaultInjectionMs[] = {2.5, 2.6, 2.7, 2.8, 2.9, 3.0, 3.1, 3.2};
constexpr double kCalibrationMinimumMs[] = {0.2, 0};
constexpr double kInjectionFilter[] = {1000, 977, 3125, 7812, 1172, 4687, 8984, 7812};
constexpr double kPetrolStrategyMs[] = {30, 0, 0, 30};
constexpr double kPetrolStrategy[] = {0, 8500};
constexpr double kKMapRowAxisMs[] = {2, 2.5, 3, 3.5, 4.5, 6, 8, 10, 12, 14, 16, 18};
constexpr double kMapSensor[] = {100, 500, 100, 500, 35, 826};
constexpr double kProgramVersions = 256;  // 1.0; the unit setup puts the options' values in

// clang-format off
constexpr ParameterLayout kParameters[] = {
    V(0, 20, 0),                                // serial number, one character per element
    S(1, 0),                                    // bit 0: not configured
    ReadOnly(S(2, 172)),                        // state, 172 = ready
    S(4, 2),                                    // lambda probe type
    S(5, 28),                                   // lambda reference (volt)
    S(6, 0),                                    // probe reading delay
    S(7, 5),                                    // cold probe time
    S(8, 31),                                   // cold probe reference, upper
    S(9, 15),                                   // cold probe reference, lower
    S(10, 31),                                  // hot probe reference, upper
    S(11, 15),                                  // hot probe reference, lower
    M(13, 2, 8, kSequence, 8),                  // injection sequence: order, output mask
    ReadOnly(V(14, 8, kSequence)),              // sequence observed by the unit
    S(15, 25, kCelsius),                        // change-over reducer temperature
    S(17, 60),                                  // change-over delay after start (s)
    S(20, 2),                                   // rpm signal selection
    ReadOnly(S(21, 2)),                         // hardware level
    S(22, 0),                                   // lean-out on extra injections
    S(23, 0),
    V(25, 10, 0),
    S(26, 0),                                   // throttle sensor bit field
    V(27, 48, 0),                               // notes: 64 characters packed in 48 bytes
    V(28, 5, 0),                                // diagnosis enables
    V(29, 5, 0),                                // fault words
    M(31, 3, 3, 0),                             // diagnosis actions
    ReadOnly(S(32, 0)),                         // gas injectors at fault, bit k = injector A + k
    ReadOnly(S(33, 0)),                         // petrol injector links at fault
    S(36, 129),                                 // gas level sensor type
    V(37, 4, kLevelThresholds),                 // gas level thresholds
    V(42, 10, kReducerAxisC, kCelsius),         // reducer correction breakpoints
    V(43, 9, kReducerCorrection),               // reducer correction
    S(52, 3),                                   // cylinders - 1
    V(53, 30, 0),                               // status byte, 0, configuration title
    S(54, 255),                                 // continuous injection time
    S(56, 10),                                  // holding current
    S(62, 0),                                   // low gas pressure time to petrol
    ReadOnly(S(67, 412)),                       // engine starts seen by the unit
    ReadOnly(S(68, 388)),                       // change-overs to gas
    S(70, 51),                                  // emulation levels (volt)
    S(71, 51),                                  // emulation level, high
    S(72, 5),                                   // emulation level, low
    V(81, 4, kDiagnosisLimitsC, kCelsius),      // sensor plausibility limits
    // The k-coefficient map, sized by the k-map the unit reports.
    M(84, kKMapRowsExtent, kKMapColumnsExtent, kKMap, 12),
    V(92, 10, kSecondAxisC, kCelsius),          // second temperature breakpoints
    V(93, 9, kSecondCorrection),                // second temperature correction
    S(109, 0),                                  // overlap time (fiftieths of s)
    S(110, 75),                                 // priming time (fiftieths of s)
    M(112, 3, 12, 26),                          // emission map rows 2 ... 4
    M(113, 12, 6, kSez3Table, 6),
    V(115, 6, 0),
    S(117, 0, kCelsius),                        // change-over second temperature
    S(118, 50),                                 // holding current frequency
    S(119, 45),                                 // holding current percentage
    S(122, 20),                                 // safety time
    ReadOnly(V(124, 2, 15)),                    // pressure table: entries, width in bytes
    V(129, 3, 128),                             // filters
    V(130, 12, 26),                             // emission map row 1
    S(134, 0),                                  // reducer temperature sensor type
    S(135, 150),                                // emulation rpm delay
    S(136, 100),
    S(137, 0),
    V(139, 30, kUnitTempTable),                 // the unit's second temperature table
    S(144, 60, kCelsius),                       // calibration gas temperature
    V(148, 2, 0),                               // injector type codes
    V(151, 3, kCalibrationSettings),
    V(170, 2, kRearEmulation),                  // rear probe emulation (volt)
    S(171, 0),                                  // lambda probe flags
    V(515, 2, kOptionWords),                    // option words A and B
    V(524, 12, kRpmAxis),                       // emission map rpm axis
    S(528, 1600),                               // change-over rpm, bit 0 = mode
    S(530, 0),
    S(536, 0, kMs),
    S(542, 45292),                              // last download, days since 30.12.1899
    S(571, 117),                                // time on gas (12.8 min units at T 2560)
    S(572, 23),                                 // time on petrol
    S(585, 5.5, kMs),                           // cut-off maximum current time
    V(586, 2, kMaxCurrentMs, kMs),              // maximum current time
    S(587, 1600),                               // displacement
    ReadOnly(S(588, kProgramVersions)),         // minimum tool version
    S(591, 0, kMs),
    S(594, 0, kMs),                             // gas injector closing time
    S(595, 1.5, kMs),                           // gas injector opening time
    ReadOnly(S(603, kProgramVersions)),         // recommended tool version
    V(607, 15, kSez2Table),
    V(623, 4, kEmissionLoad),                   // emission map load axis (milli)
    V(626, 12, kSez3Axis),
    ReadOnly(S(633, kFactoryTimeBase)),         // time base
    V(635, 15, kPressureAxis),                  // reducer table axis (milli)
    S(637, 0.3, kMs),                           // petrol injector dead time
    S(638, 1.1, kMs),                           // gas injector dead time
    V(639, kKMapColumnsExtent, 30, kMs),        // open-loop times per k-map column
    S(640, 0.6, kMs),
    V(643, 12, 0),                              // rich emulation delays
    V(645, 2, 0),                               // emulation options
    S(653, 8000),
    S(654, 2, kMs),                             // safety delay
    M(655, 8, 2, kDefaultInjectionMs, 1, kMs),  // default injection times
    V(657, 2, kCalibrationMinimumMs, kMs),      // calibration minimum deviation
    S(658, 12, kMs),                            // petrol time limit for change-over
    S(659, 0),                                  // calibration shift
    S(662, 2800),                               // calibration rpm
    V(664, 8, kInjectionFilter),
    V(665, 10, 0),
    V(666, 10, 0, kMs),
    V(667, 3, 0, kMs),                          // extra injection times
    S(668, 2, kMs),                             // petrol extra injection maximum
    V(672, 4, kPetrolStrategyMs, kMs),          // petrol strategy times
    V(673, 2, kPetrolStrategy),                 // petrol strategy rpm
    S(1140, 0),                                 // acceleration enrichment
    V(1148, 15, kPressureCoefficientsByte),     // reducer table, byte format
    V(1162, 5, kUnitTempHeader),                // header of the unit's table (139)
    M(1173, 4, 4, 0),                           // carburation correction per zone
    V(1182, 12, 0),                             // second bank correction (signed)
    V(1591, kKMapLastRowExtent, kKMapRowAxisMs, kMs),  // k-map row breakpoints
    V(1597, kKMapColumnsExtent, kRpmAxis),      // k-map column breakpoints (rpm)
    V(1632, 15, 0),
    V(1656, 6, kMapSensor),                     // pressure sensor settings
    V(1660, 15, kPressureCoefficientsWord),     // reducer table, word format
};
// clang-format on

constexpr bool IsWellFormed(std::span<const ParameterLayout> table) {
  int previous = -1;
  for (const ParameterLayout& entry : table) {
    if (entry.id <= previous || (entry.id & 0x100) != 0 || entry.id >= 2048) return false;
    if (entry.stride != 0 && entry.list.size() % entry.stride != 0) return false;
    if (entry.shape == Shape::Scalar && (entry.rows != 1 || entry.columns != 1)) return false;
    if (entry.shape == Shape::Vector && entry.rows != 1) return false;
    previous = entry.id;
  }
  return true;
}
static_assert(IsWellFormed(kParameters),
              "ids ascending, below 2048 and free of bit 8; strides divide their lists");

}  // namespace

std::span<const ParameterLayout> ParameterCatalogue() {
  return kParameters;
}

const ParameterLayout* FindParameterLayout(int id) {
  const auto it =
      std::lower_bound(std::begin(kParameters), std::end(kParameters), id,
                       [](const ParameterLayout& entry, int key) { return entry.id < key; });
  return it != std::end(kParameters) && it->id == id ? &*it : nullptr;
}

double FactoryValue(const ParameterLayout& entry, int row, int column) {
  if (entry.list.empty()) return entry.each;
  const std::size_t stride = entry.stride != 0 ? entry.stride : entry.list.size();
  const std::size_t listedRows = entry.list.size() / stride;
  const std::size_t r = std::min(static_cast<std::size_t>(std::max(row, 0)), listedRows - 1);
  const std::size_t c = std::min(static_cast<std::size_t>(std::max(column, 0)), stride - 1);
  return entry.list[r * stride + c];
}
