#pragma once

#include "unit/ParameterStore.h"
#include "unit/VirtualEcuOptions.h"

// The model the unit is: the model byte, or the sub-model when the model byte is 3.
int RealModel(const VirtualEcuOptions& options);

// Width in bytes of the reducer pressure table: 1 (parameter 1148) on firmware before major 4,
// 2 (parameter 1660) from then on. The unit holds only the table of its width.
int PressureTableWidth(int firmwareMajor);

// The parts of the memory layout that follow the firmware: the pressure table the unit holds
// and its width in parameter 124.
void ApplyFirmwareLayout(ParameterStore& store, int firmwareMajor);

// Puts in the values that follow the unit's identity, history and model rather than the
// factory table: serial number, configured state, vehicle record, operating times, counters,
// program versions, the firmware layout, and the cylinder layout of 5-6-8 cylinder models.
void ApplyUnitSetup(ParameterStore& store, const VirtualEcuOptions& options);
