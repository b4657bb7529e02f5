/*
 * Exercises UserRegistry, which turns backslash key paths into settings groups and keeps typed
 * string and integer values in a per-user settings file, with a read-only layer of system defaults
 * underneath. The parameterised cases check how GroupOf maps a key path to a group or refuses it.
 * The fixture tests open a key, write, read and delete values, and close the key, and they check
 * the stored file only after CloseKey. Writes and reads use separate UserRegistry objects, so a
 * value has to come back through storage, not through one object's state. The last tests cover a
 * config location that cannot be written and defaults files that are valid or damaged.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <limits>
#include <ostream>

#include "settings/RegistryReadError.h"
#include "settings/UserRegistry.h"
#include "support/ConfigFolder.h"
#include "support/InstallFolder.h"

namespace {

// One GroupOf case: a name that becomes the test-name suffix, the key path passed in, and the
// group expected back.
struct KeyCase {
  const char* name;
  QString keyPath;
  QString group;  // empty: refused
};

// googletest finds this overload by argument-dependent lookup because it sits in the same
// namespace as KeyCase, so failure output shows the case name instead of the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyPath : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPath, MapsToItsGroupOrIsRefused) {
  const KeyCase& c = GetParam();
  // GroupOf answers with an optional; no value means the path was refused.
  const auto group = UserRegistry::GroupOf(c.keyPath);
  if (c.group.isEmpty()) {
    // When a path that should be refused yields a group anyway, streaming value_or prints that
    // group in the failure message.
    EXPECT_FALSE(group.has_value()) << group.value_or(QString()).toStdString();
  } else {
    // ASSERT ends the case before the optional is dereferenced, so an unexpected refusal cannot
    // read an empty optional.
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(*group, c.group);
  }
}

// Accepted paths turn backslashes into '/', drop empty levels and leading or trailing separators,
// and keep blanks and punctuation. Refused paths are empty or separator-only paths, '.' and '..'
// levels, a forward slash, control characters such as a line break or DEL, and any level longer
// than 255 characters; exactly 255 still passes. The lambda uses each case name as the test
// suffix, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Paths, KeyPath,
    testing::Values(KeyCase{"Usual", kToolSettingsKey, "Software/GasEcuService"},
                    KeyCase{"NoLeadingSeparator", "Software\\GasEcuService",
                            "Software/GasEcuService"},
                    KeyCase{"EmptyLevelsDropped", "\\\\Software\\\\\\GasEcuService\\",
                            "Software/GasEcuService"},
                    KeyCase{"BlanksAndPunctuation", "\\Software\\Gas Ecu-Service_1.0 [x]=y",
                            "Software/Gas Ecu-Service_1.0 [x]=y"},
                    KeyCase{"Empty", "", ""}, KeyCase{"OnlySeparators", "\\\\", ""},
                    KeyCase{"ParentLevel", "\\Software\\..\\..\\Other", ""},
                    KeyCase{"CurrentLevel", "\\Software\\.", ""},
                    KeyCase{"Slash", "\\Software\\Gas/../Ecu", ""},
                    KeyCase{"LineBreak", "\\Software\\Gas\n[General]", ""},
                    KeyCase{"Delete", "\\Software\\Gas\x7f", ""},
                    KeyCase{"LevelTooLong", "\\Software\\" + QString(256, u'x'), ""},
                    KeyCase{"LongestLevel", "\\" + QString(255, u'x'), QString(255, u'x')}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Each test gets its own ConfigFolder member, kept alive for the whole test; the tests reach its
// settings file only through the static ConfigFolder helpers.
class UserRegistryTest : public testing::Test {
 protected:
  ConfigFolder folder_;
};

// Opening without create fails until one open with create succeeds. After CloseKey the key still
// opens even though no value was ever written, while an unrelated path stays absent.
TEST_F(UserRegistryTest, KeyExistsOnlyOnceCreatedAndThenEvenWithoutValues) {
  UserRegistry registry;
  EXPECT_FALSE(registry.OpenKey(kToolSettingsKey, false));
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
  EXPECT_FALSE(registry.ValueExists("ComPort"));
  ASSERT_TRUE(registry.CloseKey());
  EXPECT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  EXPECT_FALSE(registry.OpenKey("\\Software\\Other", false));
}

TEST_F(UserRegistryTest, StringsComeBackAsWritten) {
  // These strings imitate the dword: form that integers are stored in, Qt's @ByteArray form and
  // INI syntax (separators, a section header, a line break, quotes, commas, blanks at the ends),
  // plus non-ASCII text; each one must come back verbatim as a string.
  const QStringList values = {"",
                              "C:\\Programmi\\Gas",
                              "/home/tecnico/gas",
                              "dword:0000000c",
                              "sz:x",
                              "sz:",
                              "a, b",
                              "@ByteArray(x)",
                              " blanks at ends ",
                              "line\nbreak",
                              "=;#[Section]",
                              "perchè °C €",
                              "\"quoted\""};
  {
    // The inner scope ends this registry before a second one opens the key, so every read comes
    // from a separate object.
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    // Each value is stored under its index as the name, so value i is read back as "i".
    for (int i = 0; i < values.size(); ++i) registry.WriteString(QString::number(i), values[i]);
    ASSERT_TRUE(registry.CloseKey());
  }
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  for (int i = 0; i < values.size(); ++i) {
    EXPECT_EQ(registry.ReadString(QString::number(i)), values[i]);
    // A string value read as an integer throws RegistryReadError instead of being converted, even
    // when its text looks like a stored dword; the streamed index names the failing value.
    EXPECT_THROW(registry.ReadInteger(QString::number(i)), RegistryReadError) << i;
  }
}

TEST_F(UserRegistryTest, IntegersComeBackAsWrittenAndAreStoredAsDwords) {
  // Zero, a small positive value, -1 and both qint32 limits, so the stored form has to carry the
  // sign bit and the full 32-bit range.
  const qint32 values[] = {0, 12, -1, std::numeric_limits<qint32>::min(),
                           std::numeric_limits<qint32>::max()};
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    for (int i = 0; i < 5; ++i) registry.WriteInteger(QString::number(i), values[i]);
    ASSERT_TRUE(registry.CloseKey());
  }
  // The raw file is checked after CloseKey: 12 is stored as dword:0000000c and -1 as
  // dword:ffffffff, that is, eight lowercase hex digits of the 32-bit pattern.
  const QByteArray file = ConfigFolder::ReadSettingsFile();
  EXPECT_TRUE(file.contains("dword:0000000c"));
  EXPECT_TRUE(file.contains("dword:ffffffff"));
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(registry.ReadInteger(QString::number(i)), values[i]);
    // An integer value read as a string is refused in the same way.
    EXPECT_THROW(registry.ReadString(QString::number(i)), RegistryReadError) << i;
  }
}

TEST_F(UserRegistryTest, ValueNamesAreKeptApartAndMatchedWithoutCase) {
  // Slashes, backslashes, their percent-encoded forms, the empty name and '%' sequences must each
  // get a separate entry; the names hold the values 1 to 8 in list order.
  const QStringList names = {"a/b", "a%2Fb", "a\\b", "a%5Cb", "", "%40", "%key", "ComPort"};
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    for (int i = 0; i < names.size(); ++i) registry.WriteInteger(names[i], i + 1);
    ASSERT_TRUE(registry.CloseKey());
  }
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(registry.ReadInteger(names[i]), i + 1) << i;
  // Lookup ignores case: "COMPORT" finds the value written as "ComPort", which is 8 because it is
  // the eighth name.
  EXPECT_EQ(registry.ReadInteger("COMPORT"), 8);
  // A write under a name that differs only in case replaces the existing value, and the file keeps
  // the first spelling, ComPort.
  registry.WriteInteger("comport", 9);
  ASSERT_TRUE(registry.CloseKey());
  EXPECT_TRUE(ConfigFolder::ReadSettingsFile().contains("ComPort=dword:00000009"));
}

TEST_F(UserRegistryTest, DeletedValueIsGone) {
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
  registry.WriteInteger("ComPort", 3);
  // Deletion also ignores case; the second delete returns false because nothing is left to remove.
  EXPECT_TRUE(registry.DeleteValue("comport"));
  EXPECT_FALSE(registry.DeleteValue("ComPort"));
  ASSERT_TRUE(registry.CloseKey());
  // The key is reopened so that the deletion is seen to hold after the close.
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  EXPECT_FALSE(registry.ValueExists("ComPort"));
}

TEST_F(UserRegistryTest, UnwritableFolderFailsToCreateTheKey) {
  // The settings file is created empty and XDG_CONFIG_HOME is then pointed at it, so the config
  // location is a regular file and opening with create must fail rather than make a folder.
  ConfigFolder::WriteSettingsFile("");
  qputenv("XDG_CONFIG_HOME", UserRegistry::FilePath().toUtf8());  // a file, not a folder
  UserRegistry registry;
  EXPECT_FALSE(registry.OpenKey(kToolSettingsKey, true));
}

// A package's defaults are read after the user's own file and never written.
TEST_F(UserRegistryTest, SystemDefaultsFillWhatTheUserLacksAndStayUntouched) {
  // The defaults are in INI form: a [Software] group whose keys carry the GasEcuService level,
  // with two dwords and one plain string.
  const QByteArray defaults =
      "[Software]\nGasEcuService\\ComPort=dword:00000002\n"
      "GasEcuService\\Language=dword:00000001\nGasEcuService\\UpdateKey=ABC\n";
  // The defaults stay in place for the whole test, and their Read at the end shows whether
  // anything was written to them.
  SystemDefaultsFolder system(defaults);
  UserRegistry registry;
  // The key exists from the defaults alone: opening it creates nothing.
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  // Default values follow the same case-insensitive lookup and type checks as the user's values:
  // ComPort reads as the integer 2 and fails as a string.
  EXPECT_EQ(registry.ReadInteger("comport"), 2);
  EXPECT_EQ(registry.ReadString("UpdateKey"), "ABC");
  EXPECT_THROW(registry.ReadString("ComPort"), RegistryReadError);
  EXPECT_FALSE(registry.ValueExists("MainPath"));
  // This write goes to the user's file only; reopening the key shows it masking the default of 1.
  registry.WriteInteger("Language", 0);
  EXPECT_FALSE(registry.DeleteValue("ComPort"));  // only a default: nothing of the user's
  ASSERT_TRUE(registry.CloseKey());

  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
  EXPECT_EQ(registry.ReadInteger("Language"), 0);  // the user's value wins
  EXPECT_TRUE(registry.DeleteValue("Language"));
  EXPECT_EQ(registry.ReadInteger("Language"), 1);  // the default shows through again
  ASSERT_TRUE(registry.CloseKey());
  // The defaults file is byte for byte what the test supplied, and the user's file never gained
  // ComPort, which was only read and never written.
  EXPECT_EQ(system.Read(), defaults);
  EXPECT_FALSE(ConfigFolder::ReadSettingsFile().contains("ComPort"));
}

TEST_F(UserRegistryTest, DamagedDefaultsArePassedOver) {
  // An unclosed section header followed by control bytes: the test expects the whole defaults file
  // to be ignored, so the key is missing until it is created and ComPort is not seen even
  // afterwards.
  SystemDefaultsFolder system("[Software\nGasEcuService\\ComPort=dword:00000002\n\x01\x02");
  UserRegistry registry;
  EXPECT_FALSE(registry.OpenKey(kToolSettingsKey, false));
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
  EXPECT_FALSE(registry.ValueExists("ComPort"));
}

}  // namespace
