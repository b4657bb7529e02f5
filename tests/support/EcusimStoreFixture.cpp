/*
 * Sets up and tears down the data store against a real ecusim process. Start launches ecusim and
 * exports its device. It then installs the real communication library, builds the store, connects
 * and polls until the unit is ready. StartWithConfiguration adds the identity, texts and full
 * configuration read.
 */
#include "support/EcusimStoreFixture.h"

#include <QElapsedTimer>
#include <QThread>

#include "contracts/QorEcuLink.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/ComponentLibrary.h"

namespace {
constexpr int kReadyState = 172;
constexpr int kReadyTimeoutMs = 5000;
}  // namespace

void EcusimStoreFixture::TearDown() {
  data_.reset();
  personalisation_.Unbind();
  server_.reset();
  qunsetenv("ECU_LINK_DEVICE");
  ComponentLibrary::SetSearchFolder({});
  ClearSettings();
}

std::int32_t EcusimStoreFixture::Unit(int parameter, int index) {
  std::int32_t value = -1;
  // A negative index selects the scalar read; otherwise one element is read.
  const bool read = index < 0 ? link_->Read(parameter, &value, sizeof value)
                              : link_->ReadElement(parameter, &value, index, sizeof value);
  // value starts at -1 and is returned even when the read fails.
  EXPECT_TRUE(read) << parameter;
  return value;
}

void EcusimStoreFixture::Start(const QStringList& arguments, bool waitUntilReady) {
  server_ = std::make_unique<EcusimProcess>(arguments);
  // Without a device there is nothing to connect to, so the test stops here.
  ASSERT_FALSE(server_->Device().isEmpty()) << "ecusim did not start";
  // The device variable is set before the store and its link are built.
  qputenv("ECU_LINK_DEVICE", server_->Device().toLocal8Bit());
  ClearSettings();
  ASSERT_TRUE(folder_.Ok());
  ASSERT_TRUE(folder_.UseCommunicationLibrary());
  InstallSettings(folder_.Path());
  ComponentLibrary::SetSearchFolder(folder_.Path());
  ASSERT_TRUE(personalisation_.Bind());
  data_ = std::make_unique<TStreamDati>(personalisation_, dialogs_, clock_, messenger_);
  data_->TimerIO.stop();
  link_ = data_->VirEzivevezur.Link();
  ASSERT_NE(link_, nullptr);
  EcuConnectRecord record{};
  ASSERT_TRUE(link_->Connect(&record));
  if (!waitUntilReady) return;
  QElapsedTimer waited;
  waited.start();
  std::int32_t state = 0;
  // Polls parameter 2 every 50 ms for up to 5000 ms until it reads 172. The assertion then reports
  // the last state seen.
  while ((!link_->Read(2, &state, sizeof state) || state != kReadyState) &&
         waited.elapsed() < kReadyTimeoutMs)
    QThread::msleep(50);
  ASSERT_EQ(state, kReadyState);
}

void EcusimStoreFixture::StartWithConfiguration(const QStringList& arguments) {
  Start(arguments);
  // A failed ASSERT inside Start only returns from Start, so the failure has to be checked again
  // here.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(data_->ReadEcuIdentity());
  data_->LoadStdTexts();
  ASSERT_TRUE(TransferConfiguration(*data_, transfer::TxReadEcu, {}, 0, transfer::GroupAll, false));
  // The refresh timer starts only after the full configuration read has finished.
  data_->TimerIO.start();
}
