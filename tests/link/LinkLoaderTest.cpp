/*
 * Checks how RUviVovederudo maps a library name to a shared-library file, loads only a library
 * that passes its checks, reports a reason when it refuses, and shuts down the link when it
 * unloads. The fixture points ComponentLibrary at the test-library folder before each test and
 * clears it afterwards, so the test that redirects it to a temporary folder affects no other test.
 * The fake communication library records every call it receives into log_ once _FakeSetLog has
 * been given that vector's address. This lets the unload test check the order of Connect,
 * Disconnect, ClosePort and Destroyed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "link/Virezivevezur.h"
#include "platform/ComponentLibrary.h"

namespace {

using LogSetter = void (*)(std::vector<std::string>*);

class LinkLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ComponentLibrary::SetSearchFolder(ECU_TESTLIBS_DIR); }
  void TearDown() override { ComponentLibrary::SetSearchFolder({}); }

  // Loads the fake library and points its log at log_.
  bool LoadFake(RUviVovederudo& loader, const char* dll) {
    loader.SetDllName(dll);
    if (!loader.LoadDll()) return false;
    // A second QLibrary on the same file resolves against the copy the loader already holds, so
    // the log set here is the one the loaded link writes to.
    QLibrary same(QString(ECU_TESTLIBS_DIR) + "/" + ComponentLibrary::FileNameFor(dll));
    reinterpret_cast<LogSetter>(same.resolve("_FakeSetLog"))(&log_);
    return true;
  }

  // Shared with the fake library through _FakeSetLog; tests clear it between phases so each phase
  // checks only its own calls.
  std::vector<std::string> log_;
};

TEST_F(LinkLoaderTest, NameMapsToSharedLibraryBesideTheProgram) {
  // A Windows-style name becomes lib<name>.so whatever the case of its extension, while a path
  // that already names a shared library is kept as it is.
  EXPECT_EQ(ComponentLibrary::FileNameFor("RAD2005.dll"), "libRAD2005.so");
  EXPECT_EQ(ComponentLibrary::FileNameFor("Languages.DLL"), "libLanguages.so");
  EXPECT_EQ(ComponentLibrary::FileNameFor("/opt/x/libY.so"), "/opt/x/libY.so");
}

TEST_F(LinkLoaderTest, LoadsOnlySoundLibrariesOfVersionFiveOrLater) {
  struct Case {
    const char* dll;
    bool loads;
  };
  // One sound library and three that must be refused; every refused case must also leave Link()
  // null and a non-empty LoadError, so a failure is never silent.
  for (const Case& c : {Case{"FakeCommGood.dll", true}, Case{"FakeCommOld.dll", false},
                        Case{"FakeCommNoDestroy.dll", false}, Case{"NoSuchLibrary.dll", false}}) {
    // A fresh loader for each case, since a loader that already holds a library answers true to
    // LoadDll again.
    RUviVovederudo loader;
    loader.SetDllName(c.dll);
    EXPECT_EQ(loader.LoadDll(), c.loads) << c.dll;
    EXPECT_EQ(loader.Link() != nullptr, c.loads) << c.dll;
    EXPECT_EQ(loader.LoadError().isEmpty(), c.loads) << c.dll;
  }
}

TEST_F(LinkLoaderTest, VersionCheckReadsTheLibrarysReport) {
  RUviVovederudo loader;
  loader.SetDllName("FakeCommGood.dll");
  ASSERT_TRUE(loader.LoadDll());
  // Zero-initialised so that a field GetDllVersion leaves unset would read as 0 and fail the
  // checks below.
  FILE_VERSION_DATA version{};
  ASSERT_TRUE(loader.GetDllVersion(&version));
  EXPECT_EQ(version.Major, 5);
  EXPECT_EQ(version.Minor, 3);
  EXPECT_EQ(version.Build, 7);
  EXPECT_TRUE(loader.ControllaVersioneDll());
  EXPECT_TRUE(loader.LoadDll()) << "loading twice keeps the loaded library";
}

TEST_F(LinkLoaderTest, UnloadDisconnectsAnOpenLinkElseClosesThePort) {
  RUviVovederudo loader;
  ASSERT_TRUE(LoadFake(loader, "FakeCommGood.dll"));
  EcuConnectRecord record{};
  // Connecting before unloading makes UnloadDll call Disconnect; the second phase shows that
  // without a connection it closes the port instead.
  loader.Link()->Connect(&record);
  loader.UnloadDll();
  EXPECT_EQ(log_, (std::vector<std::string>{"Connect", "Disconnect", "Destroyed"}));
  EXPECT_EQ(loader.Link(), nullptr);

  log_.clear();
  ASSERT_TRUE(LoadFake(loader, "FakeCommGood.dll"));
  loader.UnloadDll();
  EXPECT_EQ(log_, (std::vector<std::string>{"ClosePort", "Destroyed"}));
}

TEST_F(LinkLoaderTest, NameChangesOnlyWhileUnloaded) {
  RUviVovederudo loader;
  // A new loader starts with this default name.
  EXPECT_EQ(loader.DllName(), "DevEdoZU.dll");
  loader.SetDllName("FakeCommGood.dll");
  ASSERT_TRUE(loader.LoadDll());
  // Ignored because a library is loaded; the same call after UnloadDll takes effect.
  loader.SetDllName("FakeCommOld.dll");
  EXPECT_EQ(loader.DllName(), "FakeCommGood.dll");
  loader.UnloadDll();
  loader.SetDllName("FakeCommOld.dll");
  EXPECT_EQ(loader.DllName(), "FakeCommOld.dll");
}

TEST_F(LinkLoaderTest, AFileThatIsNotALibraryIsRefusedWithAReason) {
  QTemporaryDir dir;
  QFile junk(dir.filePath("libJunk.so"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Any content that is not a shared library; only the name matters for the loader to find it.
  junk.write(QByteArray(4096, '\x7f'));
  junk.close();
  // TearDown resets this folder, so the redirection ends with the test.
  ComponentLibrary::SetSearchFolder(dir.path());
  RUviVovederudo loader;
  loader.SetDllName("Junk.dll");
  EXPECT_FALSE(loader.LoadDll());
  EXPECT_EQ(loader.Link(), nullptr);
  EXPECT_FALSE(loader.LoadError().isEmpty());
}

}  // namespace
