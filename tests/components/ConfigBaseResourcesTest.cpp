/*
 * Tests the configuration resources in the ConfigBase library. Each model, fuel, mode and injector
 * combination from the shipped personalisation must map to a resource number whose scrambled and
 * secure copies hold the same INI text. The text must have the expected sections and values, and
 * variants may differ only in the listed keys. The fixture binds the library before each test and
 * descrambles with the personalisation's pass phrase.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <fstream>
#include <sstream>

#include "PersonalisationData.h"
#include "bindings/ConfigBaseLibrary.h"
#include "persistence/CryptoContainer.h"
#include "persistence/IniDocument.h"
#include "persistence/MltpContainer.h"
#include "platform/ComponentLibrary.h"

namespace {

constexpr int kModels[] = {30, 31, 37, 38, 50};

// value() throws if the personalisation does not parse, so fixture construction fails before any
// check runs.
PersonalisationData ShippedPersonalisation() {
  std::ifstream in(ECU_PERSONALISATION_CONF);
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePersonalisation(text.str()).data.value();
}

// "Section/Key" of every key line, with the value; a key's trailing indices are kept.
QMap<QString, QByteArray> KeyValues(const QByteArray& text) {
  QMap<QString, QByteArray> values;
  QString section;
  for (QByteArray line : text.split('\n')) {
    // Trimming drops the CR of a CR LF line end, so the values hold no '\r'.
    line = line.trimmed();
    if (line.startsWith('[')) {
      // The section name is the text between '[' and the first ']'.
      section = QString::fromLatin1(line.mid(1, line.indexOf(']') - 1));
    } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
      // Only lines with '=' after at least one character count as keys; a later duplicate replaces
      // the earlier value.
      values.insert(section + '/' + QString::fromLatin1(line.left(eq)), line.mid(eq + 1));
    }
  }
  return values;
}

// The keys whose values differ, with the element indices dropped ("MappaK3_4" -> "MappaK").
QSet<QString> DifferingKeyFamilies(const QByteArray& a, const QByteArray& b) {
  const QMap<QString, QByteArray> left = KeyValues(a);
  const QMap<QString, QByteArray> right = KeyValues(b);
  // Both texts must have the same key set; otherwise a missing key would only show up as a
  // differing value.
  EXPECT_EQ(left.keys(), right.keys()) << "every variant writes the same keys";
  QSet<QString> families;
  // Trailing digits and underscores are stripped, so "Sez0001/Prt0000" becomes "Sez0001/Prt" and
  // "Generale/Flag1" becomes "Generale/Flag".
  static const QRegularExpression indices("[0-9_]+$");
  for (auto it = left.begin(); it != left.end(); ++it) {
    // A key missing from the right side reads as an empty array and counts as differing.
    if (right.value(it.key()) != it.value()) families.insert(QString(it.key()).remove(indices));
  }
  return families;
}

class ConfigBaseResourcesTest : public ::testing::Test {
 protected:
  // A failed bind ends the test in SetUp, before any resource lookup.
  void SetUp() override { ASSERT_TRUE(base_.Bind()); }

  int Number(int model, int fuel, int mode, int injector) const {
    // The personalisation's customer code is part of every lookup.
    return base_.GetResourceId(model, fuel, mode, injector, pers_.customerCode);
  }

  // The INI text of the scrambled resource.
  QByteArray PlainText(int number) const {
    // A failed descramble gives an empty array, so the callers' text checks fail instead of
    // dereferencing an empty optional.
    return MltpContainer::Descramble(base_.ResourceBytes(number, kConfigResourceScrambled),
                                     QByteArray::fromStdString(pers_.passPhrase))
        .value_or(QByteArray());
  }

  PersonalisationData pers_ = ShippedPersonalisation();
  ConfigBaseLibrary base_;
};

TEST_F(ConfigBaseResourcesTest, EveryCombinationHasBothResourcesHoldingTheSameText) {
  QSet<int> numbers;
  for (int model : kModels) {
    for (int fuel : {0, 1}) {
      for (int mode : {0, 1}) {
        for (int injector : pers_.injectors) {
          const int number = Number(model, fuel, mode, injector);
          numbers.insert(number);
          const QByteArray scrambled = base_.ResourceBytes(number, kConfigResourceScrambled);
          const QByteArray secure = base_.ResourceBytes(number, kConfigResourceSecure);
          ASSERT_TRUE(scrambled.startsWith("ENCRYPTED_MLTP_FILE\r\n")) << number;
          ASSERT_TRUE(secure.startsWith(CryptoContainer::kHeader)) << number;
          const QByteArray text = PlainText(number);
          EXPECT_TRUE(text.startsWith("[Generale]\r\n")) << number;
          // The secure copy must decrypt to exactly the descrambled text.
          EXPECT_EQ(CryptoContainer::Decrypt(secure).value_or(QByteArray()), text) << number;
          EXPECT_LE(IniDocument::Parse(text).Value("Generale", "DescrizAuto").value_or("").size(),
                    28)
              << "the control unit keeps 28 characters";
        }
      }
    }
  }
  // 180 distinct numbers equals 5 models × 2 fuels × 2 modes × 9, so every combination needs its
  // own number.
  EXPECT_EQ(numbers.size(), 180);
}

// Calls the exported function directly. The out pointer is preset to a non-null address so the
// test can see it being reset to null when the function returns 0.
TEST_F(ConfigBaseResourcesTest, UnknownNumbersAndKindsGiveNothing) {
  ComponentLibrary library("ConfigBase.dll");
  ASSERT_TRUE(library.Load());
  const auto getBytes = library.ResolveAs<GetConfigResourceBytesFn>("_GetResourceBytes");
  ASSERT_NE(getBytes, nullptr);
  const int known = Number(37, 1, 0, 23);
  const int injectorNotListed = Number(37, 1, 0, 19);
  for (const auto& [number, kind] :
       {std::pair{0, kConfigResourceScrambled}, std::pair{1023, kConfigResourceScrambled},
        std::pair{6 * 1024, kConfigResourceSecure}, std::pair{-1, kConfigResourceSecure},
        std::pair{injectorNotListed, kConfigResourceScrambled}, std::pair{known, 0},
        std::pair{known, 3}}) {
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&known);
    EXPECT_EQ(getBytes(number, kind, &bytes), 0) << number << " kind " << kind;
    EXPECT_EQ(bytes, nullptr) << number << " kind " << kind;
  }
  // With a null out pointer, the function still returns the resource's size, which here must match
  // the bound library's bytes.
  EXPECT_EQ(getBytes(known, kConfigResourceScrambled, nullptr),
            base_.ResourceBytes(known, kConfigResourceScrambled).size());
}

TEST_F(ConfigBaseResourcesTest, TextIsAFullConfigurationInWrittenOrder) {
  const QByteArray text = PlainText(Number(30, 0, 0, 0));
  // Equal counts mean every LF is preceded by a CR.
  EXPECT_EQ(text.count("\r\n"), text.count('\n')) << "CR LF line ends only";
  QByteArrayList sections;
  for (const QByteArray& line : text.split('\n')) {
    if (line.startsWith('[')) sections.append(line.trimmed());
  }
  EXPECT_EQ(sections, QByteArrayList({"[Generale]",
                                      "[Temperatura]",
                                      "[MappaCoefficientiK]",
                                      "[RiferimentiTempiK]",
                                      "[RiferimentiGiriK]",
                                      "[TempiKOpenLoop]",
                                      "[Lambda]",
                                      "[RiferimentiGiri]",
                                      "[Sez0001]",
                                      "[Accensione-Cambio]",
                                      "[TPS]",
                                      "[SensoreDiLivello]",
                                      "[Diagnosi]",
                                      "[Arricchimento]",
                                      "[Iniezione]",
                                      "[Emulazione]",
                                      "[Sez0002]",
                                      "[Sez0003]",
                                      "[PressioneDifferenziale]",
                                      "[TInjDefault]",
                                      "[AutoTaratura]",
                                      "[TInjFiltro]",
                                      "[Sez0004]",
                                      "[Sez0000]"}));

  // The K-map dimensions are checked against the shipped personalisation; the other values are
  // fixed in the base text.
  const IniDocument ini = IniDocument::Parse(text);
  const struct {
    const char* section;
    const char* key;
    QByteArray value;
  } expected[] = {
      {"MappaCoefficientiK", "NumeroRighe", QByteArray::number(pers_.kmapLastRow)},
      {"MappaCoefficientiK", "NumeroColonne", QByteArray::number(pers_.kmapColumns)},
      {"MappaCoefficientiK", "MappaK12_11", "118"},
      {"Generale", "Ufficiale", "1"},
      {"Generale", "VersioneFile", "1"},
      {"Generale", "NoteConfig", "CONFIGURAZIONE DI BASE"},
      {"PressioneDifferenziale", "CoeffPressDiff0", "114"},
      {"PressioneDifferenziale", "CoeffPressDiff14", "-31"},
      {"PressioneDifferenziale", "CoeffPressDiffByte", "1"},
      {"Sez0000", "Prt0000", "xxx.xx"},
      {"RiferimentiGiriK", "RifGiriK11", "6000"},
      {"Temperatura", "Rif9", "255"},
      {"TInjFiltro", "TInjFiltro3", "7812"},
  };
  for (const auto& e : expected)
    EXPECT_EQ(ini.Value(e.section, e.key).value_or("<absent>"), e.value) << e.key;
  // Prt0001 needs only to be present and non-empty.
  EXPECT_FALSE(ini.Value("Sez0000", "Prt0001").value_or("").isEmpty());
}

TEST_F(ConfigBaseResourcesTest, VariantValuesFollowTheTable) {
  // Raw values at time base 2560: 1 ms is 390.625 units.
  const struct {
    int model, fuel, mode, injector;
    const char* description;
    // By the time base above, 781 is 2 ms (781.25 rounded), 391 is 1 ms (390.625 rounded) and 586
    // is 1.5 ms (585.9375 rounded).
    int cylindersMinusOne, flag1, opening, gasDead, rpm, rowAxis0, extraPetrol, kmap00;
  } rows[] = {
      {30, 0, 0, 0, "BASE 30 GPL SEQ INJ 0", 3, 1044, 586, 430, 1600, 781, 781, 120},
      {31, 0, 0, 0, "BASE 31 GPL SEQ INJ 0", 5, 1044, 586, 430, 1600, 781, 781, 120},
      {37, 1, 0, 23, "BASE 37 METANO SEQ INJ 23", 3, 1046, 938, 586, 1800, 781, 781, 129},
      {38, 1, 1, 23, "BASE 38 METANO FG INJ 23", 5, 1110, 938, 586, 1800, 391, 391, 129},
      {50, 0, 1, 16, "BASE 50 GPL FG INJ 16", 3, 1108, 703, 508, 1600, 391, 391, 120},
  };
  for (const auto& row : rows) {
    const IniDocument ini =
        IniDocument::Parse(PlainText(Number(row.model, row.fuel, row.mode, row.injector)));
    const auto integer = [&](const char* section, const char* key) {
      // -99999 matches no expected value, so a missing or non-integer key fails the comparison.
      return ini.ReadInteger(section, key).value_or(-99999);
    };
    SCOPED_TRACE(row.description);
    EXPECT_EQ(ini.Value("Generale", "DescrizAuto").value_or(""), row.description);
    EXPECT_EQ(integer("Arricchimento", "TipoIniezione"), row.cylindersMinusOne);
    // The cylinder count is TipoIniezione plus one: 3 gives 4 and 5 gives 6.
    EXPECT_EQ(integer("Generale", "N cilindri"), row.cylindersMinusOne + 1);
    EXPECT_EQ(integer("Generale", "Flag1"), row.flag1);
    EXPECT_EQ(integer("Iniezione", "TipoIniettoreSoftware"), row.injector);
    EXPECT_EQ(integer("Iniezione", "TempoAperturaIniettore"), row.opening);
    EXPECT_EQ(integer("Iniezione", "TempoMortoIniettoreGas"), row.gasDead);
    EXPECT_EQ(integer("Accensione-Cambio", "GiriPerCambio"), row.rpm);
    EXPECT_EQ(integer("RiferimentiTempiK", "RifTempiK0"), row.rowAxis0);
    EXPECT_EQ(integer("Iniezione", "TempoMaxExtraInjBenz"), row.extraPetrol);
    EXPECT_EQ(integer("MappaCoefficientiK", "MappaK0_0"), row.kmap00);
  }
}

// Each case changes one parameter from model 30, petrol, sequential, injector 0, and lists the key
// families that may change. DescrizAuto always differs because the description names the variant.
TEST_F(ConfigBaseResourcesTest, VariantsDifferOnlyWhereDocumented) {
  const QSet<QString> described = {"Generale/DescrizAuto"};
  const QSet<QString> engine = {"Generale/CentCubici", "Generale/Valvole",
                                "Generale/N cilindri", "Generale/Potenza",
                                "Generale/Motore",     "Generale/Cilindrata",
                                "Sez0001/Prt",         "Arricchimento/TipoIniezione"};
  const struct {
    const char* what;
    int a[4];
    int b[4];
    QSet<QString> families;
  } cases[] = {
      {"model of the same size", {30, 0, 0, 0}, {37, 0, 0, 0}, {"Generale/Centralina"}},
      {"six cylinders",
       {30, 0, 0, 0},
       {31, 0, 0, 0},
       engine + QSet<QString>{"Generale/Centralina"}},
      {"natural gas",
       {30, 0, 0, 0},
       {30, 1, 0, 0},
       {"Generale/Flag", "MappaCoefficientiK/MappaK", "Accensione-Cambio/TemperaturaCambio",
        "Accensione-Cambio/GiriPerCambio", "Iniezione/TempoAperturaIniettore"}},
      {"full group",
       {30, 0, 0, 0},
       {30, 0, 1, 0},
       {"Generale/Flag", "RiferimentiTempiK/RifTempiK", "Iniezione/TempoMaxExtraInjBenz"}},
      {"injector type",
       {30, 0, 0, 0},
       {30, 0, 0, 21},
       {"Iniezione/TipoIniettoreSoftware", "Iniezione/TempoAperturaIniettore",
        "Iniezione/TempoMortoIniettoreGas"}},
  };
  for (const auto& c : cases) {
    const QByteArray a = PlainText(Number(c.a[0], c.a[1], c.a[2], c.a[3]));
    const QByteArray b = PlainText(Number(c.b[0], c.b[1], c.b[2], c.b[3]));
    // The expected set is the case's families joined with DescrizAuto; any extra or missing family
    // fails the comparison.
    EXPECT_EQ(DifferingKeyFamilies(a, b), c.families + described) << c.what;
  }
}

}  // namespace
