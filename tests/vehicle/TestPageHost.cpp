/*
 * Implements the recording host's non-inline members. CellDialog builds the map cell dialog on
 * first use, translates it once and then reuses it. FeatureSwitch answers from the test's features
 * map first and otherwise asks the personalisation. UseGenericValueHandler runs the real
 * ApplyGenericValue on each Enter and records what it returns. BeginLongOperation counts the calls
 * and the current nesting.
 */
#include "TestPageHost.h"

#include <bit>

#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/GenericValueHandler.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/mapgrid/FormModMappa.h"

TestPageHost::TestPageHost(const WindowServices& services, const ConfigBaseLibrary& configBase)
    : services_(services), configBase_(configBase) {}

TestPageHost::~TestPageHost() = default;

TFormModMappa& TestPageHost::CellDialog() {
  if (!cellDialog_) {
    cellDialog_ = std::make_unique<TFormModMappa>(nullptr);
    cellDialog_->TranslateTexts(services_.Translator());
  }
  return *cellDialog_;
}

bool TestPageHost::FeatureSwitch(std::initializer_list<unsigned> masks) const {
  // The masks are looked up in the order given, so {1, 2} and {2, 1} are separate entries.
  const auto set = features.find(std::vector<unsigned>(masks));
  if (set != features.end()) return set->second;
  QByteArray joined;
  for (const unsigned mask : masks)
    joined += services_.personalisation.FeatureToken(std::countr_zero(mask));
  return services_.personalisation.GetPersData(joined);
}

void TestPageHost::UseGenericValueHandler(TNumericEdit& edit) {
  // The edit is also the context object, so Qt drops this connection when the edit is destroyed.
  QObject::connect(&edit, &TNumericEdit::OnKeyPress, &edit, [this, &edit](QChar key) {
    if (key == vehicle::kEnterKey)
      genericResults.push_back(vehicle::ApplyGenericValue(services_.data, edit));
  });
}

void TestPageHost::BeginLongOperation() {
  // longOperations counts every begin. The depth returns to 0 only when each begin has been
  // matched by EndLongOperation.
  ++longOperations;
  ++longOperationDepth;
}
