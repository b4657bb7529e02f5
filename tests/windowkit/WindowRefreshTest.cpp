// A window's own live refresh on a scripted unit: it takes the data store's refresh over while
// the window is open, follows the link notices and hands the refresh back on close.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/WindowMessages.h"
#include "support/DataStoreFixture.h"
#include "windowkit/WindowRefresh.h"

namespace {

constexpr std::uint32_t kLiveValues = 1;
constexpr int kIntervalMs = 200;

class WindowRefreshTest : public DataStoreFixture {
 protected:
  void SetUp() override {
    DataStoreFixture::SetUp();
    link_.SetConnected(true);
    data().TimerIO.start();
    refresh_ = std::make_unique<WindowRefresh>(data(), kIntervalMs, kLiveValues, [this] {
      ++ticks_;
      tickedWhileTicking_ = tickedWhileTicking_ || refresh_->Ticking();
    });
  }
  void TearDown() override {
    refresh_.reset();
    DataStoreFixture::TearDown();
  }
  int LiveReads() const {
    return static_cast<int>(
        std::count_if(link_.Calls().begin(), link_.Calls().end(),
                      [](const ScriptedLink::Call& call) { return call.Text() == "ReadBlock 1"; }));
  }

  std::unique_ptr<WindowRefresh> refresh_;
  int ticks_ = 0;
  bool tickedWhileTicking_ = false;
};

TEST_F(WindowRefreshTest, TimerIOIsStoppedWhileTheWindowIsOpenAndRestartedOnClose) {
  refresh_->Start();
  EXPECT_FALSE(data().TimerIO.isActive());
  EXPECT_EQ(data().LiveCode(), kLiveValues);
  EXPECT_TRUE(refresh_->Ticking());

  refresh_->Tick();
  EXPECT_EQ(LiveReads(), 1) << "each tick runs the data store's refresh";
  EXPECT_EQ(ticks_, 1);
  EXPECT_FALSE(tickedWhileTicking_) << "the timer is stopped around the tick";
  EXPECT_TRUE(refresh_->Ticking());

  refresh_.reset();  // the window closes
  EXPECT_TRUE(data().TimerIO.isActive());
  EXPECT_EQ(data().LiveCode(), TStreamDati::kSerialWatchCode);
}

TEST_F(WindowRefreshTest, TheWindowsTimerStopsOnLinkClosedAndRestartsOnLinkOpened) {
  refresh_->Start();
  EXPECT_TRUE(refresh_->LinkNotice(kNotifyLinkClosed));
  EXPECT_FALSE(refresh_->Ticking());
  EXPECT_FALSE(data().TimerIO.isActive());

  data().TimerIO.start();  // as the connection does when it opens a link
  EXPECT_TRUE(refresh_->LinkNotice(kNotifyLinkOpened));
  EXPECT_TRUE(refresh_->Ticking());
  EXPECT_FALSE(data().TimerIO.isActive()) << "the window still owns the refresh";

  EXPECT_FALSE(refresh_->LinkNotice(kNotifyTitleChanged)) << "other notices are not its own";
  EXPECT_TRUE(refresh_->Ticking());

  // A long operation of the window keeps the timer stopped even when the link opens meanwhile.
  refresh_->Pause();
  refresh_->LinkNotice(kNotifyLinkClosed);
  refresh_->LinkNotice(kNotifyLinkOpened);
  EXPECT_FALSE(refresh_->Ticking());
  refresh_->Resume();
  EXPECT_TRUE(refresh_->Ticking());
}

TEST_F(WindowRefreshTest, AWindowThatNeverStartedHandsNothingBack) {
  data().TimerIO.stop();
  data().SetLiveCode(kLiveValues);
  refresh_->LinkNotice(kNotifyLinkOpened);
  EXPECT_FALSE(refresh_->Ticking());
  refresh_.reset();
  EXPECT_FALSE(data().TimerIO.isActive()) << "the refresh of another owner is left alone";
  EXPECT_EQ(data().LiveCode(), kLiveValues);
}

}  // namespace
