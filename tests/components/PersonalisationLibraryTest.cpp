/*
 * Checks the personalisation component as loaded from its shared library next to its data file.
 * Binding must expose the shipped names, feature tokens and masks, injector defaults, file
 * extensions, login data and image resources. A missing or damaged data file, or a library that
 * lacks the expected exports, must make Bind fail and leave the accessors empty.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "platform/ComponentLibrary.h"

namespace {

class PersonalisationLibraryTest : public ::testing::Test {
 protected:
  // Resets the search folder so that a folder set by one test does not redirect the library lookup
  // of the next.
  void TearDown() override { ComponentLibrary::SetSearchFolder({}); }

  // A folder holding a copy of the library with the given data file beside it.
  QString FolderWithData(const QByteArray& data) {
    const QString folder = dir_.path();
    // Copies the real library into the temporary folder so that it can be paired with a data file
    // the test writes itself.
    QFile::copy(QString(ECU_BIN_DIR) + "/libResources.so", folder + "/libResources.so");
    QFile conf(folder + "/Resources.conf");
    conf.open(QIODevice::WriteOnly);
    conf.write(data);
    return folder;
  }

  QTemporaryDir dir_;
};

TEST_F(PersonalisationLibraryTest, BindsTheShippedPersonalisation) {
  Personalisation pers;
  ASSERT_TRUE(pers.Bind());
  EXPECT_EQ(pers.GetAppName(), "Gas ECU Service");
  EXPECT_EQ(pers.GetRegKey(), "GasEcuService");
  QSet<QByteArray> tokens;
  // Every feature bit must have a token, and the set must end up with kFeatureCount entries, so no
  // two tokens are equal.
  for (int bit = 0; bit < Personalisation::kFeatureCount; ++bit) {
    EXPECT_FALSE(pers.FeatureToken(bit).isEmpty()) << bit;
    tokens.insert(pers.FeatureToken(bit));
  }
  EXPECT_EQ(tokens.size(), Personalisation::kFeatureCount) << "tokens must differ";
  EXPECT_TRUE(pers.HasFeature({512}));
  EXPECT_TRUE(pers.HasFeature({1, 4, 8, 16, 256, 512}));
  EXPECT_FALSE(pers.HasFeature({32, 1024}));
  EXPECT_EQ(pers.GetDefInjType(pers.GetPersProg(), 0), 0);
  // Index 8 is the ninth and last entry of the shipped injector list (0, 1, 2, 16, 17, 18, 20, 21,
  // 23). Index 9 and index -1 are both outside it and return kInjectorListEnd.
  EXPECT_EQ(pers.GetDefInjType(pers.GetPersProg(), 8), 23);
  EXPECT_EQ(pers.GetDefInjType(pers.GetPersProg(), 9), kInjectorListEnd);
  EXPECT_EQ(pers.GetDefInjType(pers.GetPersProg(), -1), kInjectorListEnd);
  EXPECT_EQ(pers.GetDefRowKMap(), 12);
  EXPECT_EQ(pers.GetConfExt(30), "g34");
  EXPECT_EQ(pers.GetProgExt(50), "f50");
  EXPECT_EQ(pers.GetLoginData().size(), kLoginDataSize);
  for (auto [kind, number] : {std::pair{kResourceKindIcon, kIconApplication},
                              std::pair{kResourceKindBitmap, kBitmapAbout},
                              std::pair{kResourceKindBitmap, kBitmapSplash}}) {
    EXPECT_FALSE(QImage::fromData(pers.ResourceBytes(kind, number)).isNull()) << number;
  }
  // A bitmap number that has no resource gives empty bytes rather than a failure.
  EXPECT_TRUE(pers.ResourceBytes(kResourceKindBitmap, 99).isEmpty());
  EXPECT_EQ(QImage::fromData(pers.ResourceBytes(kResourceKindBitmap, kBitmapSplash)).size(),
            QSize(350, 250));
}

TEST_F(PersonalisationLibraryTest, MissingOrDamagedDataCountsAsAMissingLibrary) {
  // One file lacks every key except AppName, and the other is 300 bytes of 0xff. Both must leave
  // the accessors empty after a failed Bind.
  for (const QByteArray& data : {QByteArray("AppName = X\n"), QByteArray(300, '\xff')}) {
    ComponentLibrary::SetSearchFolder(FolderWithData(data));
    Personalisation pers;
    EXPECT_FALSE(pers.Bind());
    EXPECT_TRUE(pers.GetAppName().isEmpty());
  }
  // With the file removed, the search folder still points at the copy, so this case covers a
  // library whose data file is missing.
  QFile::remove(dir_.path() + "/Resources.conf");
  Personalisation pers;
  EXPECT_FALSE(pers.Bind()) << "no data file at all";
}

TEST_F(PersonalisationLibraryTest, ALibraryWithoutTheExportsIsRefused) {
  Personalisation pers;
  // Each binding must refuse the other component's library, as well as a name that does not exist.
  EXPECT_FALSE(pers.Bind("ConfigBase.dll"));
  EXPECT_FALSE(pers.Bind("NoSuchLibrary.dll"));
  ConfigBaseLibrary base;
  EXPECT_FALSE(base.Bind("Resources.dll"));
  ASSERT_TRUE(base.Bind());
  EXPECT_FALSE(
      base.ResourceBytes(base.GetResourceId(30, 0, 0, 0, 7), kConfigResourceScrambled).isEmpty());
  // Changing only the second argument must give a different resource id.
  EXPECT_NE(base.GetResourceId(30, 0, 0, 0, 7), base.GetResourceId(30, 1, 0, 0, 7));
}

}  // namespace
