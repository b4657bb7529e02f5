/*
 * Builds the data store and the connection under test, and tears them down again. Build clears the
 * settings, installs a resource folder with the chosen communication library, points the component
 * search at it, binds the personalisation and base-configuration libraries, and then constructs
 * the TStreamDati and the EcuConnection over them. The three Start functions choose the clock and
 * the library: ecusim or a device that does not exist with the real clock, or the fake library
 * with a scripted link on the virtual clock. TearDown releases everything and undoes the
 * environment changes, so a test can call it and then start again.
 */
#include "ConnectionFixture.h"

#include <QFile>

#include "platform/ComponentLibrary.h"

namespace {

constexpr const char* kRealLibrary = ECU_BIN_DIR "/libRAD2005.so";
constexpr const char* kFakeLibrary = ECU_BIN_DIR "/testlibs/libFakeCommGood.so";
// StartScripted makes the scripted unit answer state code 2 with this value.
constexpr int kReadyState = 172;
constexpr int kStateCode = 2;

// A unit that restarts in a fraction of the default time keeps the tests short.
const QStringList kQuickRestart = {"--restart-ms", "300", "--restart-silence", "200"};

}  // namespace

void ConnectionFixture::TearDown() {
  // Objects are released in the reverse order of Build: the connection was built from the data
  // store and the bound libraries.
  connection_.reset();
  data_.reset();
  configBase_.Unbind();
  personalisation_.Unbind();
  server_.reset();
  // Cleared so the next start sets the device afresh; tests call TearDown between cases of one
  // loop.
  qunsetenv("ECU_LINK_DEVICE");
  ComponentLibrary::SetSearchFolder({});
  ClearSettings();
}

void ConnectionFixture::Build(Clock& clock, const char* communicationLibrary) {
  // Clears settings left by an earlier build before installing the folder's own.
  ClearSettings();
  ASSERT_TRUE(folder_.Ok());
  // A failed ASSERT here returns only from Build, so callers check HasFatalFailure before going
  // on.
  ASSERT_TRUE(folder_.UseCommunicationLibrary(QString::fromLatin1(communicationLibrary)));
  InstallSettings(folder_.Path());
  ComponentLibrary::SetSearchFolder(folder_.Path());
  ASSERT_TRUE(personalisation_.Bind());
  ASSERT_TRUE(configBase_.Bind());
  data_ = std::make_unique<TStreamDati>(personalisation_, dialogs_, clock, messenger_);
  ASSERT_NE(data_->StartupFlag(), 0);
  // Stopped so the refresh runs only when a test calls TimerIOTimer or a connection command starts
  // the timer again.
  data_->TimerIO.stop();
  // Configuration resources, asked for by number and kind, come from the bound base-configuration
  // library.
  data_->SetConfigResources(
      [this](int number, int kind) { return configBase_.ResourceBytes(number, kind); });
  connection_ =
      std::make_unique<EcuConnection>(*data_, personalisation_, configBase_, view_, dialogs_);
}

void ConnectionFixture::StartOnEcusim(const QStringList& arguments) {
  // The quick-restart options come first, so later arguments can override them.
  server_ = std::make_unique<EcusimProcess>(kQuickRestart + arguments);
  ASSERT_FALSE(server_->Device().isEmpty()) << "ecusim did not start";
  qputenv("ECU_LINK_DEVICE", server_->Device().toLocal8Bit());
  Build(realClock_, kRealLibrary);
}

void ConnectionFixture::StartWithoutUnit() {
  // A path inside the install folder that was never created, so the real library finds no device.
  qputenv("ECU_LINK_DEVICE", folder_.FilePath("no-such-device").toLocal8Bit());
  Build(realClock_, kRealLibrary);
}

void ConnectionFixture::StartScripted() {
  Build(virtualClock_, kFakeLibrary);
  // The link is attached before it is given its state, so everything the store reads later goes
  // through it.
  data_->VirEzivevezur.AttachLinkObject(&link_);
  link_.SetUnitScalar(kStateCode, kReadyState);
  link_.ComeBackOnAutoReconnect(true);
  link_.SetConnected(false);
}

// Yields the two translated texts and "(ERR.CODE: C01)" on separate lines, as in the "no unit"
// case of the ecusim tests.
QString ConnectionFixture::ErrorText(int first, int second, const char* code) {
  return Text(first) + "\n" + Text(second) + "\n(ERR.CODE: " + code + ")";
}

std::int32_t ConnectionFixture::Unit(int code) {
  std::int32_t value = -1;
  // -1 is returned both when the read is refused and as the starting value.
  return data_->VirEzivevezur.Link()->Read(code, &value, sizeof value) ? value : -1;
}

QByteArray ConnectionFixture::UnitSerial() {
  std::array<std::int32_t, TStreamDati::kSerialNumberLength> elements{};
  // Each of the kSerialNumberLength elements holds one character. The loop stops at the first
  // zero, so a unit holding "ABC123" followed by zeros gives six bytes.
  if (!data_->VirEzivevezur.Link()->Read(82176, elements.data(), sizeof elements)) return {};
  QByteArray serial;
  for (const std::int32_t element : elements) {
    if (element == 0) break;
    serial.append(static_cast<char>(element));
  }
  return serial;
}
