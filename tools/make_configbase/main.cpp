// ecu-make-configbase: writes the C++ source of the base-configuration library's resources.
//
//   ecu-make-configbase <Resources.conf> <output.cpp> <program version>
//
// The personalisation data gives the injector list, the k-map size and the pass phrase. Every
// model, fuel, injection mode and injector type gets its base configuration twice: scrambled with
// the pass phrase (kind 1) and encrypted (kind 2). The key blocks come from a fixed-seed
// generator, so the same inputs always give the same source.

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "BaseConfigurationText.h"
#include "BaseVariants.h"
#include "PersonalisationData.h"
#include "ResourceSource.h"
#include "contracts/ConfigBaseExports.h"
#include "contracts/ResourceNumbers.h"
#include "persistence/CryptoContainer.h"
#include "persistence/MltpContainer.h"

namespace {

constexpr std::mt19937::result_type kKeyBlockSeed = 20240917;
constexpr int kByteMask = 0xFF;

QByteArray RandomBytes(std::mt19937& random, qsizetype count) {
  QByteArray bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & kByteMask);
  return bytes;
}

// The encrypted container of `plain` with the next key block. Every selector byte picks at
// least its first candidate, so the key material is never short.
std::optional<QByteArray> Encrypt(const QByteArray& plain, std::mt19937& random) {
  QByteArray selector = RandomBytes(random, CryptoContainer::kSelectorSize);
  for (char& b : selector) b = static_cast<char>(b | 1);
  const QByteArray candidates = RandomBytes(random, CryptoContainer::kCandidatesSize);
  return CryptoContainer::Build(selector, candidates, plain);
}

PersonalisationData ReadPersonalisation(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read the personalisation data");
  PersonalisationParseResult parsed = ParsePersonalisation(file.readAll().toStdString());
  if (!parsed.data) throw std::runtime_error("personalisation data: " + parsed.error);
  return *parsed.data;
}

template <typename T>
T Required(const std::optional<T>& value, const char* what, int code) {
  if (!value)
    throw std::runtime_error(std::string("no variant row for ") + what + " " +
                             std::to_string(code));
  return *value;
}

configbase::ResourceSource BuildResources(const PersonalisationData& pers,
                                          const std::string& programVersion) {
  const configbase::BaseConfigurationText writer({pers.kmapLastRow, pers.kmapColumns},
                                                 programVersion);
  const QByteArray passPhrase = QByteArray::fromStdString(pers.passPhrase);
  std::mt19937 random(kKeyBlockSeed);
  configbase::ResourceSource resources;
  for (const int model : configbase::kModels) {
    for (const configbase::FuelTraits& fuel : configbase::FuelTable()) {
      for (const configbase::ModeTraits& mode : configbase::ModeTable()) {
        for (const int injector : pers.injectors) {
          const configbase::BaseVariant variant{
              Required(configbase::FindModel(model), "model", model), fuel, mode,
              Required(configbase::FindInjector(injector), "injector type", injector)};
          if (configbase::Description(variant).size() > configbase::kDescriptionMaxLength)
            throw std::runtime_error("description too long: " + configbase::Description(variant));
          const QByteArray text = writer.Build(variant);
          const auto scrambled = MltpContainer::Scramble(text, passPhrase);
          const auto encrypted = Encrypt(text, random);
          if (!scrambled || !encrypted) throw std::runtime_error("cannot scramble or encrypt");
          const int number = configbase::ResourceNumber(model, fuel.fuel, mode.mode, injector);
          resources.Add(number, kConfigResourceScrambled, *scrambled);
          resources.Add(number, kConfigResourceSecure, *encrypted);
        }
      }
    }
  }
  if (resources.BlobCount() == 0) throw std::runtime_error("no base configuration to store");
  return resources;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <Resources.conf> <output.cpp> <program version>\n", argv[0]);
    return 2;
  }
  try {
    const configbase::ResourceSource resources =
        BuildResources(ReadPersonalisation(QString::fromLocal8Bit(argv[1])), argv[3]);
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray text = resources.Text();
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
      throw std::runtime_error("cannot write the output file");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ecu-make-configbase: %s\n", e.what());
    return 1;
  }
  return 0;
}
