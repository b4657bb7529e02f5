// Which firmware files the open dialog offers and which file suits the connected model.

#include <gtest/gtest.h>

#include <array>

#include "StandInText.h"
#include "reprogram/FirmwareFileTypes.h"

namespace {

using reprogram::FileFilter;

// Model 30 maps to "abc" and any other model to "x" and its number, e.g. 31 gives "x31"; the
// filters and suffixes below come from this lookup.
QString Extension(int model) {
  return model == 30 ? QStringLiteral("abc") : QStringLiteral("x%1").arg(model);
}

// With the link open the filter holds a single entry at index 1; models 50 and 99, which have no
// entry, get model 30's entry "T425|*.abc".
TEST(FirmwareFileTypesTest, AnOpenLinkOffersTheConnectedModelsEntryAndUnknownModelsGetModel30s) {
  struct Case {
    int model;
    const char* filter;
  };
  const Case cases[] = {{30, "T425|*.abc"}, {31, "T426|*.x31"}, {37, "T535|*.x37"},
                        {38, "T536|*.x38"}, {50, "T425|*.abc"}, {99, "T425|*.abc"}};
  for (const Case& c : cases) {
    const FileFilter filter = reprogram::FirmwareFilter(true, c.model, StandInText, Extension);
    EXPECT_EQ(filter.filter, QLatin1String(c.filter)) << c.model;
    EXPECT_EQ(filter.index, 1) << c.model;
  }
}

// With the link closed all four entries appear in fixed order, and the index is the 1-based
// position of the model's entry; models without one (50, 0) select 1.
TEST(FirmwareFileTypesTest, AClosedLinkOffersEveryEntryWithTheStoredModelsSelected) {
  const QString all = QStringLiteral("T425|*.abc|T426|*.x31|T535|*.x37|T536|*.x38");
  const std::array<std::pair<int, int>, 6> modelAndIndex{
      {{30, 1}, {31, 2}, {37, 3}, {38, 4}, {50, 1}, {0, 1}}};
  for (const auto& [model, index] : modelAndIndex) {
    const FileFilter filter = reprogram::FirmwareFilter(false, model, StandInText, Extension);
    EXPECT_EQ(filter.filter, all);
    EXPECT_EQ(filter.index, index) << model;
  }
}

// The name's last suffix must equal the model's extension exactly, so case, a further suffix or a
// missing dot refuse it; since x50 suits model 50 but x99 does not suit 99, FileSuitsModel does
// not rely on the extension lookup alone.
TEST(FirmwareFileTypesTest, AFileSuitsOnlyItsModelsExtensionAsTyped) {
  struct Case {
    const char* name;
    int model;
    bool suits;
  };
  const Case cases[] = {
      {"FIRMWARE.abc", 30, true}, {"FIRMWARE.ABC", 30, false},  // the case counts
      {"v5.x31", 31, true},       {"v5.x31", 30, false},       {"v5.x50", 50, true},
      {"v5.x99", 99, false},  // no firmware exists for model 99
      {"v5.xabc", 30, false},     {"abc", 30, false},          {"v5.abc.old", 30, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(reprogram::FileSuitsModel(QLatin1String(c.name), c.model, Extension), c.suits)
        << c.name << " for model " << c.model;
  }
}

}  // namespace
