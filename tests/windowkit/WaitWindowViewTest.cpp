// The wait window behind the connection's wait display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "platform/WindowMessages.h"
#include "windowkit/AnimationPlayer.h"
#include "windowkit/Attesa.h"
#include "windowkit/WaitWindowView.h"

namespace {

TEST(WaitWindowView, ShowsUpdatesAndClosesOneWindow) {
  QWidget owner;
  WaitWindowView view(&owner);
  // Before the first ShowWait, both the update and the close do nothing, and Window() stays null.
  view.UpdateWait("ignored", "ignored");  // nothing shown yet
  view.CloseWait();
  EXPECT_EQ(view.Window(), nullptr);

  // The first argument is passed through as the animation's resource id, and the last becomes the
  // completion text placed after the percent.
  view.ShowWait(10001, "  Caricamento", "Inizializzazione", " Completato ");
  TFormAttesa* window = view.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "  Caricamento");
  EXPECT_EQ(window->Label->text(), "Inizializzazione");
  EXPECT_EQ(window->Animate->ResId(), 10001);
  EXPECT_TRUE(window->Animate->Active());
  WindowMessageEvent progress(kMsgProgress, 100, 0);
  QApplication::sendEvent(window, &progress);
  EXPECT_EQ(window->LabelCompleted->text(), "100%  Completato ");

  view.UpdateWait("! Caricamento", "Caricamento dati");
  EXPECT_EQ(window->windowTitle(), "! Caricamento");
  EXPECT_EQ(window->Label->text(), "Caricamento dati");

  // A second ShowWait replaces the open window instead of adding one, so the owner keeps exactly
  // one TFormAttesa child.
  view.ShowWait(10000, "again", "again", "");
  EXPECT_NE(view.Window(), nullptr);
  EXPECT_EQ(owner.findChildren<TFormAttesa*>().size(), 1) << "the first window is gone";

  // Once closed, the window is no longer among the owner's children.
  view.CloseWait();
  EXPECT_EQ(view.Window(), nullptr);
  EXPECT_TRUE(owner.findChildren<TFormAttesa*>().isEmpty());
}

}  // namespace
