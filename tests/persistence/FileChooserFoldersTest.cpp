// The chooser's rules without a data store: the file list, dates, the model list and the names
// the user types.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "persistence/ConfigFileNames.h"
#include "persistence/ConfigFolders.h"

namespace {

void Touch(const QString& path, const QDateTime& modified = {}) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write("x");
  file.flush();
  if (modified.isValid()) file.setFileTime(modified, QFileDevice::FileModificationTime);
}

QStringList Captions(const std::vector<ConfigFileItem>& items) {
  QStringList captions;
  for (const ConfigFileItem& item : items) captions << item.caption;
  return captions;
}

// The names cover every case the lister must skip: another extension, a hidden file, no extension,
// a name that is only the extension, the extension without a dot, the extension not last, and a
// folder whose name ends in the extension.
TEST(FileChooserFolders, ListsThePlainFilesOfTheExtensionSortedByCaption) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Only "a.G34", "ABC.g34", "b.g34" and "Zeta.g34" qualify, which shows the extension is matched
  // in any letter case.
  for (const char* name : {"b.g34", "ABC.g34", "a.G34", "c.g68", ".hidden.g34", "noext", "g34",
                           "xg34", "two.g34.bak", "Zeta.g34"})
    Touch(folder.filePath(QString::fromLatin1(name)));
  QDir(folder.path()).mkdir(QStringLiteral("dir.g34"));

  const std::vector<ConfigFileItem> items = ListConfigFiles(folder.path(), QStringLiteral("g34"));
  // The order a, ABC, b, Zeta shows the sort ignores letter case, because a case-sensitive sort
  // would put ABC and Zeta before a and b; captions drop the extension.
  EXPECT_EQ(Captions(items), (QStringList{"a", "ABC", "b", "Zeta"}));
  ASSERT_EQ(items.size(), 4u);
  // fileName keeps the spelling on disk, including the upper-case extension, so the file can be
  // opened again under its real name.
  EXPECT_EQ(items[0].fileName, QStringLiteral("a.G34"));

  EXPECT_EQ(Captions(ListConfigFiles(folder.path(), QStringLiteral("g68"))), QStringList{"c"});
  // An empty extension lists nothing, and a folder that does not exist gives an empty list rather
  // than an error.
  EXPECT_TRUE(ListConfigFiles(folder.path(), QString()).empty());
  EXPECT_TRUE(ListConfigFiles(folder.filePath(QStringLiteral("missing")), "g34").empty());
}

TEST(FileChooserFolders, ListedDateIsTheLocalLastWriteTime) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Built without a time spec, this is a local time, so the listed date must come back in local
  // time to match.
  const QDateTime written(QDate(2006, 3, 5), QTime(9, 7));
  Touch(folder.filePath(QStringLiteral("ABC.t34")), written);
  const auto items = ListConfigFiles(folder.path(), QStringLiteral("t34"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].caption, QStringLiteral("ABC"));
  // The Italian pattern is day/month/year, then " - ", then hour:minute with leading zeros, so 5
  // March at 9:07 becomes 05/03/2006 - 09:07.
  EXPECT_EQ(FileDateText(items[0].modified, QLocale(QLocale::Italian, QLocale::Italy)),
            QStringLiteral("05/03/2006 - 09:07"));
}

// Every row keeps day, month, year and then hour, minute, even for the United States; only the
// separators change, such as "." for the Finnish time.
TEST(FileChooserFolders, DateTextUsesTheLocaleSeparatorsInAFixedOrder) {
  const QDateTime morning(QDate(2006, 3, 5), QTime(9, 7));
  const QDateTime evening(QDate(2019, 12, 31), QTime(21, 45));
  const struct {
    QLocale locale;
    QDateTime when;
    const char* shown;
  } cases[] = {
      {QLocale(QLocale::Italian, QLocale::Italy), morning, "05/03/2006 - 09:07"},
      {QLocale(QLocale::German, QLocale::Germany), morning, "05.03.2006 - 09:07"},
      {QLocale(QLocale::Finnish, QLocale::Finland), evening, "31.12.2019 - 21.45"},
      {QLocale(QLocale::English, QLocale::UnitedStates), evening, "31/12/2019 - 21:45"},
      {QLocale(QLocale::Dutch, QLocale::Netherlands), morning, "05-03-2006 - 09:07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileDateText(c.when, c.locale), QString::fromUtf8(c.shown))
        << c.locale.name().toStdString();
  }
}

// Models 30, 31, 37 and 38 map to entries 0 to 3, and any other model (50, 0, 3) falls back to
// entry 0; an entry past the end maps back to model 30.
TEST(FileChooserFolders, ModelEntriesAndTheirFeatureSwitch) {
  const struct {
    int model;
    int entry;
  } cases[] = {{30, 0}, {31, 1}, {37, 2}, {38, 3}, {50, 0}, {0, 0}, {3, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(EcuTypeEntryOfModel(c.model), c.entry) << c.model;
  }
  EXPECT_EQ(ModelOfEcuTypeEntry(3), 38);
  EXPECT_EQ(ModelOfEcuTypeEntry(9), 30);
  // The switch shortens the listed models from four to two.
  EXPECT_EQ(ListedEcuTypeCount(true), 4);
  EXPECT_EQ(ListedEcuTypeCount(false), 2);
}

// The lookup returns the spelling on disk ("car.g34" finds "Car.G34"), while empty names, ".",
// "..", a climb to the parent folder and unknown names all give an empty string.
TEST(FileChooserFolders, ExistingFileIsFoundInAnyLetterCaseButNeverOutsideTheFolder) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const QString folder = base.filePath(QStringLiteral("ConfigLPG"));
  QDir().mkpath(folder);
  Touch(folder + QStringLiteral("/Car.G34"));
  Touch(folder + QStringLiteral("/exact.g34"));
  Touch(base.filePath(QStringLiteral("outside.g34")));

  EXPECT_EQ(ExistingConfigFile(folder, QStringLiteral("exact.g34")),
            folder + QStringLiteral("/exact.g34"));
  EXPECT_EQ(ExistingConfigFile(folder, QStringLiteral("car.g34")),
            folder + QStringLiteral("/Car.G34"));
  for (const char* name : {"", ".", "..", "../outside.g34", "missing.g34"}) {
    EXPECT_TRUE(ExistingConfigFile(folder, QString::fromLatin1(name)).isEmpty()) << name;
  }
}

// Separators of both kinds and control characters are removed, and then leading dots go:
// "../../etc/evil" first loses its slashes to become "....etcevil" and then its leading dots to
// become "etcevil", while inner dots stay, as in "a..b".
TEST(FileChooserNames, TypedNamesStayInsideTheFolder) {
  const struct {
    const char* typed;
    const char* safe;
  } cases[] = {
      {"Panda 1.2", "Panda 1.2"},
      {"../../etc/evil", "etcevil"},
      {"/tmp/x", "tmpx"},
      {"a\\..\\b", "a..b"},
      {"..", ""},
      {".", ""},
      {".hidden", "hidden"},
      {"line\nbreak", "linebreak"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFileName(QString::fromLatin1(c.typed)), QString::fromLatin1(c.safe)) << c.typed;
  }
}

// The extension is added unless the name already ends in ".g34" in any case, so "g34car" and
// "ABCg34", which lack the dot, get it, and so does "A.g34.x", where it is not last.
TEST(FileChooserNames, ExtensionAndTitleRules) {
  const struct {
    const char* name;
    const char* withExtension;
  } extended[] = {
      {"ABC", "ABC.g34"},       {"ABC.g34", "ABC.g34"},   {"abc.G34", "abc.G34"},
      {"g34car", "g34car.g34"}, {"ABCg34", "ABCg34.g34"}, {"A.g34.x", "A.g34.x.g34"},
  };
  for (const auto& c : extended) {
    EXPECT_EQ(WithExtension(QString::fromLatin1(c.name), QStringLiteral("g34")),
              QString::fromLatin1(c.withExtension))
        << c.name;
  }
  // A title loses dots, slashes, quotes, commas, semicolons and backslashes, but keeps spaces.
  EXPECT_EQ(FileNameOfTitle(QStringLiteral("A.B/C")), QStringLiteral("ABC"));
  EXPECT_EQ(FileNameOfTitle(QStringLiteral("x\"y,z;w\\v w")), QStringLiteral("xyzwv w"));
}

}  // namespace
