#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "support/EcusimProcess.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"

class Clock;

// A data store built as at start-up with the real communication library, talking to an ecusim
// started for the test over a pseudo-terminal. The derived fixture owns the clock.
class EcusimStoreFixture : public ::testing::Test {
 protected:
  // `parts`: the components installed beside the communication library (InstallFolder::Part).
  explicit EcusimStoreFixture(Clock& clock, int parts = InstallFolder::kResources)
      : folder_(parts), clock_(clock) {}
  void TearDown() override;

  // Starts ecusim with `arguments`, installs the real library beside the personalisation, builds
  // the store and connects it to the unit, which is then ready (unless `waitUntilReady` is false:
  // a unit without application never is).
  void Start(const QStringList& arguments, bool waitUntilReady = true);
  // Start, then as a window finds it: the identity and texts read, the configuration read from the
  // unit and the data store's refresh running.
  void StartWithConfiguration(const QStringList& arguments);

  // What the unit holds, read over the link: a scalar, or element `index` of a vector.
  std::int32_t Unit(int parameter, int index = -1);

  InstallFolder folder_;
  Personalisation personalisation_;
  ScriptedDialogs dialogs_;
  RecordingMessenger messenger_;
  std::unique_ptr<EcusimProcess> server_;
  std::unique_ptr<TStreamDati> data_;
  QorEcuLink* link_ = nullptr;

 private:
  Clock& clock_;
};
