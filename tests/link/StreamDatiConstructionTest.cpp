/*
 * Builds a TStreamDati against a temporary install folder and a fake communication library, then
 * checks the state the constructor leaves behind: the calls made on the link object, the defaults
 * taken from settings and the starting image. Prepare must run before each construction. It points
 * the component search at the folder, binds the personalisation and hands the fake library the log
 * vector, so the link calls the constructor makes are recorded. Settings are cleared before and
 * after each test. Tests that build a store more than once unbind and unload between builds.
 */
#include <gtest/gtest.h>

#include <QLibrary>
#include <string>
#include <vector>

#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "platform/ComponentLibrary.h"
#include "settings/UserRegistry.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"
#include "support/VirtualClock.h"

namespace {

using LogSetter = void (*)(std::vector<std::string>*);

class StreamDatiConstruction : public ::testing::Test {
 protected:
  void SetUp() override { ClearSettings(); }
  void TearDown() override {
    // Clears the component search folder so later tests do not look in this test's deleted folder.
    ComponentLibrary::SetSearchFolder({});
    ClearSettings();
  }

  // Binds the personalisation of `folder` and points the fake link's log at log_, so that the
  // data store built next finds both there.
  void Prepare(InstallFolder& folder) {
    ASSERT_TRUE(folder.Ok());
    ComponentLibrary::SetSearchFolder(folder.Path());
    ASSERT_TRUE(personalisation_.Bind());
    fakeLink_.setFileName(folder.FilePath("libRAD2005.so"));
    // The pointer reaches the library's global log through the exported _FakeSetLog, so link
    // instances created from this library record into log_.
    if (fakeLink_.load()) reinterpret_cast<LogSetter>(fakeLink_.resolve("_FakeSetLog"))(&log_);
  }

  Personalisation personalisation_;
  QLibrary fakeLink_;
  std::vector<std::string> log_;
  ScriptedDialogs dialogs_;
  VirtualClock clock_;
  RecordingMessenger messenger_;
};

TEST_F(StreamDatiConstruction, LeavesEveryFieldAtItsStartingValue) {
  InstallFolder folder;
  InstallSettings(folder.Path());
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
    // This port shows up as the SetPort 3 entry in the expected log.
    registry.WriteInteger("ComPort", 3);
    registry.CloseKey();
  }
  Prepare(folder);
  TStreamDati data(personalisation_, dialogs_, clock_, messenger_);

  EXPECT_TRUE(dialogs_.History().empty());
  EXPECT_EQ(data.StartupFlag(), 1);
  // The constructor creates the link and configures it in this order: the port, then the three
  // link parameters.
  EXPECT_EQ(log_, (std::vector<std::string>{"Create", "SetPort 3", "SetLinkParamA 5",
                                            "SetLinkParamB 1200", "SetLinkParamC 30 1200"}));
  EXPECT_EQ(data.ConfigFilePath(), "default");
  EXPECT_FALSE(data.PassPhrase().isEmpty());
  EXPECT_TRUE(data.WriteThrough());
  EXPECT_EQ(data.FullTransferSteps(), 997) << "841 + 12 x (12 + 1)";
  EXPECT_EQ(data.GetEcuSerial(), "SerialNumberNotInEcu");
  EXPECT_EQ(data.PreviousSerialNumber(), "SerialNumberNotInEcu");
  EXPECT_EQ(data.Image().Get(53, 0), 0x80) << "certified bit set";
  EXPECT_EQ(data.Image().Get(53, 1), 0);
  EXPECT_EQ(data.GetConfigTitle(), "DIZE4RUZ_0");
  // Starts at element 12, skipping the elements before it; the rest up to 29 must be zero.
  for (int i = 2 + 10; i < 30; ++i) EXPECT_EQ(data.Image().Get(53, i), 0) << i;
  EXPECT_TRUE(data.GetConfigNotes().isEmpty());
  EXPECT_EQ(data.GetKMapLastRow(), 12);
  EXPECT_EQ(data.GetKMapColCount(), 12);
  for (auto byte : data.GetLiveBuffer()) EXPECT_EQ(byte, 0);
  EXPECT_TRUE(data.GetLiveRecord().empty());
  EXPECT_EQ(data.LiveChange(), 0);
  EXPECT_EQ(data.LiveCode(), 82176u);
  EXPECT_EQ(data.PreviousLiveCode(), 0u);
  EXPECT_TRUE(data.TimerIO.isActive());
  EXPECT_EQ(data.TimerIO.interval(), 2000);
  EXPECT_EQ(data.VirEzivevezur.DllName(), "RAD2005.dll");
  EXPECT_EQ(data.Translator.DllName(), "Languages.dll");
}

// Builds the store with pass phrases of 49, 50 and 80 characters in Resources.conf; only the
// 49-character one is kept, the others read as empty. SetPassPhrase applies the same limit by
// ignoring a 50-character phrase.
TEST_F(StreamDatiConstruction, PassPhraseIsKeptOnlyBelowFiftyCharacters) {
  for (const int length : {49, 50, 80}) {
    InstallFolder folder;
    QFile conf(folder.FilePath("Resources.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    QByteArray text = conf.readAll();
    conf.close();
    // The PassPhrase line is found by its key and replaced up to the next line feed, leaving the
    // rest of the file as it was.
    const int at = text.indexOf("PassPhrase = ");
    const int end = text.indexOf('\n', at);
    text.replace(at, end - at, "PassPhrase = " + QByteArray(length, 'p'));
    folder.Write("Resources.conf", text);
    InstallSettings(folder.Path());
    Prepare(folder);
    {
      // Scoped so the store is destroyed before the personalisation is unbound and the library
      // unloaded.
      TStreamDati data(personalisation_, dialogs_, clock_, messenger_);
      EXPECT_EQ(data.PassPhrase().size(), length < 50 ? length : 0) << length;
      data.SetPassPhrase("short");
      data.SetPassPhrase(QByteArray(50, 'x'));
      EXPECT_EQ(data.PassPhrase(), "short") << "a long pass phrase leaves the previous one";
    }
    personalisation_.Unbind();
    fakeLink_.unload();
  }
}

// Without the language files the standard texts fall back to the built-in Italian strings. With
// the files present and language 1 selected, text 6 is different and not empty.
TEST_F(StreamDatiConstruction, StandardTextsFollowTheLanguage) {
  InstallFolder withoutLanguages(InstallFolder::kAll & ~InstallFolder::kLanguages);
  InstallSettings(withoutLanguages.Path());
  Prepare(withoutLanguages);
  {
    TStreamDati data(personalisation_, dialogs_, clock_, messenger_);
    data.LoadStdTexts();
    EXPECT_EQ(data.StdText(6), "Impossibile connettersi.");
    EXPECT_EQ(data.StdText(0), "Impossibile leggere i dati dal file impostato.");
    EXPECT_FALSE(data.StdText(9).isEmpty()) << "text 444";
  }
  personalisation_.Unbind();
  fakeLink_.unload();

  // InstallSettings is not called again, so the settings written for the first folder still apply.
  InstallFolder withLanguages;
  Prepare(withLanguages);
  TStreamDati data(personalisation_, dialogs_, clock_, messenger_);
  data.Translator.SetLinguaCorrente(1);
  data.LoadStdTexts();
  EXPECT_NE(data.StdText(6), "Impossibile connettersi.");
  EXPECT_FALSE(data.StdText(6).isEmpty());
}

}  // namespace
