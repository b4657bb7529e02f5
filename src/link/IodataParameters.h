/*
 * Gives each fixed parameter number in the image the name the dedicated accessors use for it, plus
 * element positions within the title parameter.
 */
#pragma once

// Parameters and fixed positions the data store's dedicated accessors use (private to the
// implementation of TStreamDati).
namespace datastore {

// Read and written one element per character of the serial number, from element 0 up to the serial
// length.
inline constexpr int kParamSerial = 0;
// Bit 0x80 selects the emission map's offset mode and bit 0x01 marks the lambda signal inverted.
inline constexpr int kParamLambdaType = 4;
inline constexpr int kParamSequence = 13;
inline constexpr int kParamObservedSequence = 14;
// Stored through the reducer curve, so RewriteReducerTemperatures rewrites it whenever that curve
// changes.
inline constexpr int kParamReducerTemperature = 15;
inline constexpr int kParamRpmSignal = 20;
inline constexpr int kParamEcuFamily = 21;
inline constexpr int kParamBitField = 26;
inline constexpr int kParamDiagTable2 = 28;
inline constexpr int kParamDiagTable1 = 29;
inline constexpr int kParamDiagMatrix = 31;
inline constexpr int kParamLevelType = 36;
inline constexpr int kParamLevelThresholds = 37;
inline constexpr int kParamReducerAxis = 42;
inline constexpr int kParamReducerCorrection = 43;
inline constexpr int kParamCylinders = 52;
inline constexpr int kParamTitle = 53;
inline constexpr int kParamKMap = 84;
inline constexpr int kParamSecondAxis = 92;
inline constexpr int kParamSecondCorrection = 93;
inline constexpr int kParamEmisCells = 112;
// This and the calibration temperature are stored through the second curve and are rewritten by
// RewriteSecondTemperatures when that curve changes.
inline constexpr int kParamSecondChangeOverTemperature = 117;
inline constexpr int kParamEmisBase = 130;
inline constexpr int kParamReducerSensorType = 134;
// Together with the custom header these elements build the curve taken when the second curve comes
// from the ECU.
inline constexpr int kParamCustomTempPoints = 139;
inline constexpr int kParamCalibrationTemperature = 144;
inline constexpr int kParamInjectorType = 148;
inline constexpr int kParamProbeFlags = 171;
inline constexpr int kParamOptionWords = 515;
inline constexpr int kParamEmisRpm = 524;
inline constexpr int kParamChangeOver = 528;
inline constexpr int kParamLastProgDate = 542;
inline constexpr int kParamEmisLoad = 623;
inline constexpr int kParamTimeBase = 633;
inline constexpr int kParamGasTableAxis = 635;
inline constexpr int kParamGasTableCompact = 1148;
inline constexpr int kParamCustomTempHeader = 1162;
inline constexpr int kParamZoneCorrection = 1173;
inline constexpr int kParamKMapRowAxis = 1591;
inline constexpr int kParamKMapColAxis = 1597;
inline constexpr int kParamMapSensor = 1656;
inline constexpr int kParamGasTableWide = 1660;

// Parameter 53: element 0 the status byte, element 1 zero, then the title.
inline constexpr int kTitleStatusElement = 0;
// The title text starts after the status byte and the zero element.
inline constexpr int kTitleFirstCharacter = 2;

}  // namespace datastore
