#include "link/ImageCatalogue.h"

#include "contracts/ParameterNumbers.h"

namespace datastore {
namespace {

constexpr ImageParameter S(std::uint16_t id) {
  return {id, 1, 1};
}
constexpr ImageParameter V(std::uint16_t id, std::uint16_t count) {
  return {id, 1, count};
}
constexpr ImageParameter M(std::uint16_t id, std::uint16_t rows, std::uint16_t columns) {
  return {id, rows, columns};
}

// clang-format off
constexpr ImageParameter kCatalogue[] = {
    V(0, 20),      // serial number, one character per element
    S(1),          // bit 0: not configured
    S(2),          // state, 172 = ready
    S(4),          // lambda probe type; bit 0 inverted, bit 7 emission map offset mode
    S(5), S(6), S(7), S(8), S(9), S(10), S(11),
    M(13, 2, 8),   // injection sequence: order, output mask
    V(14, 8),      // sequence observed by the unit
    S(15),         // change-over temperature
    S(17),
    S(20),         // rpm signal selection, bit 6 = rpm signal flag
    S(21),         // hardware level
    S(22), S(23),
    V(25, 10),
    S(26),         // bit field
    S(27),         // notes (held as text by the data store)
    V(28, 5), V(29, 5),  // diagnosis tables 2 and 1
    M(31, 3, 3),   // diagnosis matrix
    S(36),         // gas-level sensor type, bit 7 = thresholds inverted
    V(37, 4),      // gas-level thresholds
    V(42, 10),     // reducer-temperature breakpoints
    V(43, 9),      // reducer-temperature correction
    S(52),         // cylinders - 1
    V(53, 30),     // status byte, 0, 28 title characters
    S(54), S(56), S(62), S(67), S(68), S(70), S(71), S(72),
    V(81, 4),
    M(kParamKMap, kKMapMaxRows, kKMapMaxColumns),  // k-coefficient map
    V(92, 10),     // second-temperature breakpoints
    V(93, 9),      // second-temperature correction
    S(109), S(110),
    M(112, 3, 12), // emission map rows 2 ... 4
    M(113, 12, 6),
    V(115, 6),
    S(117), S(118), S(119), S(122), S(124),
    V(129, 3),
    V(130, 12),    // emission map row 1
    S(134),        // reducer-temperature sensor type
    S(135), S(136), S(137),
    V(139, 30),    // points of the unit's second-temperature table
    S(144),
    V(148, 2),     // injector type codes
    V(151, 3),
    V(170, 2),
    S(171),        // lambda probe flags
    V(515, 2),     // option words A and B
    V(524, 12),    // emission map rpm axis
    S(528),        // change-over rpm, bit 0 = mode
    S(530), S(536), S(542), S(571), S(572), S(585),
    V(586, 2),
    S(587),
    S(588),        // lowest program version the unit accepts (connection check)
    S(591), S(594), S(595),
    S(603),        // recommended program version (connection check)
    V(607, 15),
    V(623, 4),     // emission map load axis
    V(626, 12),
    S(633),        // time base
    V(635, 15),    // reducer table axis
    S(637), S(638),
    V(639, kKMapMaxColumns),  // one value per k-map column
    S(640),
    V(643, 12), V(645, 2),
    S(653), S(654),
    M(655, 8, 2),
    V(657, 2),
    S(658), S(659), S(662),
    V(664, 8), V(665, 10), V(666, 10), V(667, 3),
    S(668),
    V(672, 4), V(673, 2),
    S(1140),
    V(1148, 15),   // reducer table, compact format
    V(1162, 5),    // header of the unit's second-temperature table
    M(1173, 4, 4), // carburation correction per zone
    V(1182, 12),   // signed
    V(1591, kKMapMaxRows - 1),  // k-map row breakpoints (one per row but the last)
    V(1597, kKMapMaxColumns),   // k-map column breakpoints
    V(1632, 15),
    V(1656, 6),    // pressure-sensor settings
    V(1660, 15),   // reducer table, wide format
};
// clang-format on

constexpr bool AscendingAndInRange() {
  int previous = -1;
  for (const ImageParameter& p : kCatalogue) {
    if (p.id <= previous || p.id >= kParameterIdLimit || (p.id & 0x100) != 0) return false;
    if (p.rows == 0 || p.columns == 0) return false;
    previous = p.id;
  }
  return true;
}
static_assert(AscendingAndInRange(), "identifiers ascend, stay below 2048, never have bit 8");

}  // namespace

std::span<const ImageParameter> ImageCatalogue() {
  return kCatalogue;
}

}  // namespace datastore
