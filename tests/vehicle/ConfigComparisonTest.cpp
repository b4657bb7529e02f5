// Comparing two configuration files through two data stores filled by the transfer: which rows
// differ, where they are grouped and named, the map cells marked, protected values kept out of
// every text, and bad files refused without anything written.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "support/DataStoreFixture.h"
#include "vehicle/comparison/ComparedConfiguration.h"
#include "vehicle/comparison/ConfigComparison.h"

namespace {

using namespace datastore;
using vehicle::ComparisonRow;
using vehicle::ConfigTab;

constexpr int kEnglish = 1;  // its position in the language library

// Every file of a folder with a digest of its bytes: equal before and after means nothing there
// was written, added or removed.
std::map<QString, QByteArray> FolderState(const QString& folder) {
  std::map<QString, QByteArray> state;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly))
      state[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
  }
  return state;
}

class ConfigComparisonTest : public DataStoreFixture {
 protected:
  void SetUp() override {
    DataStoreFixture::SetUp();
    link_.SetConnected(false);
  }

  // The store's configuration as a file of the folder.
  QString Save(const QString& name) {
    const QString path = files_.filePath(name);
    EXPECT_TRUE(
        TransferConfiguration(data(), transfer::TxWriteFile, path, 0, transfer::GroupAll, false));
    return path;
  }

  // Both files as the comparison window reads them.
  std::vector<ComparisonRow> Compare(const QString& a, const QString& b) {
    ComparedConfiguration left(personalisation(), dialogs_, clock_, messenger_, data());
    ComparedConfiguration right(personalisation(), dialogs_, clock_, messenger_, data());
    EXPECT_TRUE(left.LoadFile(a));
    EXPECT_TRUE(right.LoadFile(b));
    return vehicle::CompareConfigurations(left.Data(), right.Data(), data().Translator);
  }

  std::vector<const ComparisonRow*> Differing(const std::vector<ComparisonRow>& rows) {
    return vehicle::ShownRows(rows, false);
  }

  QString Text(int id) { return data().Translator.GetStringCP(id, nullptr).remove(u'&'); }

  QTemporaryDir files_;
};

TEST_F(ConfigComparisonTest, EqualFilesDifferNowhereYetShowEveryRowOnRequest) {
  const QString a = Save("a.g34");
  const QString b = Save("b.g34");
  const auto rows = Compare(a, b);
  EXPECT_TRUE(Differing(rows).empty());
  const auto all = vehicle::ShownRows(rows, true);
  ASSERT_FALSE(all.empty());
  // The window's order: the first tab's controls first, the keys without a control last.
  EXPECT_EQ(all.front()->tab, ConfigTab::ChangeOver);
  EXPECT_FALSE(all.back()->tab.has_value());
  const auto rpm = std::find_if(all.begin(), all.end(), [](const ComparisonRow* row) {
    return row->fileKey == QStringLiteral("Accensione-Cambio/GiriPerCambio");
  });
  ASSERT_NE(rpm, all.end());
  EXPECT_EQ((*rpm)->label, Text(kTextChangeOverRpm));
  EXPECT_EQ((*rpm)->valueA, (*rpm)->valueB);
  EXPECT_FALSE((*rpm)->valueA.isEmpty());
}

TEST_F(ConfigComparisonTest, OneChangedScalarIsTheOnlyDifferingRowWithItsLabelAndBothValues) {
  struct Case {
    int parameter;
    int element;
    std::int32_t changed;
    const char* fileKey;
    std::optional<ConfigTab> tab;
    int labelText;  // 0: named by its file key, grouped by its section
    const char* group;
  };
  const Case cases[] = {
      {kParamChangeOver, 0, 2401, "Accensione-Cambio/GiriPerCambio", ConfigTab::ChangeOver,
       kTextChangeOverRpm, nullptr},
      {kParamLevelThresholds, 2, 77, "SensoreDiLivello/RifSensore2", ConfigTab::LevelSensor,
       kTextLevelReferences, nullptr},
      {kParamHoldingCurrent, 0, 23, "Arricchimento/CorrenteMantenimento", std::nullopt, 0,
       "Arricchimento"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileKey);
    const QString a = Save("a.g34");
    const std::int32_t before = data().Image().Get(c.parameter, c.element);
    Preset(c.parameter, c.element, c.changed);
    const QString b = Save("b.g34");
    Preset(c.parameter, c.element, before);

    const auto rows = Compare(a, b);
    const auto differing = Differing(rows);
    ASSERT_EQ(differing.size(), 1u);
    const ComparisonRow& row = *differing.front();
    EXPECT_EQ(row.fileKey, QString::fromLatin1(c.fileKey));
    EXPECT_EQ(row.tab, c.tab);
    EXPECT_EQ(row.label, c.labelText ? Text(c.labelText) : row.fileKey);
    if (c.group) {
      EXPECT_EQ(row.group, QString::fromLatin1(c.group));
    }
    EXPECT_EQ(row.valueA, QString::number(before));
    EXPECT_EQ(row.valueB, QString::number(c.changed));
    EXPECT_FALSE(row.isProtected);
  }
}

TEST_F(ConfigComparisonTest, ChangedMapCellIsTheOnlyMarkedCellOfItsGrid) {
  const QString a = Save("a.g34");
  const std::int32_t before = data().GetKMapCell(3, 4);
  PresetCell(kParamKMap, 3, 4, before + 9);
  const QString b = Save("b.g34");

  const auto rows = Compare(a, b);
  const auto differing = Differing(rows);
  ASSERT_EQ(differing.size(), 1u);
  const ComparisonRow& row = *differing.front();
  EXPECT_EQ(row.tab, ConfigTab::KMap);
  EXPECT_EQ(row.fileKey, QStringLiteral("MappaCoefficientiK/MappaK"));
  ASSERT_TRUE(row.grid.has_value());
  const vehicle::ComparedGrid& grid = *row.grid;
  // The k-map as a file stores it: its rows and the row past them, its own columns.
  EXPECT_EQ(grid.rows, data().GetKMapLastRow() + 1);
  EXPECT_EQ(grid.columns, data().GetKMapColCount());
  for (int r = 0; r < grid.rows; ++r) {
    for (int col = 0; col < grid.columns; ++col) {
      const bool changed = r == 3 && col == 4;
      EXPECT_EQ(grid.differs[grid.CellIndex(r, col)], changed) << r << ", " << col;
    }
  }
  EXPECT_EQ(grid.a[grid.CellIndex(3, 4)], before);
  EXPECT_EQ(grid.b[grid.CellIndex(3, 4)], before + 9);
}

// The k-map's file keys hold one row more than the tab shows and always twelve columns: the
// grid and its count of differing cells keep to the cells the tab shows.
// The k-map's row past the tab's last is written to the unit, so it is compared and shown; the
// columns past the map's count are not kept, so they are not.
TEST_F(ConfigComparisonTest, DifferingMapCellsAreCountedWhereTheGridShowsThem) {
  struct Case {
    const char* name;
    int columnsB;  // B's k-map columns; A keeps twelve
    std::vector<std::pair<int, int>> changedInB;
    int shownDiffering;
  };
  const int lastRow = data().GetKMapLastRow();
  const Case cases[] = {
      {"only the row past the map", 12, {{lastRow, 0}, {lastRow, 11}}, 2},
      {"one cell and the row past the map", 12, {{4, 7}, {lastRow, 3}}, 2},
      // B's last two columns are not in its map: blank on its side, so each of them differs.
      {"B two columns narrower", 10, {{lastRow, 2}}, 2 * (lastRow + 1) + 1},
      {"a change past B's columns", 10, {{3, 11}}, 2 * (lastRow + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString a = Save("a.g34");
    for (const auto& [r, col] : c.changedInB)
      PresetCell(kParamKMap, r, col, data().Image().GetCell(kParamKMap, r, col) + 5);
    data().SetKMapDimensions(lastRow, c.columnsB);
    const QString b = Save("b.g34");
    data().SetKMapDimensions(lastRow, 12);
    for (const auto& [r, col] : c.changedInB)
      PresetCell(kParamKMap, r, col, data().Image().GetCell(kParamKMap, r, col) - 5);

    const auto rows = Compare(a, b);
    const auto map = std::find_if(rows.begin(), rows.end(), [](const ComparisonRow& row) {
      return row.fileKey == QStringLiteral("MappaCoefficientiK/MappaK");
    });
    ASSERT_NE(map, rows.end());
    ASSERT_TRUE(map->grid.has_value());
    EXPECT_EQ(map->grid->rows, lastRow + 1);
    EXPECT_EQ(map->grid->columns, 12);
    EXPECT_EQ(map->differs, c.shownDiffering > 0);
    TTranslator& texts = data().Translator;
    const QString expected =
        c.shownDiffering == 0
            ? texts.GetStringCP(kTextMapEqual, nullptr)
            : texts.GetStringCP(kTextMapCellsDiffer, nullptr).arg(c.shownDiffering);
    EXPECT_EQ(vehicle::ShownValuesOf(*map, texts).a.toStdString(), expected.toStdString());
  }
}

TEST_F(ConfigComparisonTest, ProtectedValuesDifferButNeverAppearInAnyText) {
  // A protected value with a control (the idle rpm of the petrol strategy) and a protected map,
  // each changed to a value found nowhere else.
  const QString a = Save("a.g34");
  Preset(kParamPetrolStrategyRpm, 0, 1737);
  PresetCell(kParamEmisCells, 1, 2, 251);
  const QString b = Save("b.g34");

  const auto rows = Compare(a, b);
  const auto differing = Differing(rows);
  ASSERT_EQ(differing.size(), 2u);
  EXPECT_EQ(differing.front()->tab, ConfigTab::Emissions);
  EXPECT_EQ(differing.back()->label, Text(kTextIdleDetectionRpm));
  for (const ComparisonRow* row : differing) {
    EXPECT_TRUE(row->isProtected) << row->fileKey.toStdString();
    EXPECT_TRUE(row->valueA.isEmpty() && row->valueB.isEmpty());
    EXPECT_FALSE(row->grid.has_value());
  }
  for (const ComparisonRow& row : rows) {
    const vehicle::ShownValues shown = vehicle::ShownValuesOf(row, data().Translator);
    for (const QString& text :
         {row.group, row.label, row.fileKey, row.valueA, row.valueB, shown.a, shown.b}) {
      EXPECT_FALSE(text.contains(QStringLiteral("1737")) || text.contains(QStringLiteral("251")))
          << text.toStdString();
    }
  }
}

TEST_F(ConfigComparisonTest, BadFilesAreRefusedWithTheToolsMessageAndNothingIsWritten) {
  const QString good = Save("good.g34");
  // In English: the message comes in the tool's language, not the built-in Italian.
  const QString italian = Text(kTextFileUnreadable);
  data().Translator.SetDllName(QStringLiteral(ECU_BIN_DIR "/libLanguages.so"));
  ASSERT_TRUE(data().Translator.LoadLanguageLibrary());
  data().Translator.SetLinguaCorrente(kEnglish);
  ASSERT_NE(Text(kTextFileUnreadable), italian);
  QFile garbage(files_.filePath("garbage.g34"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("[Generale]\r\nthis is no configuration container\r\n");
  garbage.close();
  QFile empty(files_.filePath("empty.g34"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  const auto before = FolderState(files_.path());

  for (const QString& name : {QStringLiteral("missing.g34"), QStringLiteral("garbage.g34"),
                              QStringLiteral("empty.g34"), QStringLiteral(".")}) {
    SCOPED_TRACE(name.toStdString());
    dialogs_.Clear();
    dialogs_.QueueAnswer(MessageAnswer::No);  // no retry
    ComparedConfiguration side(personalisation(), dialogs_, clock_, messenger_, data());
    EXPECT_FALSE(side.LoadFile(files_.filePath(name)));
    ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
    EXPECT_TRUE(dialogs_.MessageTexts().front().startsWith(Text(kTextFileUnreadable)))
        << dialogs_.MessageTexts().front().toStdString();
  }
  EXPECT_EQ(FolderState(files_.path()), before);
  EXPECT_TRUE(QFile::exists(good));
}

}  // namespace
