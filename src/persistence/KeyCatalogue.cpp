/*
 * Builds the fixed table of 111 configuration entries in transfer order, and the order in which
 * sections are written. E fills every field, with the usual values for alternate code, size,
 * progress and write access. S narrows E to one scalar key. Sized, Weighed, Alternate and ReadOnly
 * each return a copy with their own fields changed, so they nest around E or S. Each default value
 * carries a unit tag that later conversion reads. KeyCatalogue and CatalogueEntryNumber hand out
 * the table itself, and kWrittenSectionOrder names each section once, in the order of its first
 * entry.
 */
#include "persistence/KeyCatalogue.h"

#include <array>

#include "link/DataCode.h"

namespace persistence {
namespace {

using G = TransferGroup;
using K = KeyShape;
using L = DefaultLayout;
using X = TransferRule;
using datastore::kGasTableCompactCode;
using datastore::kGasTableWideCode;
using datastore::kInjectorTypeCode;
using datastore::kObservedSequenceCode;
using datastore::kOptionWordsCode;
using datastore::kSerialNumberCode;
using datastore::kTitleCode;

// N to M tag a number with its DefaultUnit. Only N's number is used as given; the others are
// converted later with the run's time base or a temperature curve, so T(2.5) holds 2.5 ms, not
// time units.
constexpr DefaultValue N(double raw) {
  return {DefaultUnit::Raw, raw};
}
constexpr DefaultValue T(double ms) {
  return {DefaultUnit::Milliseconds, ms};
}
constexpr DefaultValue T10(double ms) {
  return {DefaultUnit::TenMilliseconds, ms};
}
constexpr DefaultValue R(double celsius) {
  return {DefaultUnit::ReducerCelsius, celsius};
}
constexpr DefaultValue M(double celsius) {
  return {DefaultUnit::MotorCelsius, celsius};
}

// An entry transferred with its own code, of fixed size, weighted by its code.
constexpr CatalogueEntry E(int number, G group, const char* section, K shape, const char* keys,
                           int code, int parameter, int count, int rows, L layout,
                           std::span<const DefaultValue> defaults,
                           TransferRule rule = TransferRule::None) {
  // Every entry starts with no alternate code, Fixed size, the transfer code as its progress
  // weight, no progress code and not read-only. The wrappers below change those fields afterwards.
  return {number,
          group,
          section,
          shape,
          keys,
          code,
          kNoCode,
          parameter,
          EntrySize::Fixed,
          count,
          rows,
          layout,
          defaults,
          ProgressStep::TransferCode,
          kNoCode,
          rule,
          false};
}

// One scalar key with one raw or converted default.
constexpr CatalogueEntry S(int number, G group, const char* section, const char* key, int code,
                           std::span<const DefaultValue> defaults,
                           TransferRule rule = TransferRule::None) {
  // A null section gives KeyShape::None, so the entry is only exchanged with the control unit and
  // its null key is never spelt. A scalar is one value in one row under List, so its defaults hold
  // one value.
  return E(number, group, section, section ? K::Named : K::None, key, code, kNoCode, 1, 1, L::List,
           defaults, rule);
}

// Each wrapper takes the entry by value and returns the changed copy, so it works inside a
// constexpr initialiser. Each touches only its own fields, so the nesting order of Sized and
// Weighed does not matter.
constexpr CatalogueEntry Sized(CatalogueEntry entry, EntrySize size) {
  entry.size = size;
  return entry;
}

// FixedCode and FixedPerRow read progressCode, so they are passed with a code, as entries 7 to 10
// and 12 are. Nothing keeps the default kNoCode.
constexpr CatalogueEntry Weighed(CatalogueEntry entry, ProgressStep step, int code = kNoCode) {
  entry.progress = step;
  entry.progressCode = code;
  return entry;
}

// Used by entries 77 and 95. For 95 the code given equals its parameter number, 148.
constexpr CatalogueEntry Alternate(CatalogueEntry entry, int code) {
  entry.alternateCode = code;
  return entry;
}

// Applied to entries 2, 29, 49 and 50.
constexpr CatalogueEntry ReadOnly(CatalogueEntry entry) {
  entry.readOnly = true;
  return entry;
}

// Shared single defaults.
constexpr DefaultValue kZero[] = {N(0)};
// Zero tagged as milliseconds, for time entries such as 32, 58 and 97; kZero stays raw.
constexpr DefaultValue kTimeZero[] = {T(0)};

// Two raw values for entry 1's two named keys, Flag1 then Flag2.
constexpr DefaultValue kFlags[] = {N(1044), N(1)};
// The single value of entry 2, which has no key.
constexpr DefaultValue kTimeBase[] = {N(2560)};
// Five values for entry 4, keys ParametriTempMotore0 to ParametriTempMotore4.
constexpr DefaultValue kMotorParameters[] = {N(18), N(92), N(5), N(-20), N(30)};
// Thirty raw values, one for each element of entry 5, from EcuTempMotore0 to EcuTempMotore29.
constexpr DefaultValue kMotorCurve[] = {
    N(231), N(224), N(216), N(206), N(195), N(183), N(170), N(156), N(142), N(128),
    N(114), N(101), N(89),  N(78),  N(68),  N(59),  N(51),  N(44),  N(38),  N(33),
    N(29),  N(25),  N(22),  N(19),  N(16),  N(14),  N(12),  N(11),  N(10),  N(8)};
// Twelve times for entry 7, which is sized by R, so only the first R of them are used.
constexpr DefaultValue kKMapRowTimes[] = {T(2.0), T(2.5),  T(3.0),  T(3.5),  T(4.5),  T(6.0),
                                          T(8.0), T(10.0), T(12.0), T(14.0), T(16.0), T(18.0)};
// Under Each, every open-loop column of entry 9 gets 30 ms, for however many columns C gives.
constexpr DefaultValue kOpenLoopTime[] = {T(30)};
// Spread over entry 8's C columns. With C = 12, element i is (i + 1) x 6000 / 12, giving 500, 1000
// ... 6000. With C = 5 it gives 1200, 2400 ... 6000.
constexpr DefaultValue kTopColumnSpeed[] = {N(6000)};
// 13 rows of 12 columns; only rows 0 ... R and columns 0 ... C - 1 are used.
constexpr DefaultValue kKMapDefaults[] = {
    N(120), N(123), N(123), N(123), N(123), N(123), N(123), N(123), N(123), N(123), N(123), N(123),
    N(124), N(126), N(126), N(128), N(130), N(130), N(130), N(130), N(130), N(130), N(130), N(130),
    N(134), N(136), N(136), N(139), N(139), N(139), N(139), N(139), N(139), N(139), N(139), N(139),
    N(141), N(143), N(143), N(147), N(149), N(149), N(149), N(149), N(149), N(149), N(149), N(149),
    N(141), N(143), N(143), N(147), N(149), N(149), N(149), N(149), N(149), N(149), N(149), N(149),
    N(142), N(143), N(143), N(147), N(149), N(149), N(149), N(149), N(149), N(149), N(149), N(149),
    N(138), N(140), N(140), N(143), N(145), N(145), N(145), N(145), N(145), N(145), N(145), N(145),
    N(124), N(126), N(126), N(129), N(130), N(130), N(130), N(130), N(130), N(130), N(130), N(130),
    N(119), N(121), N(121), N(125), N(125), N(125), N(125), N(125), N(125), N(125), N(125), N(125),
    N(114), N(115), N(115), N(119), N(120), N(120), N(120), N(120), N(120), N(120), N(120), N(120),
    N(113), N(114), N(114), N(118), N(118), N(118), N(118), N(118), N(118), N(118), N(118), N(118),
    N(113), N(114), N(114), N(118), N(118), N(118), N(118), N(118), N(118), N(118), N(118), N(118),
    N(113), N(114), N(114), N(118), N(118), N(118), N(118), N(118), N(118), N(118), N(118), N(118)};
constexpr DefaultValue kTipoDiLambda[] = {N(2)};
constexpr DefaultValue kRifLambda[] = {N(28)};
constexpr DefaultValue kFive[] = {N(5)};
// One array may serve several entries: kThirtyOne and kFifteen each serve two of entries 17 to 20,
// taken in turn.
constexpr DefaultValue kThirtyOne[] = {N(31)};
constexpr DefaultValue kFifteen[] = {N(15)};
// Twelve values for entry 21, keys RifGiri0 to RifGiri11.
constexpr DefaultValue kEngineSpeeds[] = {N(500),  N(1000), N(1500), N(2000), N(2500), N(3000),
                                          N(3500), N(4000), N(4500), N(5000), N(5500), N(6000)};
// Two rows of eight for entry 22's 8-column, 2-row matrix, row 0 first. Entry 23 takes only the
// first eight, row 0, as its own defaults.
constexpr DefaultValue kSequence[] = {N(0), N(1), N(2), N(3), N(182), N(182), N(182), N(182),
                                      N(1), N(2), N(4), N(8), N(0),   N(0),   N(0),   N(0)};
// One temperature on the reducer curve, for entry 24.
constexpr DefaultValue kChangeOverTemperature[] = {R(25)};
// Shared by entries 25 and 55.
constexpr DefaultValue k1600[] = {N(1600)};
constexpr DefaultValue kSixty[] = {N(60)};
constexpr DefaultValue kTwo[] = {N(2)};
constexpr DefaultValue kLevelSensorType[] = {N(129)};
// Four values for entry 36, whose sensor type default is in kLevelSensorType.
constexpr DefaultValue kLevelSensor[] = {N(199), N(140), N(93), N(39)};
// Ten values for entry 37. The two ends stay raw at 0 and 255, and the eight between are
// temperatures converted on the reducer curve. kMotorReferences has the same shape on the motor
// curve, for entry 59.
constexpr DefaultValue kReducerReferences[] = {N(0),  R(70), R(60), R(50), R(40),
                                               R(35), R(30), R(25), R(20), N(255)};
// Nine values, matching entry 38's count; kMotorCoefficients does the same for entry 60.
constexpr DefaultValue kReducerCoefficients[] = {N(100), N(99), N(97), N(94), N(92),
                                                 N(90),  N(88), N(86), N(84)};
constexpr DefaultValue kThree[] = {N(3)};
// The default of entry 42.
constexpr DefaultValue k255[] = {N(255)};
constexpr DefaultValue kTen[] = {N(10)};
constexpr DefaultValue k51[] = {N(51)};
// 5.5 ms, for entry 54.
constexpr DefaultValue kCutoffCurrentTime[] = {T(5.5)};
// In entry 56's element order: two reducer-curve temperatures, then two motor-curve temperatures.
constexpr DefaultValue kDiagnosisTemperatures[] = {R(-40), R(180), M(-40), M(180)};
// The opening time of entry 57.
constexpr DefaultValue kInjectorOpening[] = {T(1.5)};
constexpr DefaultValue kMotorReferences[] = {N(0),  M(68), M(56), M(45), M(32),
                                             M(20), M(10), M(5),  M(0),  N(255)};
constexpr DefaultValue kMotorCoefficients[] = {N(109), N(106), N(103), N(100), N(97),
                                               N(94),  N(91),  N(88),  N(85)};
// Fifteen values for entry 61, keys Prt00000 to Prt000014 in section Sez0002.
constexpr DefaultValue kSez0002Speeds[] = {N(299),  N(400),  N(500),  N(599),  N(699),
                                           N(800),  N(900),  N(1000), N(1100), N(1199),
                                           N(1300), N(1399), N(1500), N(1600), N(1699)};
// The default of entry 64.
constexpr DefaultValue k75[] = {N(75)};
// Four values for entry 65.
constexpr DefaultValue kEmulationSpeeds[] = {N(2000), N(2100), N(2200), N(2300)};
// Shared by entry 66, where Each sets all 12 x 3 = 36 cells, and by entry 82's twelve elements.
constexpr DefaultValue k26[] = {N(26)};
// Seventy-two values printed six lines of twelve. Entry 67 is 12 rows of 6 columns, and List fills
// row after row, so each printed line holds two matrix rows.
constexpr DefaultValue kSez0003Map[] = {
    N(41), N(45), N(49), N(51),  N(49),  N(49),  N(45), N(50), N(54),  N(56),  N(53),  N(53),
    N(50), N(54), N(58), N(60),  N(58),  N(58),  N(54), N(59), N(63),  N(66),  N(63),  N(63),
    N(58), N(63), N(68), N(71),  N(68),  N(68),  N(61), N(67), N(72),  N(77),  N(74),  N(74),
    N(65), N(71), N(77), N(83),  N(79),  N(79),  N(70), N(77), N(82),  N(90),  N(86),  N(86),
    N(74), N(82), N(88), N(97),  N(93),  N(93),  N(80), N(87), N(94),  N(103), N(98),  N(98),
    N(85), N(92), N(99), N(107), N(103), N(103), N(90), N(97), N(103), N(110), N(106), N(106)};
// Twelve values for entry 68.
constexpr DefaultValue kSez0003Axis[] = {N(450), N(500), N(550), N(600), N(650), N(700),
                                         N(750), N(800), N(850), N(900), N(950), N(1000)};
// Zero degrees on the motor curve for entry 71, converted, not raw 0.
constexpr DefaultValue kMotorChangeOver[] = {M(0)};
constexpr DefaultValue k50[] = {N(50)};
constexpr DefaultValue k45[] = {N(45)};
// Six values, in the order of entry 74's six named keys.
constexpr DefaultValue kMapSensors[] = {N(100), N(500), N(100), N(500), N(35), N(826)};
constexpr DefaultValue k20[] = {N(20)};
// Fifteen references for entry 76; kPressureCoefficients gives entry 77 fifteen values too, some
// of them negative.
constexpr DefaultValue kPressureReferences[] = {N(500), N(550), N(589),  N(630),  N(670),
                                                N(709), N(750), N(790),  N(829),  N(869),
                                                N(910), N(949), N(1000), N(1050), N(1100)};
constexpr DefaultValue kPressureCoefficients[] = {N(114), N(99), N(88),  N(77),  N(66),
                                                  N(56),  N(46), N(36),  N(27),  N(17),
                                                  N(8),   N(0),  N(-10), N(-21), N(-31)};
constexpr DefaultValue kPetrolDeadTime[] = {T(0.3)};
constexpr DefaultValue kGasDeadTime[] = {T(1.1)};
constexpr DefaultValue kOutOfStableTime[] = {T(0.6)};
// Three values for entry 81's three named keys. The middle one is written to TempoEmulazioneMagra1
// in [Emulazione], not in [Iniezione].
constexpr DefaultValue kFilters[] = {N(128), N(128), N(128)};
// Shared by entries 84 and 95. Under InjectorType, only element 1 of 95 goes to files.
constexpr DefaultValue kZeroPair[] = {N(0), N(0)};
constexpr DefaultValue k100[] = {N(100)};
constexpr DefaultValue k8000[] = {N(8000)};
constexpr DefaultValue kTwoMs[] = {T(2)};
// Eight values for entry 90's 8 rows of 2 cells under PerRow. Each row's two cells take that row's
// value, so row 0 is 2.5 ms twice and row 7 is 3.2 ms twice.
constexpr DefaultValue kDefaultInjectionTimes[] = {T(2.5), T(2.6), T(2.7), T(2.8),
                                                   T(2.9), T(3.0), T(3.1), T(3.2)};
// Sixty degrees on the motor curve, for entry 91.
constexpr DefaultValue kSelfCalibrationTemperature[] = {M(60)};
// Entry 92's two keys: a time for ScartoMinimoTaratura0, then a raw 0.
constexpr DefaultValue kCalibrationMinimum[] = {T(0.2), N(0)};
constexpr DefaultValue kPetrolChangeOverMax[] = {T(12)};
// Entry 96's two keys: 3 ms, then a raw 0.
constexpr DefaultValue kMaxCurrentTimes[] = {T(3), N(0)};
constexpr DefaultValue k2800[] = {N(2800)};
// Three values for entry 100.
constexpr DefaultValue kSelfCalibration[] = {N(1), N(5), N(2)};
// Units mixed in one list for entry 101. Element 0 stays raw, elements 3 and 7 use the ten-times
// scale, and the rest are milliseconds.
constexpr DefaultValue kInjectionFilter[] = {N(1000), T(2.5), T(8),  T10(200),
                                             T(3),    T(12),  T(23), T10(200)};
// Entry 107's four values: the outer two are 30 ms each, the inner two are raw zeros.
constexpr DefaultValue kSez0004Times[] = {T(30), N(0), N(0), T(30)};
// Entry 108's two raw values.
constexpr DefaultValue kSez0004[] = {N(0), N(8500)};
// Entry 110's two raw values.
constexpr DefaultValue kRearEmulation[] = {N(5), N(36)};

// Used by entries 6, 11, 12, 41 and 111, whose layout is Computed or None, so no list is laid out.
constexpr std::span<const DefaultValue> kNoDefaults{};

// Section names as spelt in the file. Reads match them without regard to ASCII case.
// kWrittenSectionOrder repeats them as literals, so a rename must change both places.
constexpr const char* kGen = "Generale";
constexpr const char* kTemp = "Temperatura";
constexpr const char* kKMapSection = "MappaCoefficientiK";
constexpr const char* kLambda = "Lambda";
constexpr const char* kChange = "Accensione-Cambio";
constexpr const char* kLevel = "SensoreDiLivello";
constexpr const char* kDiag = "Diagnosi";
constexpr const char* kRich = "Arricchimento";
constexpr const char* kInj = "Iniezione";
constexpr const char* kEmul = "Emulazione";
constexpr const char* kSelf = "AutoTaratura";

// Entry n sits at index n - 1. The position is the transfer order, so moving an entry changes the
// unit exchanges, the progress steps and the written section order. For matrices, count is columns
// and rows is rows: entry 39 has 3 x 3 = 9 cells, entry 66 has 36, and entry 98 has 16. Entries
// sized by R or C give their largest size: entry 10 holds up to 13 rows of 12, its rows being R +
// 1, so R = 12 uses all 13.
constexpr CatalogueEntry kCatalogue[] = {
    E(1, G::Fuel, kGen, K::Named, "Flag1,Flag2", kOptionWordsCode, 515, 2, 1, L::List, kFlags),
    ReadOnly(S(2, G::Base, nullptr, nullptr, 633, kTimeBase, X::TimeBase)),
    S(3, G::Base, kTemp, "TipoSensoreTemperaturaGas", 134, kZero, X::ReducerSensorType),
    E(4, G::Base, kTemp, K::Indexed, "ParametriTempMotore", 21898, 1162, 5, 1, L::List,
      kMotorParameters),
    E(5, G::Base, kTemp, K::Indexed, "EcuTempMotore", 123275, 139, 30, 1, L::List, kMotorCurve,
      X::UnitTemperatureTable),
    Weighed(E(6, G::FuelOrKMap, kKMapSection, K::Named, "NumeroRighe,NumeroColonne", kNoCode,
              kNoCode, 2, 1, L::Computed, kNoDefaults, X::KMapSize),
            ProgressStep::Nothing),
    Weighed(Sized(E(7, G::FuelOrKMap, "RiferimentiTempiK", K::Indexed, "RifTempiK", 1847, 1591, 12,
                    1, L::List, kKMapRowTimes, X::KMapSized),
                  EntrySize::KMapRows),
            ProgressStep::FixedCode, 50999),
    Weighed(Sized(E(8, G::Fuel, "RiferimentiGiriK", K::Indexed, "RifGiriK", 1853, 1597, 12, 1,
                    L::Spread, kTopColumnSpeed, X::KMapSized),
                  EntrySize::KMapColumns),
            ProgressStep::FixedCode, 51005),
    Weighed(Sized(E(9, G::Fuel, "TempiKOpenLoop", K::Indexed, "TOpenLoop", 895, 639, 12, 1, L::Each,
                    kOpenLoopTime, X::KMapSized),
                  EntrySize::KMapColumns),
            ProgressStep::FixedCode, 50047),
    Weighed(Sized(E(10, G::Fuel, kKMapSection, K::Matrix, "MappaK", 340, 84, 12, 13, L::List,
                    kKMapDefaults, X::KMap),
                  EntrySize::KMapRowsPlusOne),
            ProgressStep::FixedPerRow, 49492),
    E(11, G::Base, nullptr, K::None, nullptr, kSerialNumberCode, 0, 20, 1, L::None, kNoDefaults),
    Weighed(E(12, G::Base, kGen, K::Named, "NoteConfig", 27, kNoCode, 48, 1, L::Computed,
              kNoDefaults, X::Notes),
            ProgressStep::FixedCode, 196891),
    S(13, G::Fuel, kLambda, "TipoDiLambda", 4, kTipoDiLambda),
    S(14, G::Base, kLambda, "RifLambda", 5, kRifLambda),
    S(15, G::Base, kLambda, "RitardoLetturaSonda", 6, kZero),
    S(16, G::Base, kLambda, "TempoSondaFredda", 7, kFive),
    S(17, G::Base, kLambda, "RifSupSondaFredda", 8, kThirtyOne),
    S(18, G::Base, kLambda, "RifInfSondaFredda", 9, kFifteen),
    S(19, G::Base, kLambda, "RifSupSondaCalda", 10, kThirtyOne),
    S(20, G::Base, kLambda, "RifInfSondaCalda", 11, kFifteen),
    E(21, G::Fuel, "RiferimentiGiri", K::Indexed, "RifGiri", 49932, 524, 12, 1, L::List,
      kEngineSpeeds),
    E(22, G::Base, "Sez0001", K::Matrix, "Prt0000", 33037, 13, 8, 2, L::List, kSequence),
    E(23, G::Base, nullptr, K::None, nullptr, kObservedSequenceCode, 14, 8, 1, L::List,
      std::span(kSequence).first(8), X::LearntSequenceCopy),
    S(24, G::Fuel, kChange, "TemperaturaCambio", 15, kChangeOverTemperature),
    S(25, G::Fuel, kChange, "GiriPerCambio", 528, k1600),
    S(26, G::Fuel, kChange, "RitardoMinimoCambio", 17, kSixty),
    S(27, G::Base, nullptr, nullptr, 530, kZero),
    S(28, G::Base, kChange, "NumeroCilindri", 20, kTwo),
    ReadOnly(S(29, G::Base, nullptr, nullptr, 21, kTwo, X::EcuFamily)),
    S(30, G::Fuel, kKMapSection, "SmagrimentoExtra", 22, kZero),
    S(31, G::Base, nullptr, nullptr, 23, kZero),
    S(32, G::Base, nullptr, nullptr, 536, kTimeZero),
    E(33, G::Base, nullptr, K::None, nullptr, 41241, 25, 10, 1, L::Each, kZero),
    S(34, G::Fuel, "TPS", "TipoDiTps", 26, kZero),
    S(35, G::Fuel, kLevel, "TipoSensore", 36, kLevelSensorType),
    E(36, G::Fuel, kLevel, K::Indexed, "RifSensore", 16677, 37, 4, 1, L::List, kLevelSensor),
    E(37, G::Fuel, kTemp, K::Indexed, "Rif", 41258, 42, 10, 1, L::List, kReducerReferences),
    E(38, G::Fuel, kTemp, K::Indexed, "Coeff", 37163, 43, 9, 1, L::List, kReducerCoefficients),
    E(39, G::Base, kDiag, K::Matrix, "Azione", 12575, 31, 3, 3, L::Each, kZero),
    S(40, G::Base, kRich, "TipoIniezione", 52, kThree),
    E(41, G::Fuel, kGen, K::Named,
      "Ufficiale,NomeConfigurazione,DescrizAuto,Euro,CentCubici,Valvole,N cilindri,Potenza,"
      "Motore,Centralina,Cambio,AnnoVettura,VersioneFile",
      kTitleCode, 53, 30, 1, L::Computed, kNoDefaults, X::VehicleRecord),
    S(42, G::Fuel, kInj, "TempoInjContinua", 54, k255),
    S(43, G::Fuel, kRich, "CorrenteMantenimento", 56, kTen),
    E(44, G::Base, kDiag, K::Indexed, "Stato", 20765, 29, 5, 1, L::Each, kZero, X::DiagnosisStates),
    E(45, G::Base, kDiag, K::Indexed, "Abilitazione", 20764, 28, 5, 1, L::Each, kZero),
    S(46, G::Base, nullptr, nullptr, 571, kZero),
    S(47, G::Base, nullptr, nullptr, 572, kZero),
    S(48, G::Fuel, kLevel, "TempoRitBenzina", 62, kZero),
    ReadOnly(S(49, G::Base, nullptr, nullptr, 67, kZero)),
    ReadOnly(S(50, G::Base, nullptr, nullptr, 68, kZero)),
    S(51, G::Fuel, kEmul, "Prt0002", 70, k51),
    S(52, G::Fuel, kEmul, "LivelloAlto", 71, k51),
    S(53, G::Fuel, kEmul, "LivelloBasso", 72, kFive),
    S(54, G::Fuel, kRich, "TempoMaxCorrenteCutoff", 585, kCutoffCurrentTime),
    S(55, G::Fuel, kGen, "Cilindrata", 587, k1600),
    E(56, G::Base, kDiag, K::Indexed, "Temperatura", 16721, 81, 4, 1, L::List,
      kDiagnosisTemperatures),
    S(57, G::Fuel, kInj, "TempoAperturaIniettore", 595, kInjectorOpening),
    S(58, G::Fuel, kInj, "TempoChiusuraIniettore", 594, kTimeZero),
    E(59, G::Fuel, kTemp, K::Indexed, "RifMot", 41308, 92, 10, 1, L::List, kMotorReferences),
    E(60, G::Fuel, kTemp, K::Indexed, "CoeffMot", 37213, 93, 9, 1, L::List, kMotorCoefficients),
    E(61, G::Fuel, "Sez0002", K::Indexed, "Prt0000", 62303, 607, 15, 1, L::List, kSez0002Speeds),
    E(62, G::Fuel, "Sez0002", K::Indexed, "Prt0001", 63328, 1632, 15, 1, L::Each, kZero),
    S(63, G::Fuel, kChange, "TempoSovrapposizione", 109, kZero),
    S(64, G::Fuel, kChange, "TempoCicchetto", 110, k75),
    E(65, G::Fuel, kEmul, K::Indexed, "Prt0001", 17263, 623, 4, 1, L::List, kEmulationSpeeds),
    E(66, G::Fuel, kEmul, K::Matrix, "Prt0000", 49520, 112, 12, 3, L::Each, k26),
    E(67, G::Fuel, "Sez0003", K::Matrix, "Prt0000", 24945, 113, 6, 12, L::List, kSez0003Map),
    E(68, G::Fuel, "Sez0003", K::Indexed, "Prt0001", 50034, 626, 12, 1, L::List, kSez0003Axis),
    E(69, G::Fuel, "Sez0003", K::Indexed, "Prt0002", 24947, 115, 6, 1, L::Each, kZero),
    S(70, G::Fuel, "Sez0003", "Prt0003", 1140, kZero),
    S(71, G::Fuel, kChange, "TemperaturaMotoreCambio", 117, kMotorChangeOver),
    S(72, G::Fuel, kRich, "FreqHoldingCurrent", 118, k50),
    S(73, G::Fuel, kRich, "ValPercHoldingCurrent", 119, k45),
    E(74, G::Fuel, kGen, K::Named,
      "OffsetMapInterno,PendenzaMapInterno,OffsetMapEsterno,PendenzaMapEsterno,OffsetDiff,"
      "PendenzaDiff",
      26488, 1656, 6, 1, L::List, kMapSensors),
    S(75, G::Base, kRich, "SafetyTime", 122, k20),
    E(76, G::Fuel, "PressioneDifferenziale", K::Indexed, "RifPressDiff", 62331, 635, 15, 1, L::List,
      kPressureReferences),
    Alternate(
        E(77, G::Fuel, "PressioneDifferenziale", K::Indexed, "CoeffPressDiff", kGasTableCompactCode,
          1148, 15, 1, L::List, kPressureCoefficients, X::PressureCoefficients),
        kGasTableWideCode),
    S(78, G::Fuel, kInj, "TempoMortoIniettoreBenzina", 637, kPetrolDeadTime),
    S(79, G::Fuel, kInj, "TempoMortoIniettoreGas", 638, kGasDeadTime),
    S(80, G::Fuel, kInj, "TempoFuoriStabilizzato", 640, kOutOfStableTime),
    E(81, G::Fuel, kInj, K::Named, "KFiltro,Emulazione:TempoEmulazioneMagra1,KFiltro2", 12673, 129,
      3, 1, L::List, kFilters),
    E(82, G::Fuel, kEmul, K::Indexed, "RiferimentiSondaLambda", 49538, 130, 12, 1, L::Each, k26),
    E(83, G::Fuel, kEmul, K::Indexed, "RitardoEmulazioneRicca", 50051, 643, 12, 1, L::Each, kZero),
    E(84, G::Fuel, kEmul, K::Named, "Opzione1,Opzione2", 9093, 645, 2, 1, L::List, kZeroPair),
    S(85, G::Fuel, kEmul, "RitardoGiriEmulazione", 135, kZero, X::EmulationDelay),
    S(86, G::Fuel, kEmul, "SmagrimentoRientroCutoff", 136, k100),
    S(87, G::Fuel, kEmul, "NumeroIniettateSmagrimento", 137, kZero),
    S(88, G::Fuel, kEmul, "TempoEmulazioneMagra0", 653, k8000),
    S(89, G::Base, kRich, "SafeDelay", 654, kTwoMs, X::SafeDelay),
    E(90, G::Fuel, "TInjDefault", K::Matrix, "TInjDefault", 9103, 655, 2, 8, L::PerRow,
      kDefaultInjectionTimes),
    S(91, G::Fuel, kChange, "TemperaturaAutotaratura", 144, kSelfCalibrationTemperature),
    E(92, G::Fuel, kSelf, K::Named, "ScartoMinimoTaratura0,ScartoMinimoTaratura1", 9105, 657, 2, 1,
      L::List, kCalibrationMinimum),
    S(93, G::Fuel, kChange, "TInjBenzMaxCambio", 658, kPetrolChangeOverMax),
    S(94, G::Fuel, kSelf, "SpostamentoTaratura", 659, kZero),
    Alternate(E(95, G::Fuel, kInj, K::Named, "TipoIniettoreSoftware", kInjectorTypeCode, 148, 2, 1,
                L::List, kZeroPair, X::InjectorType),
              148),
    E(96, G::Fuel, kRich, K::Named, "TempoMaxCorrente,TempoMaxCorrente1", 9034, 586, 2, 1, L::List,
      kMaxCurrentTimes, X::MaxCurrentTime),
    S(97, G::Fuel, kInj, "Prt0000", 591, kTimeZero, X::InjectorOpeningTime),
    E(98, G::Fuel, kSelf, K::Matrix, "MappaCorrAutotaratura", 17813, 1173, 4, 4, L::Each, kZero),
    S(99, G::Fuel, kSelf, "GiriAutotaratura", 662, k2800),
    E(100, G::Fuel, kSelf, K::Indexed, "ParametriAutotaratura", 12695, 151, 3, 1, L::List,
      kSelfCalibration),
    E(101, G::Fuel, "TInjFiltro", K::Indexed, "TInjFiltro", 33688, 664, 8, 1, L::List,
      kInjectionFilter),
    E(102, G::Base, nullptr, K::None, nullptr, 41881, 665, 10, 1, L::Each, kZero),
    E(103, G::Base, nullptr, K::None, nullptr, 41882, 666, 10, 1, L::Each, kTimeZero),
    E(104, G::Fuel, kInj, K::Indexed, "TempiExtraIniettate", 13211, 667, 3, 1, L::Each, kTimeZero),
    S(105, G::FuelOrKMap, kInj, "TempoMaxExtraInjBenz", 668, kTwoMs),
    E(106, G::Fuel, kInj, K::Indexed, "CorrSecondaBancata", 50590, 1182, 12, 1, L::Each, kZero),
    E(107, G::Base, "Sez0004", K::Indexed, "Prt0001", 17312, 672, 4, 1, L::List, kSez0004Times),
    E(108, G::Base, "Sez0004", K::Indexed, "Prt0000", 9121, 673, 2, 1, L::List, kSez0004),
    S(109, G::Base, kEmul, "TipiLambda", 171, kZero, X::LambdaTypes),
    E(110, G::Base, kEmul, K::Indexed, "EmulazionePosteriore", 8618, 170, 2, 1, L::List,
      kRearEmulation),
    Weighed(E(111, G::Always, "Sez0000", K::Named, "Prt0000,Prt0001,Prt0002", 542, kNoCode, 3, 1,
              L::Computed, kNoDefaults),
            ProgressStep::Nothing),
};

// Checks only the count; nothing here ties each entry's number to its position.
static_assert(std::size(kCatalogue) == 111);

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const CatalogueEntry> KeyCatalogue() {
  return kCatalogue;
}

// Entry 1 is kCatalogue[0]. The caller keeps number within 1 to 111, as nothing here checks it.
const CatalogueEntry& CatalogueEntryNumber(int number) {
  return kCatalogue[number - 1];
}

namespace {
// Lists each section used in the catalogue once, in the order of its first entry: Generale from
// entry 1, Temperatura from 3, MappaCoefficientiK from 6, and so on to Sez0000 from 111. Entry
// 81's [Emulazione] key lands in a section already listed from entry 51.
constexpr const char* kWrittenSectionOrder[] = {
    "Generale",
    "Temperatura",
    "MappaCoefficientiK",
    "RiferimentiTempiK",
    "RiferimentiGiriK",
    "TempiKOpenLoop",
    "Lambda",
    "RiferimentiGiri",
    "Sez0001",
    "Accensione-Cambio",
    "TPS",
    "SensoreDiLivello",
    "Diagnosi",
    "Arricchimento",
    "Iniezione",
    "Emulazione",
    "Sez0002",
    "Sez0003",
    "PressioneDifferenziale",
    "TInjDefault",
    "AutoTaratura",
    "TInjFiltro",
    "Sez0004",
    "Sez0000",
};
}  // namespace

// A view of the static list above, valid for the whole run.
std::span<const char* const> WrittenSectionOrder() {
  return kWrittenSectionOrder;
}

}  // namespace persistence
