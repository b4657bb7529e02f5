/*
 * Tests LinkNotificationBridge, whose static Deliver turns a CommNotice from the link library
 * either into a window message for the program's messenger or into a dialog for the user. A
 * further test checks that TStreamDati registers for these notices only when the library offers
 * registration. ScriptedDialogs records every dialog and answers from a queue. RecordingMessenger
 * records each message and whether it was posted or sent.
 */
#include <gtest/gtest.h>

#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "link/LinkNotifications.h"
#include "platform/ComponentLibrary.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"
#include "support/VirtualClock.h"

namespace {

CommNotice Notice(int kind, int message = 0, std::intptr_t lParam = 0, const char* text = "",
                  const char* caption = "") {
  // The third and fifth fields of the notice stay 0 in every test here.
  return CommNotice{kind, message, 0, lParam, 0, text, caption};
}

TEST(LinkNotifications, WindowMessagesReachTheWindowsAndOnlyTheProgramsOwn) {
  ScriptedDialogs dialogs;
  RecordingMessenger messenger;
  LinkNotificationBridge bridge(dialogs, messenger);
  // Only the first two notices are forwarded: 1234 and 0 are not message numbers of the program's
  // own, and kind 99 is no known kind. Every notice still returns 0.
  for (const auto& notice :
       {Notice(kCommNoticePost, kMsgNotify, kNotifyLinkOpened),
        Notice(kCommNoticeSend, kMsgProgress, 0), Notice(kCommNoticePost, 1234, 1),
        Notice(kCommNoticeSend, 0, 0), Notice(99, kMsgNotify, kNotifyLinkClosed)}) {
    EXPECT_EQ(LinkNotificationBridge::Deliver(&bridge, &notice), 0);
  }
  ASSERT_EQ(messenger.Messages().size(), 2u);
  EXPECT_TRUE(messenger.Messages()[0].posted);
  EXPECT_EQ(messenger.Messages()[0].lParam, kNotifyLinkOpened);
  EXPECT_FALSE(messenger.Messages()[1].posted);
  EXPECT_EQ(messenger.Messages()[1].message, kMsgProgress);
  // A window-message notice never opens a dialog.
  EXPECT_TRUE(dialogs.History().empty());
  // A null bridge and a null notice are accepted and give 0.
  EXPECT_EQ(LinkNotificationBridge::Deliver(nullptr, nullptr), 0);
}

TEST(LinkNotifications, MessagesAndQuestionsReachTheUser) {
  ScriptedDialogs dialogs;
  RecordingMessenger messenger;
  LinkNotificationBridge bridge(dialogs, messenger);
  // A message notice opens an error box and returns 0; a question opens a Yes/No question box and
  // returns 1 only when the user answers Yes.
  const auto message = Notice(kCommNoticeMessage, 0, 0, "Link lost", "Gas ECU Service");
  const auto question = Notice(kCommNoticeQuestion, 0, 0, "Connect again?", "Gas ECU Service");
  EXPECT_EQ(LinkNotificationBridge::Deliver(&bridge, &message), 0);
  // Queued answers are used in order, one for each question shown.
  dialogs.QueueAnswer(MessageAnswer::No);
  EXPECT_EQ(LinkNotificationBridge::Deliver(&bridge, &question), 0);
  dialogs.QueueAnswer(MessageAnswer::Yes);
  EXPECT_EQ(LinkNotificationBridge::Deliver(&bridge, &question), 1);
  // One dialog for the message and one for each of the two questions.
  ASSERT_EQ(dialogs.History().size(), 3u);
  EXPECT_EQ(dialogs.History()[0].text, "Link lost");
  EXPECT_EQ(dialogs.History()[0].caption, "Gas ECU Service");
  EXPECT_EQ(dialogs.History()[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.History()[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dialogs.History()[1].icon, MessageIcon::Question);
}

TEST(LinkNotifications, TheDataModuleRegistersWithALibraryThatOffersIt) {
  // Settings are cleared before and after so that none come from other tests or are left for them.
  ClearSettings();
  struct Case {
    const char* name;
    bool realLibrary;
  };
  // One install folder has the built communication library copied in; the other keeps the library
  // InstallFolder provides, which offers no registration.
  for (const Case c : {Case{"real communication library", true}, Case{"library without", false}}) {
    InstallFolder folder;
    if (c.realLibrary) {
      // Removed first because QFile::copy fails when the target file already exists.
      folder.Remove("libRAD2005.so");
      ASSERT_TRUE(
          QFile::copy(QString(ECU_BIN_DIR) + "/libRAD2005.so", folder.FilePath("libRAD2005.so")));
    }
    InstallSettings(folder.Path());
    ComponentLibrary::SetSearchFolder(folder.Path());
    Personalisation personalisation;
    ASSERT_TRUE(personalisation.Bind());
    ScriptedDialogs dialogs;
    VirtualClock clock;
    RecordingMessenger messenger;
    // Constructing the data module is what attempts the registration, so the result can be read at
    // once.
    TStreamDati data(personalisation, dialogs, clock, messenger);
    EXPECT_EQ(data.LinkNotificationsRegistered(), c.realLibrary) << c.name;
    // In neither case is a dialog shown, so a library without registration is not an error for the
    // user.
    EXPECT_TRUE(dialogs.History().empty()) << c.name;
  }
  // This test does not use the fixture, so it resets the search folder itself.
  ComponentLibrary::SetSearchFolder({});
  ClearSettings();
}

}  // namespace
