/*
 * Exercises the entry checks of ShowAcquisitionChart with a null parent. A missing file returns
 * without any dialog. A file that is not a recording shows exactly one error, captioned with the
 * chart caption, a dash and the file's base name.
 */
#include <QFile>
#include <QTemporaryDir>

#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "monitor/AcquisitionChart.h"
#include "support/DataStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "windowkit/WindowServices.h"

namespace {

// The way in for other windows: files it refuses return at once, without a modal chart.
class AcquisitionChartEntry : public DataStoreFixture {
 protected:
  // Bundles the store with the fixture's scripted services in the order WindowServices takes them.
  WindowServices Services() {
    return {data(), personalisation_, dialogs_, clock_, messenger_, mail_};
  }
  Personalisation personalisation_;
  ScriptedMailClient mail_;
  QTemporaryDir dir_;
};

TEST_F(AcquisitionChartEntry, BadFileShowsTheErrorOnceMissingFileNothing) {
  ShowAcquisitionChart(Services(), nullptr, dir_.filePath("absent.txt"));
  EXPECT_TRUE(dialogs_.History().empty());

  const QString bad = dir_.filePath("prova.txt");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a recording");
  file.close();
  ShowAcquisitionChart(Services(), nullptr, bad);
  ASSERT_EQ(dialogs_.History().size(), 1U);
  EXPECT_EQ(dialogs_.History()[0].text, data().Translator.GetStringCP(kTextInvalidFileFormat));
  EXPECT_EQ(dialogs_.History()[0].caption,
            data().Translator.GetStringCP(kTextChartCaption) + " - prova");
}

}  // namespace
