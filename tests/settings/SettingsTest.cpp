/*
 * Exercises VEdaZivevuriRava, which holds named text and integer values as Name=value lines and
 * loads them from or saves them to a user registry key kept in a settings file. Most tests set up
 * the tool's instance with Describe, prepare the store through UserRegistry or ConfigFolder, then
 * check LoadData's result and which values are loaded or left at their defaults. Other tests check
 * the errors raised for values of the wrong type, what SaveData and the destructor write, and
 * which key names are refused. The list tests show how SetStringList cleans lines and how names
 * are matched. Tests clear KeyName before the object is destroyed, so the destructor does not
 * save.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "settings/RegistryReadError.h"
#include "settings/UserRegistry.h"
#include "settings/Vevoravurudovod.h"
#include "support/ConfigFolder.h"
#include "support/InstallFolder.h"

namespace {

// The program's instance as its data module describes it.
void Describe(VEdaZivevuriRava& settings) {
  settings.Tag = 1;
  // The text after = is the default, which stays in place when the key lacks that value.
  settings.SetStringList(VEdaZivevuriRava::kStringValues, {"MainPath="});
  settings.SetStringList(VEdaZivevuriRava::kIntegerValues, {"ComPort=0", "Language=1"});
  settings.KeyName = kToolSettingsKey;
}

class SettingsTest : public testing::Test {
 protected:
  ConfigFolder folder_;
};

TEST_F(SettingsTest, FirstStartCreatesTheEmptyKeyAndKeepsTheDefaults) {
  {
    VEdaZivevuriRava settings;
    Describe(settings);
    QStringList asked;
    // Called for each missing integer value in list order; the handler may change the value
    // through the int reference, as a later test does.
    settings.OnMissingIntegerValue = [&asked](VEdaZivevuriRava*, const QString& name, int&) {
      asked << name;
    };
    // False because values are missing, yet the key itself is created, empty: no value is written
    // until something saves.
    EXPECT_FALSE(settings.LoadData());
    EXPECT_EQ(asked, QStringList({"ComPort", "Language"}));
    EXPECT_EQ(settings.GetStringData("MainPath"), "");
    EXPECT_EQ(settings.GetIntData("ComPort"), 0);
    EXPECT_EQ(settings.GetIntData("Language"), 1);
    UserRegistry registry;
    EXPECT_TRUE(registry.OpenKey(kToolSettingsKey, false));
    EXPECT_FALSE(registry.ValueExists("MainPath"));
    settings.KeyName.clear();  // no save at destruction
  }
  UserRegistry registry;
  EXPECT_TRUE(registry.OpenKey(kToolSettingsKey, false)) << "the empty key stays";
}

TEST_F(SettingsTest, KeyHoldingOnlyComPortLoadsItAndDefaultsTheRest) {
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    registry.WriteInteger("ComPort", 3);
  }
  VEdaZivevuriRava settings;
  Describe(settings);
  EXPECT_FALSE(settings.LoadData());
  EXPECT_EQ(settings.GetIntData("ComPort"), 3);
  EXPECT_EQ(settings.GetIntData("Language"), 1);
  // A partly filled key loads what it has and returns false; the missing values keep their
  // defaults.
  EXPECT_EQ(settings.GetStringData("MainPath"), "");
}

TEST_F(SettingsTest, LoadsEveryValueOfAFullKey) {
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    registry.WriteString("MainPath", "/opt/gas");
    registry.WriteInteger("ComPort", 2);
    registry.WriteInteger("Language", 0);
  }
  VEdaZivevuriRava settings;
  Describe(settings);
  EXPECT_TRUE(settings.LoadData());
  EXPECT_EQ(settings.StringDataList(), QStringList({"MainPath=/opt/gas"}));
  EXPECT_EQ(settings.IntegerDataList(), QStringList({"ComPort=2", "Language=0"}));
}

TEST_F(SettingsTest, MissingValueHandlersMayChangeTheDefault) {
  VEdaZivevuriRava settings;
  Describe(settings);
  settings.OnMissingStringValue = [](VEdaZivevuriRava*, const QString& name, QString& value) {
    if (name == "MainPath") value = "/opt/default";
  };
  settings.OnMissingIntegerValue = [](VEdaZivevuriRava*, const QString& name, int& value) {
    // Handlers receive the current default by reference: Language's default 1 plus 41 loads as 42,
    // and ComPort stays 0 because the handler leaves it alone.
    if (name == "Language") value += 41;
  };
  EXPECT_FALSE(settings.LoadData());
  EXPECT_EQ(settings.GetStringData("MainPath"), "/opt/default");
  EXPECT_EQ(settings.GetIntData("Language"), 42);
  EXPECT_EQ(settings.GetIntData("ComPort"), 0);
}

struct WrongTypeCase {
  const char* name;
  const char* fileLine;  // under [Software], key GasEcuService
  const char* valueName;
};

void PrintTo(const WrongTypeCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsWrongType : public testing::TestWithParam<WrongTypeCase> {
 protected:
  ConfigFolder folder_;
};

// A value stored with the wrong type makes LoadData throw a RegistryReadError instead of returning
// false; the message names both the value and the key.
TEST_P(SettingsWrongType, LoadDataRaisesAReadErrorNamingValueAndKey) {
  const WrongTypeCase& c = GetParam();
  ConfigFolder::WriteSettingsFile(QByteArray("[Software]\nGasEcuService\\") + c.fileLine + "\n");
  VEdaZivevuriRava settings;
  Describe(settings);
  try {
    settings.LoadData();
    ADD_FAILURE() << "no error";
  } catch (const RegistryReadError& e) {
    const QString message = QString::fromStdString(e.what());
    EXPECT_TRUE(message.contains(QLatin1String(c.valueName))) << e.what();
    EXPECT_TRUE(message.contains(kToolSettingsKey)) << e.what();
  }
  settings.KeyName.clear();
}

// An integer must be written as dword: followed by eight hex digits, so dword:1 (one digit), a g
// among the digits, plain text or sz:3 all fail; a text value fails when it is written as a dword
// or as a comma list.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsWrongType,
    testing::Values(WrongTypeCase{"IntegerStoredAsText", "ComPort=3", "ComPort"},
                    WrongTypeCase{"IntegerWithShortDword", "Language=dword:1", "Language"},
                    WrongTypeCase{"IntegerWithBadDigit", "ComPort=dword:0000000g", "ComPort"},
                    WrongTypeCase{"IntegerStoredAsTextMarkedSz", "ComPort=sz:3", "ComPort"},
                    WrongTypeCase{"TextStoredAsInteger", "MainPath=dword:00000001", "MainPath"},
                    WrongTypeCase{"TextStoredAsList", "MainPath=a, b", "MainPath"}),
    [](const testing::TestParamInfo<WrongTypeCase>& info) { return info.param.name; });

// Nothing calls SaveData: the destructor writes every line, including names added by SetIntData
// and SetStringData after Describe, each with its list's type.
TEST_F(SettingsTest, SaveWritesEveryValueWithItsTypeAlsoAtDestruction) {
  {
    VEdaZivevuriRava settings;
    Describe(settings);
    settings.SetIntData("ComPort", 4);
    settings.SetIntData("Extra", -7);  // a new name is appended and saved
    // A text value that looks like a dword is still stored as text and reads back unchanged as
    // text.
    settings.SetStringData("Note", "dword:00000001");
  }
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  EXPECT_EQ(registry.ReadString("MainPath"), "");
  EXPECT_EQ(registry.ReadInteger("ComPort"), 4);
  EXPECT_EQ(registry.ReadInteger("Language"), 1);
  EXPECT_EQ(registry.ReadInteger("Extra"), -7);
  EXPECT_EQ(registry.ReadString("Note"), "dword:00000001");
}

// Empty, root-only and slash-holding names, and names that climb out with .., are refused: loading
// and saving both fail, the value 5 set in memory stays, and the settings file stays empty.
TEST_F(SettingsTest, RefusedOrEmptyKeyNamesTouchNothing) {
  for (const QString& keyName : {QString(), QStringLiteral("\\"), QStringLiteral("\\Software\\.."),
                                 QStringLiteral("\\..\\..\\etc"), QStringLiteral("\\a/b\\c")}) {
    VEdaZivevuriRava settings;
    Describe(settings);
    settings.KeyName = keyName;
    settings.SetIntData("ComPort", 5);
    EXPECT_FALSE(settings.LoadData()) << keyName.toStdString();
    EXPECT_FALSE(settings.SaveData()) << keyName.toStdString();
    EXPECT_EQ(settings.GetIntData("ComPort"), 5);
  }
  EXPECT_TRUE(ConfigFolder::ReadSettingsFile().isEmpty());
}

// With the config home set to a regular file, loading and saving both fail, but the Language 0 set
// in memory is kept.
TEST_F(SettingsTest, UnwritableStoreFailsBothWaysAndKeepsTheValues) {
  ConfigFolder::WriteSettingsFile("");
  qputenv("XDG_CONFIG_HOME", UserRegistry::FilePath().toUtf8());  // a file, not a folder
  VEdaZivevuriRava settings;
  Describe(settings);
  settings.SetIntData("Language", 0);
  EXPECT_FALSE(settings.LoadData());
  EXPECT_FALSE(settings.SaveData());
  EXPECT_EQ(settings.GetIntData("Language"), 0);
}

// The unclosed section header makes the file unreadable: ComPort stays at its default 0 instead of
// 3, saving fails rather than writing over the file, and UserRegistry reports a problem.
TEST_F(SettingsTest, DamagedSettingsFileIsNeitherReadNorWrittenOver) {
  const QByteArray damaged = "[Software\nGasEcuService\\ComPort=dword:00000003\n";
  ConfigFolder::WriteSettingsFile(damaged);
  VEdaZivevuriRava settings;
  Describe(settings);
  EXPECT_FALSE(settings.LoadData());
  EXPECT_EQ(settings.GetIntData("ComPort"), 0);
  EXPECT_FALSE(settings.SaveData());
  EXPECT_EQ(ConfigFolder::ReadSettingsFile(), damaged);
  EXPECT_FALSE(UserRegistry::FileProblem().isEmpty());
}

// The first block's destructor saves 6 under kToolSettingsKey; the second instance finds it
// through a name with no leading backslash and with a trailing one.
TEST_F(SettingsTest, KeyNamesWithOrWithoutOuterSeparatorsAreTheSameKey) {
  {
    VEdaZivevuriRava settings;
    Describe(settings);
    settings.SetIntData("ComPort", 6);
  }
  VEdaZivevuriRava settings;
  Describe(settings);
  settings.KeyName = "Software\\GasEcuService\\";
  EXPECT_TRUE(settings.LoadData());
  EXPECT_EQ(settings.GetIntData("ComPort"), 6);
}

struct ListCase {
  const char* name;
  // The raw list number passed to SetStringList: in the cases below, 1 replaces the text list, 2
  // the integer list, and 3 neither.
  int kind;
  QStringList lines;
  QStringList strings;   // StringDataList afterwards
  QStringList integers;  // IntegerDataList afterwards
};

void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsStringList : public testing::TestWithParam<ListCase> {};

TEST_P(SettingsStringList, CleansTheLines) {
  const ListCase& c = GetParam();
  VEdaZivevuriRava settings;
  // Both lists are filled first, so each case shows that SetStringList replaces only the list it
  // names and leaves the other one as it was.
  settings.SetStringList(VEdaZivevuriRava::kStringValues, {"Old=1"});
  settings.SetStringList(VEdaZivevuriRava::kIntegerValues, {"Old=2"});
  settings.SetStringList(c.kind, c.lines);
  EXPECT_EQ(settings.StringDataList(), c.strings);
  EXPECT_EQ(settings.IntegerDataList(), c.integers);
  EXPECT_EQ(settings.GetCount(VEdaZivevuriRava::kStringValues), c.strings.size());
  EXPECT_EQ(settings.GetCount(VEdaZivevuriRava::kIntegerValues), c.integers.size());
}

// Text lines are trimmed at their ends and dropped only when they are empty or lack =; integer
// lines keep their name, but a value that is not a 32-bit decimal becomes 0, so 2147483648 (one
// past the largest int) turns into 0 while -2147483648 stays, and " 7" and "+5" stay as written.
INSTANTIATE_TEST_SUITE_P(
    Lists, SettingsStringList,
    testing::Values(ListCase{"TextLinesTrimmedOthersDropped",
                             1,
                             {" MainPath=/opt/a b ", "no separator", "", "\tName = x\t",
                              "=unnamed"},
                             {"MainPath=/opt/a b", "Name = x", "=unnamed"},
                             {"Old=2"}},
                    ListCase{"IntegerValuesMustBeNumbers",
                             2,
                             {"ComPort=3", "Language=abc", "Empty=", "Blank= 7", "Big=2147483648",
                              "Low=-2147483648", "Hex=0x10", "Sign=+5", "junk"},
                             {"Old=1"},
                             {"ComPort=3", "Language=0", "Empty=0", "Blank= 7", "Big=0",
                              "Low=-2147483648", "Hex=0", "Sign=+5"}},
                    ListCase{"UnknownKindChangesNothing", 3, {"A=1"}, {"Old=1"}, {"Old=2"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// Names match regardless of case and keep their first spelling: comport rewrites the ComPort line,
// while an unknown name is appended at the end. Reading an unknown name gives 0 or an empty
// string, and a value holding = reads back whole.
TEST(SettingsValues, AccessByNameIgnoresCaseAndAppendsNewNames) {
  VEdaZivevuriRava settings;
  settings.SetStringList(VEdaZivevuriRava::kIntegerValues, {"ComPort=0", "Blank= 7"});
  settings.SetIntData("comport", 3);
  settings.SetIntData("Language", 2);
  EXPECT_EQ(settings.IntegerDataList(), QStringList({"ComPort=3", "Blank= 7", "Language=2"}));
  EXPECT_EQ(settings.GetIntData("COMPORT"), 3);
  EXPECT_EQ(settings.GetIntData("Blank"), 7);
  EXPECT_EQ(settings.GetIntData("Unknown"), 0);
  EXPECT_EQ(settings.GetStringData("Unknown"), "");
  EXPECT_EQ(settings.GetCount(0), 0);
  settings.SetStringData("MainPath", "a=b");
  EXPECT_EQ(settings.GetStringData("mainpath"), "a=b");
}

// Each delete drops the line whatever the name's case; only with true is the stored value removed
// too, so ComPort, deleted with false, is still in the store.
TEST_F(SettingsTest, DeleteRemovesTheLineAndOnRequestTheRegistryValue) {
  {
    VEdaZivevuriRava settings;
    Describe(settings);
    settings.SetStringData("Note", "x");
  }
  VEdaZivevuriRava settings;
  Describe(settings);
  settings.SetStringData("Note", "");
  settings.DeleteIntegerValue("ComPort", false);
  settings.DeleteIntegerValue("language", true);
  settings.DeleteStringValue("Note", true);
  EXPECT_EQ(settings.IntegerDataList(), QStringList());
  EXPECT_EQ(settings.StringDataList(), QStringList({"MainPath="}));
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  EXPECT_TRUE(registry.ValueExists("ComPort"));
  EXPECT_FALSE(registry.ValueExists("Language"));
  EXPECT_FALSE(registry.ValueExists("Note"));
  registry.CloseKey();
  settings.KeyName = "\\Software\\Other";
  // The key \Software\Other does not exist, and deleting under it must not create it.
  settings.DeleteStringValue("MainPath", true);
  EXPECT_FALSE(registry.OpenKey("\\Software\\Other", false)) << "deleting never creates the key";
  settings.KeyName.clear();
}

}  // namespace
