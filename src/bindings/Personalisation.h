#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <initializer_list>
#include <memory>
#include <span>

#include "contracts/ResourcesExports.h"

class ComponentLibrary;

// The bound personalisation library (Resources.dll): every export resolved once by name and kept
// for the whole run. Bind fails when the library or any export is missing, or when the library
// has no sound personalisation data (it then answers an empty application name or key).
class Personalisation {
 public:
  static constexpr int kFeatureCount = 14;

  Personalisation();
  ~Personalisation();
  Personalisation(const Personalisation&) = delete;
  Personalisation& operator=(const Personalisation&) = delete;

  // Loads the library, resolves its exports, calls _InitPers and reads the 14 feature tokens.
  bool Bind(const QString& designName = QStringLiteral("Resources.dll"));
  void Unbind();
  bool IsBound() const { return bound_; }

  QString GetAppName() const;
  QString GetRegKey() const;
  // Token of bit k (mask 1 << k) as read at binding; empty for k outside 0 ... 13.
  QByteArray FeatureToken(int bit) const;
  // Does the personalisation have the feature named by the tokens of these masks joined in order?
  bool HasFeature(std::initializer_list<int> masks) const;
  bool HasFeature(std::span<const int> masks) const;
  bool GetPersData(const QByteArray& token) const;
  int GetCliCode() const;
  int GetPersProg() const;
  int GetDefInjType(int programme, int index) const;
  int GetDefRowKMap() const;
  int GetDefColKMap() const;
  QString GetConfExt(int model) const;
  QString GetProgExt(int model) const;
  QByteArray GetPass() const;  // a secret: never log or show it
  QByteArray GetLoginData() const;
  // Picture bytes (PNG) of an icon or bitmap resource; empty when absent.
  QByteArray ResourceBytes(int kind, int number) const;

 private:
  struct Exports;
  std::unique_ptr<ComponentLibrary> library_;
  std::unique_ptr<Exports> fn_;
  std::array<QByteArray, kFeatureCount> tokens_;
  bool bound_ = false;
};
