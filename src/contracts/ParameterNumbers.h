#pragma once

// Parameter numbers of the control unit (0 ... 2047): the one place each is named. The tool, the
// base-configuration generator and the virtual unit all take them from here. A parameter is
// S scalar, V n a vector of n elements, M r x c a matrix.
namespace datastore {

inline constexpr int kParamSerial = 0;             // V 20: serial number, one character each
inline constexpr int kParamUnitState = 1;          // S: bit 0 set while the unit is not configured
inline constexpr int kParamReadiness = 2;          // S: 172 once the unit is ready after a restart
inline constexpr int kParamLambdaType = 4;         // S: lambda probe type of the live record
inline constexpr int kParamLambdaThreshold = 5;    // S: lambda switching threshold, volts
inline constexpr int kParamSequence = 13;          // M 2 x 8: injection order and cylinder masks
inline constexpr int kParamObservedSequence = 14;  // V 8: the sequence the unit observed
inline constexpr int kParamReducerTemperature = 15;  // S: change-over temperature of the reducer
inline constexpr int kParamChangeOverDelay = 17;     // S: seconds before change-over
inline constexpr int kParamRpmSignal = 20;           // S: rpm signal kind
inline constexpr int kParamEcuFamily = 21;        // S: hardware family; 2 on knows newer parameters
inline constexpr int kParamBitField = 26;         // S: bit field behind the private codes
inline constexpr int kParamNotes = 27;            // S: configuration notes, moved by the transfer
inline constexpr int kParamDiagTable2 = 28;       // V 5: diagnosis table 2
inline constexpr int kParamDiagTable1 = 29;       // V 5: diagnosis table 1 (fault words)
inline constexpr int kParamDiagMatrix = 31;       // M 3 x 3: diagnosis matrix
inline constexpr int kParamLevelType = 36;        // S: gas-level sensor type, bit 7 inverted
inline constexpr int kParamLevelThresholds = 37;  // V 4: gas-level thresholds
inline constexpr int kParamReducerAxis = 42;      // V 10: reducer-temperature breakpoints
inline constexpr int kParamReducerCorrection = 43;  // V 9: reducer-temperature correction
inline constexpr int kParamCylinders = 52;          // S: cylinders - 1
inline constexpr int kParamTitle = 53;              // V 30: status byte, zero, configuration title
inline constexpr int kParamHoldingCurrent = 56;     // S: injector holding current, tenths
inline constexpr int kParamEngineStarts = 67;       // S: engine starts
inline constexpr int kParamChangeOvers = 68;        // S: change-overs to gas
inline constexpr int kParamEmulationHigh = 71;      // S: front probe emulation, high level, volts
inline constexpr int kParamEmulationLow = 72;       // S: front probe emulation, low level, volts
inline constexpr int kParamKMap = 84;               // M (L + 1) x C: k-coefficient map
inline constexpr int kParamSecondAxis = 92;         // V 10: second temperature breakpoints
inline constexpr int kParamSecondCorrection = 93;   // V 9: second temperature correction
inline constexpr int kParamOverlap = 109;           // S: petrol-gas overlap, fiftieths
inline constexpr int kParamPriming = 110;           // S: priming pulse, fiftieths
inline constexpr int kParamEmisCells = 112;         // M 3 x 12: emission map rows 2 ... 4
inline constexpr int kParamSecondChangeOverTemperature = 117;  // S: on the second curve
inline constexpr int kParamReducerTableFormat = 124;  // S: selects 1148 or 1660 (read as a byte)
inline constexpr int kParamEmisBase = 130;            // V 12: emission map row 1
inline constexpr int kParamReducerSensorType = 134;   // S: reducer sensor type 0, 1 or 2
inline constexpr int kParamEmulationDelay = 135;      // S: seconds before emulation starts
inline constexpr int kParamCustomTempPoints = 139;    // V 30: the unit's second temperature table
inline constexpr int kParamCalibrationTemperature = 144;  // S: on the second curve
inline constexpr int kParamInjectorType = 148;  // V 2: type the unit detected, type configured
inline constexpr int kParamRearLevels = 170;    // V 2: rear probe emulation levels, volts
inline constexpr int kParamProbeFlags = 171;    // S: lambda probes, bits 0-1 and 4-5
inline constexpr int kParamOptionWords = 515;   // V 2: option words A and B
inline constexpr int kParamEmisRpm = 524;       // V 12: emission map column axis
inline constexpr int kParamChangeOver = 528;    // S: change-over rpm, bit 0 the mode; 0 = disabled
inline constexpr int kParamLastProgDate = 542;  // S: date of the last download, in days
inline constexpr int kParamGasTime = 571;       // S: operating time on gas, long time
inline constexpr int kParamPetrolTime = 572;    // S: operating time on petrol, long time
inline constexpr int kParamMaxCurrentTime = 586;         // V 2: time
inline constexpr int kParamDisplacement = 587;           // S: engine displacement
inline constexpr int kParamMinimumVersion = 588;         // S: oldest program the unit accepts
inline constexpr int kParamInjectorClosingTime = 594;    // S: time, injector time k = 2
inline constexpr int kParamInjectorOpeningTime = 595;    // S: time, injector time k = 1
inline constexpr int kParamRecommendedVersion = 603;     // S: program the unit recommends
inline constexpr int kParamEmisLoad = 623;               // V 4: emission map row axis
inline constexpr int kParamTimeBase = 633;               // S: time base T
inline constexpr int kParamGasTableAxis = 635;           // V 15: reducer table axis
inline constexpr int kParamPetrolDeadTime = 637;         // S: time, injector time k = 3
inline constexpr int kParamGasDeadTime = 638;            // S: time, injector time k = 4
inline constexpr int kParamPetrolTimeLimit = 658;        // S: time
inline constexpr int kParamCalibrationShift = 659;       // S: time
inline constexpr int kParamCalibrationRpm = 662;         // S: rpm of the calibration
inline constexpr int kParamExtraPetrolPulse = 668;       // S: time
inline constexpr int kParamGasTableCompact = 1148;       // V 15: reducer table, compact format
inline constexpr int kParamCustomTempHeader = 1162;      // V 5: header of the unit's table (139)
inline constexpr int kParamZoneCorrection = 1173;        // M 4 x 4: carburation per zone
inline constexpr int kParamSecondBankCorrection = 1182;  // V 12: signed
inline constexpr int kParamKMapRowAxis = 1591;           // V L: k-map row breakpoints
inline constexpr int kParamKMapColAxis = 1597;           // V C: k-map column breakpoints
inline constexpr int kParamMapSensor = 1656;             // V 6: pressure-sensor settings
inline constexpr int kParamGasTableWide = 1660;          // V 15: reducer table, wide format

// S: the gas injectors, and the petrol injector links, at fault: bit k is injector "A" + k.
inline constexpr int kParamGasInjectorFaults = 32;
inline constexpr int kParamPetrolInjectorFaults = 33;

// The extra injections and the acceleration enrichment of the manual carburation tab.
inline constexpr int kParamExtraInjectionLeaning = 22;     // S: lean-out on extra injections
inline constexpr int kParamExtraInjectionTimes = 667;      // V 3: time; element 1 the sensitivity
inline constexpr int kParamAccelerationEnrichment = 1140;  // S: signed
// S: seconds of low gas pressure before the return to petrol; 255 = no return.
inline constexpr int kParamReturnToPetrolTime = 62;
// The petrol strategies: V 4 times, element 3 the injection time of petrol at high speed; V 2
// speeds, element 0 the idle detection, element 1 petrol at high speed.
inline constexpr int kParamPetrolStrategyTimes = 672;
inline constexpr int kParamPetrolStrategyRpm = 673;
// Parameter 170: the rear probe's emulation levels.
inline constexpr int kRearEmulationCutoff = 0;
inline constexpr int kRearEmulationStabilised = 1;

// Parameter 53: element 0 the status byte, element 1 zero, then the title.
inline constexpr int kTitleStatusElement = 0;
inline constexpr int kTitleFirstCharacter = 2;

}  // namespace datastore
