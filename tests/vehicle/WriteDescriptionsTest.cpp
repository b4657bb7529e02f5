// How the journal of changes names a write: the label the vehicle set-up shows beside the value,
// the map and its cell, and the values as the getters show them.

#include <gtest/gtest.h>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "support/DataStoreFixture.h"
#include "vehicle/common/ConfigTabs.h"
#include "vehicle/comparison/WriteDescriptions.h"

namespace {

using namespace datastore;

// Uses a data store with no unit; DescribeWrite needs only the translator and parameter tables of
// data().
class WriteDescriptionsTest : public DataStoreFixture {};

TEST_F(WriteDescriptionsTest, AWriteIsNamedAsTheWindowShowsIt) {
  const auto label = [this](int id) {
    // Removes the '&' mnemonic marks and a trailing colon, so the label matches the text beside
    // the control without punctuation.
    QString text = data().Translator.GetStringCP(id).remove(QLatin1Char('&')).trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
  };
  // The k-map tab caption with the '&' removed is the name given to a cell write.
  const QString kmap = vehicle::TabCaptionText(data().Translator, vehicle::ConfigTab::KMap)
                           .remove(QLatin1Char('&'))
                           .trimmed();
  // Raw 3 is shown as cylinder 4. Cell row 1, column 2 is named [2, 3]. A parameter with no
  // control is named P plus its number. The bit field's 0x08 and 0x10, shifted down to bits 3 and
  // 4, read 1 and 2.
  const struct {
    const char* what;
    UnitWrite write;
    QString label;
    QString oldValue;
    QString newValue;
  } cases[] = {
      {"cylinders, shown from one",
       {.parameter = kParamCylinders, .oldRaw = 3, .newRaw = 5},
       label(kTextCylinders),
       "4",
       "6"},
      {"a k-map cell, counted from one",
       {.parameter = kParamKMap, .row = 1, .column = 2, .cell = true, .oldRaw = 100, .newRaw = 104},
       kmap + " [2, 3]",
       "100",
       "104"},
      {"a value no control shows",
       {.parameter = kParamUnitState, .oldRaw = 1, .newRaw = 0},
       QStringLiteral("P%1").arg(kParamUnitState),
       "1",
       "0"},
      {"a bit field, its own bits",
       {.parameter = kParamBitField,
        .oldRaw = 0x08,
        .newRaw = 0x10,
        .valueCode = kBitFieldBits3To4Code},
       QStringLiteral("P%1").arg(kParamBitField),
       "1",
       "2"},
      {"a text, whole",
       {.parameter = kParamTitle, .text = true, .oldText = "OLD", .newText = "NEW"},
       label(kTextConfig),
       "OLD",
       "NEW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const records::WriteDescription d = vehicle::DescribeWrite(data(), c.write);
    // Comparing as std::string makes a failure print both texts readably.
    EXPECT_EQ(d.what.toStdString(), c.label.toStdString());
    EXPECT_EQ(d.oldValue.toStdString(), c.oldValue.toStdString());
    EXPECT_EQ(d.newValue.toStdString(), c.newValue.toStdString());
  }
}

}  // namespace
