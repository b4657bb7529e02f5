#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedLink.h"
#include "support/VirtualClock.h"

// A data store built as at start-up, then talking to a scripted link object instead of the
// communication library. After set-up the store is unmodified and certified (parameter 53
// element 0 = 128), and the link has recorded no call.
class DataStoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts `raw` into the image without any exchange (as the transfer would).
  void Preset(int parameter, int index, std::int32_t raw) {
    data().Image().Set(parameter, index, raw);
  }
  void PresetCell(int parameter, int row, int column, std::int32_t raw) {
    data().Image().SetCell(parameter, row, column, raw);
  }
  // Starts the next step from a clean state: no calls, unmodified, certified.
  void Reset();
  bool Certified() { return data().GetCertifiedFlag() != 0; }

  TStreamDati& data() { return *data_; }
  const Personalisation& personalisation() const { return personalisation_; }

  ScriptedLink link_;
  RecordingMessenger messenger_;
  ScriptedDialogs dialogs_;
  VirtualClock clock_;

 private:
  std::unique_ptr<InstallFolder> folder_;
  Personalisation personalisation_;
  std::unique_ptr<TStreamDati> data_;
};
