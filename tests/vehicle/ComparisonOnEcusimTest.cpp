// A configuration file compared with the unit behind ecusim: after one value was changed in the
// unit the row of that value differs with both values, and the comparison leaves the unit as it
// was; a file the tool saved from the unit equals the unit.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/ReadOnlyLink.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "support/EcusimStoreFixture.h"
#include "support/VirtualClock.h"
#include "vehicle/comparison/ComparedConfiguration.h"
#include "vehicle/comparison/ConfigComparison.h"

namespace {

using namespace datastore;

class ComparisonOnEcusim : public EcusimStoreFixture {
 protected:
  ComparisonOnEcusim() : EcusimStoreFixture(clock_) {}

  std::unique_ptr<ComparedConfiguration> NewSide() {
    return std::make_unique<ComparedConfiguration>(personalisation_, dialogs_, clock_, messenger_,
                                                   *data_);
  }

  // Starts ecusim with the tool's store connected (no failure box will be answered with a
  // retry) and saves the unit's configuration as the tool would; the file's path.
  QString StartAndSaveUnit() {
    StartWithConfiguration({});
    if (HasFatalFailure()) return {};
    data_->TimerIO.stop();
    for (int i = 0; i < 3; ++i) dialogs_.QueueAnswer(MessageAnswer::No);
    const QString file = files_.filePath("saved.g34");
    SaveUnitAs(file);
    return file;
  }

  // The unit's configuration saved as `file` by a store of its own that reads the unit twice, as
  // the tool's store has read it once when connecting before a save reads it again. The file is
  // written with no link attached, so without the restart a save from a connected store makes.
  void SaveUnitAs(const QString& file) {
    ReadOnlyLink readOnly(*link_);
    TStreamDati copy(TStreamDati::CopyOnly{}, personalisation_, dialogs_, clock_, messenger_);
    copy.VirEzivevezur.AttachLinkObject(&readOnly);
    for (int read = 0; read < 2; ++read) {
      ASSERT_TRUE(
          TransferConfiguration(copy, transfer::TxReadEcu, {}, 0, transfer::GroupAll, false));
    }
    copy.VirEzivevezur.AttachLinkObject(nullptr);
    ASSERT_TRUE(
        TransferConfiguration(copy, transfer::TxWriteFile, file, 0, transfer::GroupAll, false));
  }

  VirtualClock clock_;
  QTemporaryDir files_;
};

TEST_F(ComparisonOnEcusim, ValueChangedInTheUnitDiffersFromTheFileAndTheUnitKeepsWhatItHeld) {
  const QString file = StartAndSaveUnit();
  if (HasFatalFailure()) return;
  const int before = Unit(kParamChangeOver);
  const int changed = before == 2400 ? 2600 : 2400;
  ASSERT_EQ(data_->SetValue(kParamChangeOver, changed), 1);
  const int held = Unit(kParamChangeOver);
  ASSERT_NE(held, before);

  const auto saved = NewSide();
  ASSERT_TRUE(saved->LoadFile(file));
  const auto unit = NewSide();
  ASSERT_TRUE(unit->LoadUnit(*link_, false));
  const auto rows = vehicle::CompareConfigurations(saved->Data(), unit->Data(), data_->Translator);
  const auto differing = vehicle::ShownRows(rows, false);
  const auto rpm = std::find_if(differing.begin(), differing.end(), [](const auto* row) {
    return row->fileKey == QStringLiteral("Accensione-Cambio/GiriPerCambio");
  });
  ASSERT_NE(rpm, differing.end());
  EXPECT_EQ((*rpm)->valueA, QString::number(before));
  EXPECT_EQ((*rpm)->valueB, QString::number(held));
  EXPECT_EQ((*rpm)->tab, vehicle::ConfigTab::ChangeOver);

  // Read once more: the unit holds exactly what the first read found, and the link is still up.
  EXPECT_EQ(Unit(kParamChangeOver), held);
  const auto again = NewSide();
  ASSERT_TRUE(again->LoadUnit(*link_, false));
  EXPECT_TRUE(
      vehicle::ShownRows(
          vehicle::CompareConfigurations(unit->Data(), again->Data(), data_->Translator), false)
          .empty());
  EXPECT_NE(link_->IsConnected(), 0);
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << dialogs_.MessageTexts().join('|').toStdString();
}

// What a technician does: save the connected unit from the tool, then compare that file with
// the unit. Nothing changed in between, so no row may differ (the vehicle record's displacement,
// which the tool's store takes from its earlier read of the unit, included).
TEST_F(ComparisonOnEcusim, FileSavedByTheToolFromTheUnitEqualsTheUnit) {
  const QString file = StartAndSaveUnit();
  if (HasFatalFailure()) return;

  const auto saved = NewSide();
  ASSERT_TRUE(saved->LoadFile(file));
  const auto unit = NewSide();
  ASSERT_TRUE(unit->LoadUnit(*link_, false));
  const auto rows = vehicle::CompareConfigurations(saved->Data(), unit->Data(), data_->Translator);
  QStringList differing;
  for (const auto* row : vehicle::ShownRows(rows, false))
    differing << row->fileKey + ": " + row->valueA + " | " + row->valueB;
  EXPECT_TRUE(differing.isEmpty()) << differing.join('\n').toStdString();
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << dialogs_.MessageTexts().join('|').toStdString();
}

}  // namespace
