// The chooser's save, open and e-mail flows on a data store with a scripted unit.

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "FileChooserFixture.h"
#include "l10n/TextIds.h"
#include "platform/MailClient.h"
#include "support/RestorePointRequests.h"

namespace {

class FileChooserFlowTest : public FileChooserFixture {
 protected:
  // The three wait lines follow the format of RecordingChooserView::ShowWait, so expected events
  // compare as whole strings; they differ in the animation number and the caption and message text
  // ids, and all share completion text 59.
  QString SaveWait() { return Wait(10000, 51, 54); }
  QString LoadWait() { return Wait(10000, 49, 52); }
  QString UnitWait() { return Wait(10001, 50, 53); }
  // QString::arg with three strings fills %2, %3 and %4 in one pass after %1 took the animation
  // number.
  QString Wait(int animation, int caption, int message) {
    return QStringLiteral("wait %1 %2 / %3 / %4 ")
        .arg(animation)
        .arg(Text(caption), Text(message), Text(59));
  }
  // The session commands (17 open, 18 close and restart) the unit received, in order.
  std::vector<std::int64_t> SessionCommands() const {
    // Keeps call order and drops every other operation; a load into a unit that opens and restarts
    // the session, then does the serial number step, gives {17, 18, 17, 18}.
    std::vector<std::int64_t> commands;
    for (const auto& call : link_.Calls()) {
      const bool session =
          call.operation == "Command" && (call.arguments[0] == 17 || call.arguments[0] == 18);
      if (session) commands.push_back(call.arguments[0]);
    }
    return commands;
  }
  // Every file below the installation folder, relative to it.
  QStringList FilesBelowBase() const {
    // Looks one level deep only: top-level files appear by name, and files inside each immediate
    // subfolder appear as "folder/name". An empty ConfigLPG folder adds nothing, so a list that
    // stays empty means no file was written. Hidden entries are included so hidden leftovers also
    // count.
    QStringList files;
    const QDir base(BaseFolder());
    for (const QFileInfo& info :
         base.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
      if (info.isDir()) {
        for (const QString& name : QDir(info.filePath()).entryList(QDir::Files | QDir::Hidden))
          files << info.fileName() + QLatin1Char('/') + name;
      } else {
        files << info.fileName();
      }
    }
    return files;
  }
};

TEST_F(FileChooserFlowTest, FolderFollowsTheFuelAndIsCurrentUntilTheWindowCloses) {
  // One round per fuel: option 1 false expects ConfigLPG and true expects ConfigCNG. The option is
  // set with the link connected, as Retitle does for the title, and the flow is then built without
  // a unit.
  for (const bool methane : {false, true}) {
    link_.SetConnected(true);
    data().SetOption(1, methane);
    link_.SetConnected(false);
    const QString folder =
        BaseFolder() + (methane ? QStringLiteral("/ConfigCNG") : QStringLiteral("/ConfigLPG"));
    auto flow = MakeFlow(FileChooserMode::Open);
    EXPECT_EQ(flow->ConfigFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir::currentPath(), folder);

    // The phrase changes while the flow is open; after Close the store's phrase must still equal
    // the chooser personalisation's, and the current folder must be back at the installation
    // folder.
    data().SetPassPhrase("changed meanwhile");
    flow->Close();
    EXPECT_EQ(QDir::currentPath(), BaseFolder());
    EXPECT_EQ(data().PassPhrase(), ChooserPersonalisation().GetPass());
  }
}

TEST_F(FileChooserFlowTest, UnitModelPreselectsItsEntryAndOtherEntriesChangeTheFiles) {
  const struct {
    std::uint8_t model;
    int entry;
    const char* extension;
  } cases[] = {{30, 0, "g34"}, {31, 1, "g68"}, {37, 2, "t34"}, {38, 3, "t68"}, {50, 0, "g50"}};
  for (const auto& c : cases) {
    data().PrepareEcuIdentity(c.model);
    auto flow = MakeFlow(FileChooserMode::Open);
    EXPECT_EQ(flow->SelectedEntry(), c.entry) << int{c.model};
    EXPECT_EQ(flow->Extension(), QString::fromLatin1(c.extension)) << int{c.model};
  }

  // Model 37 preselects entry 2 (t34). Of the two saved files, only the one whose extension
  // matches the selected entry is listed, with its title as caption.
  data().PrepareEcuIdentity(37);
  SaveConfiguration(InLpg("Turbo.t34"), "Turbo");
  SaveConfiguration(InLpg("Big.t68"), "Big");
  auto flow = MakeFlow(FileChooserMode::Open);
  EXPECT_FALSE(flow->UnitConnected());
  EXPECT_EQ(flow->ListedEntryCount(), 4);
  ASSERT_EQ(flow->Files().size(), 1u);
  EXPECT_EQ(flow->Files()[0].caption, QStringLiteral("Turbo"));
  flow->SelectEntry(3);
  ASSERT_EQ(flow->Files().size(), 1u);
  EXPECT_EQ(flow->Files()[0].caption, QStringLiteral("Big"));
  // Four entries are listed (0 to 3), so entry 4 is out of range; the extension stays t68 from the
  // entry 3 chosen before.
  flow->SelectEntry(4);
  EXPECT_EQ(flow->Extension(), QStringLiteral("t68")) << "an entry not offered is ignored";
}

TEST_F(FileChooserFlowTest, SaveWritesTheNameWithTheExtensionAndRetitlesTheConfiguration) {
  // The name offered on save comes from the title with '.' and '/' removed: "A.B/C" is offered as
  // "ABC".
  Retitle("A.B/C");
  Reset();
  link_.SetConnected(true);  // the title and the certified bit live in the unit
  auto flow = MakeFlow(FileChooserMode::Save);
  EXPECT_EQ(flow->OfferedName(), QStringLiteral("ABC"));

  QString name = QStringLiteral("Panda 1.2");
  // Although the typed name already contains a dot, the extension is still appended, giving "Panda
  // 1.2.g34". The new name also becomes the title and info text 1.
  EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);
  EXPECT_EQ(view_.events, (QStringList{SaveWait(), "close"}));
  EXPECT_TRUE(dialogs_.History().empty());
  EXPECT_EQ(FilesBelowBase(), QStringList{"ConfigLPG/Panda 1.2.g34"});
  EXPECT_EQ(data().GetConfigTitle(), "Panda 1.2");
  EXPECT_EQ(data().GetInfoText(1), "Panda 1.2");
  EXPECT_FALSE(Certified());
  // The unit's element 53 holds the title from index 2 on, as PrepareConfiguration in the ecusim
  // test also writes it. The high bit of index 0 is expected clear together with Certified() being
  // false.
  EXPECT_EQ(link_.UnitValue(53, 0, 2), 'P');
  EXPECT_EQ(link_.UnitValue(53, 0, 0) & 0x80, 0);
  EXPECT_EQ(TitleInFile(InLpg("Panda 1.2.g34")), "Panda 1.2");
}

TEST_F(FileChooserFlowTest, SavedNamesNeverLeaveTheConfigurationFolder) {
  const struct {
    const char* typed;
    const char* shown;  // the name field afterwards
    // No file expected means the sanitised name came out empty: Ok must return Stay with no wait
    // window and no file.
    const char* file;   // below the installation folder; none: nothing saved
  } cases[] = {
      {"abc.G34", "abc.G34", "ConfigLPG/abc.G34"},
      {"../../evil", "evil", "ConfigLPG/evil.g34"},
      {"/tmp/abs", "tmpabs", "ConfigLPG/tmpabs.g34"},
      {"..\\up", "up", "ConfigLPG/up.g34"},
      {"..", "", nullptr},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    // The folder is removed each round so FilesBelowBase sees only this round's file.
    QDir(LpgFolder()).removeRecursively();
    view_.events.clear();
    auto flow = MakeFlow(FileChooserMode::Save);
    QString name = QString::fromLatin1(c.typed);
    const auto outcome = flow->Ok(name);
    EXPECT_EQ(name, QString::fromLatin1(c.shown)) << c.typed;
    if (c.file == nullptr) {
      EXPECT_EQ(outcome, FileChooserFlow::Outcome::Stay) << c.typed;
      EXPECT_TRUE(view_.events.isEmpty()) << c.typed;
      EXPECT_TRUE(FilesBelowBase().isEmpty()) << c.typed;
    } else {
      EXPECT_EQ(outcome, FileChooserFlow::Outcome::Done) << c.typed;
      EXPECT_EQ(FilesBelowBase(), QStringList{QString::fromLatin1(c.file)}) << c.typed;
    }
  }
}

TEST_F(FileChooserFlowTest, SavingOverAnExistingFileAsksFirst) {
  SaveConfiguration(InLpg("Car.g34"), "OLD TITLE");
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    dialogs_.Clear();
    view_.events.clear();
    dialogs_.QueueAnswer(answer);
    auto flow = MakeFlow(FileChooserMode::Save);
    // "car" must be matched with Car.g34 regardless of letter case: the file list keeps the single
    // Car.g34 whether or not it is overwritten.
    QString name = QStringLiteral("car");  // the same file in another letter case
    const auto outcome = flow->Ok(name);

    ASSERT_EQ(dialogs_.History().size(), 1u);
    const auto& box = dialogs_.History()[0];
    EXPECT_EQ(box.text, Text(292));
    EXPECT_EQ(box.caption, Text(282));
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(box.buttons, MessageButtons::YesNoDefaultNo) << "Enter keeps the old file";
    const bool yes = answer == MessageAnswer::Yes;
    // No stays in the chooser without a wait window and leaves the old title. Yes writes over the
    // file with a wait window and its close, retitling it "car".
    EXPECT_EQ(outcome, yes ? FileChooserFlow::Outcome::Done : FileChooserFlow::Outcome::Stay);
    EXPECT_EQ(view_.events.size(), yes ? 2 : 0);
    EXPECT_EQ(FilesBelowBase(), QStringList{"ConfigLPG/Car.g34"});
    EXPECT_EQ(TitleInFile(InLpg("Car.g34")), yes ? "car" : "OLD TITLE");
  }
}

TEST_F(FileChooserFlowTest, OpenWithoutAUnitLoadsTheFileAndTakesTheChosenModel) {
  SaveConfiguration(InLpg("Panda.g68"), "PANDA");
  Retitle("OTHER");
  Reset();

  auto flow = MakeFlow(FileChooserMode::Open);
  // Entry 1 selects g68. Opening then completes the typed name to "Panda.g68" and sets the model
  // byte to 31, the model that preselects entry 1 in the table above.
  flow->SelectEntry(1);
  QString name = QStringLiteral("Panda");
  EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);
  EXPECT_EQ(name, QStringLiteral("Panda.g68"));
  EXPECT_EQ(view_.events, (QStringList{LoadWait(), "close"}));
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextFileLoadedWithoutUnit)});
  EXPECT_EQ(data().GetConfigTitle(), "PANDA");
  EXPECT_EQ(data().EcuIdentity()[1], 31);
  // With no unit the load stays in memory, so no session is opened or restarted.
  EXPECT_TRUE(SessionCommands().empty());
}

TEST_F(FileChooserFlowTest, UnsavedChangesAreOfferedToTheMainWindowsSaveFirst) {
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  // Cancel keeps the changes and stays. No loads over them unsaved. Yes first asks the main window
  // to save through RequestSave, then loads.
  const struct {
    MessageAnswer answer;
    bool saveRequested;
    bool loaded;
  } cases[] = {
      {MessageAnswer::Cancel, false, false},
      {MessageAnswer::No, false, true},
      {MessageAnswer::Yes, true, true},
  };
  for (const auto& c : cases) {
    // Retitling through the store marks the configuration modified, which is what makes the flow
    // ask before loading.
    Retitle("CHANGED");
    ASSERT_TRUE(data().ConfigModified);
    dialogs_.Clear();
    view_.events.clear();
    dialogs_.QueueAnswer(c.answer);
    auto flow = MakeFlow(FileChooserMode::Open);
    QString name = QStringLiteral("Panda");
    const auto outcome = flow->Ok(name);

    ASSERT_FALSE(dialogs_.History().empty());
    const auto& box = dialogs_.History()[0];
    EXPECT_EQ(box.text, Text(293));
    EXPECT_EQ(box.caption, Text(283));
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
    QStringList expected;
    if (c.saveRequested) expected << "save request";
    if (c.loaded) expected << LoadWait() << "close";
    EXPECT_EQ(view_.events, expected);
    EXPECT_EQ(outcome, c.loaded ? FileChooserFlow::Outcome::Done : FileChooserFlow::Outcome::Stay);
    EXPECT_EQ(data().GetConfigTitle(), c.loaded ? "PANDA" : "CHANGED");
  }
}

TEST_F(FileChooserFlowTest, OpeningAMissingFileShowsAnErrorAndStays) {
  auto flow = MakeFlow(FileChooserMode::Open);
  QString name = QStringLiteral("NOPE");
  EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Stay);
  // The wait window opens and closes before the missing file is reported, so the failure is found
  // while loading, not before it.
  EXPECT_EQ(view_.events, (QStringList{LoadWait(), "close"}));
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].text, Text(291));
  EXPECT_EQ(dialogs_.History()[0].caption, Text(283));
  EXPECT_EQ(dialogs_.History()[0].icon, MessageIcon::Error);
}

TEST_F(FileChooserFlowTest, OpenWithAUnitWritesItAndAsksForTheSerialNumber) {
  const struct {
    // A null typed text cancels the box; the serial number set before the load then stays as it
    // was.
    QString typed;  // null: the box is cancelled
    QByteArray stored;
  } cases[] = {{QStringLiteral("SN-0042"), "SN-0042"}, {QString(), "SerialNumberNotInEcu"}};
  // Memory and unit both hold injector type 16 in element 148, so the write into the unit can go
  // through.
  Preset(148, 1, 16);
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  for (const auto& c : cases) {
    link_.SetConnected(true);
    link_.SetUnitVector(148, {16, 16});
    data().SetEcuSerial("SerialNumberNotInEcu");
    // Clearing the unit's index 2 of element 0 lets the later check show that the stored number's
    // third character reached the unit: '-' for "SN-0042", 'r' for the kept number.
    link_.SetUnitValue(0, 0, 2, 0);
    Reset();
    dialogs_.Clear();
    view_.events.clear();
    dialogs_.QueueText(c.typed);
    const std::uint64_t sleptBefore = clock_.TotalSlept();
    auto flow = MakeFlow(FileChooserMode::Open);
    EXPECT_TRUE(flow->UnitConnected());
    QString name = QStringLiteral("Panda");
    EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);

    EXPECT_EQ(view_.events, (QStringList{LoadWait(), "close", UnitWait(), "close"}));
    ASSERT_EQ(dialogs_.History().size(), 2u) << "the serial number, then the load confirmed";
    EXPECT_EQ(dialogs_.History()[1].text, Text(kTextFileWrittenToUnit));
    const auto& box = dialogs_.History()[0];
    EXPECT_EQ(box.kind, QStringLiteral("text"));
    EXPECT_EQ(box.caption, QStringLiteral("Serial number"));
    EXPECT_EQ(box.text, QStringLiteral(
                            "Inserire il SERIAL NUMBER per la centralina\n(massimo 20 caratteri)"));
    EXPECT_EQ(data().GetEcuSerial(), c.stored);
    EXPECT_EQ(link_.UnitValue(0, 0, 2), c.stored.at(2)) << "the serial number went to the unit";
    // The transfer opens and restarts the unit itself; then the serial number change.
    EXPECT_EQ(SessionCommands(), (std::vector<std::int64_t>{17, 18, 17, 18}));
    const auto& calls = link_.Calls();
    // Searching from the back finds the restart that ends the serial number step. The calls after
    // it, from rbegin up to last18, must include a Disconnect.
    const auto last18 = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
      return call.operation == "Command" && call.arguments[0] == 18;
    });
    EXPECT_EQ(last18->Text(), "Command 18 0");
    EXPECT_TRUE(std::any_of(calls.rbegin(), last18, [](const auto& call) {
      return call.operation == "Disconnect";
    })) << "the unit is reconnected after it restarts";
    // The clock is scripted, so at least 500 ms of waiting around the restart costs no real time.
    EXPECT_GE(clock_.TotalSlept() - sleptBefore, 500u);
  }
}

// A file loaded while a unit is connected replaces the unit's configuration: the point is asked
// for while memory still holds the unit's and before anything is written; without a unit there
// is nothing to keep.
TEST_F(FileChooserFlowTest, OpenWithAUnitAsksForOnePointBeforeTheFileReplacesMemory) {
  Preset(148, 1, 16);
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  for (const bool connected : {true, false}) {
    SCOPED_TRACE(connected ? "unit" : "no unit");
    link_.SetConnected(connected);
    link_.SetUnitVector(148, {16, 16});
    Retitle("UNIT");
    link_.ClearCalls();
    dialogs_.QueueText(QStringLiteral("SN-1"));
    // Each restore point request is labelled with the title in memory at that moment, plus whether
    // any exchange starting with "Write" had already reached the link.
    RestorePointRequests points(data(), [this] {
      const auto& exchanges = link_.Exchanges();
      const bool written = std::any_of(exchanges.begin(), exchanges.end(),
                                       [](const auto& e) { return e.rfind("Write", 0) == 0; });
      return data().GetConfigTitle().toStdString() + (written ? " written" : " unwritten");
    });
    auto flow = MakeFlow(FileChooserMode::Open);
    QString name = QStringLiteral("Panda");
    EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);
    if (!connected) {
      EXPECT_TRUE(points.requests.empty());
      continue;
    }
    ASSERT_EQ(points.requests.size(), 1u);
    EXPECT_EQ(points.requests[0].trigger, datastore::RestoreTrigger::FileLoad);
    // "UNIT unwritten" means the single point was requested while memory still held the unit's
    // title and before any write was sent.
    EXPECT_EQ(points.requests[0].moment, "UNIT unwritten");
    EXPECT_EQ(data().GetConfigTitle(), "PANDA");
  }
}

TEST_F(FileChooserFlowTest, ARefusedSerialCommandEndsTheLoadWithoutAsking) {
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  link_.SetConnected(true);
  int commands17 = 0;
  // Only the second Command 17 is refused. The first opens the transfer's own session; the second
  // would start the serial number step.
  link_.RefuseWhen([&](const ScriptedLink::Call& call) {
    return call.operation == "Command" && call.arguments[0] == 17 && ++commands17 == 2;
  });
  auto flow = MakeFlow(FileChooserMode::Open);
  QString name = QStringLiteral("Panda");
  EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);
  EXPECT_TRUE(dialogs_.History().empty());
  // The refusal ends the load at that command: no serial number box, no later restart, yet the
  // flow still closes with Done.
  EXPECT_EQ(SessionCommands(), (std::vector<std::int64_t>{17, 18, 17}));
}

TEST_F(FileChooserFlowTest, AnotherInjectorTypeStopsTheWriteAndTheSerialNumber) {
  // The file is saved with injector type 23 while the unit holds 16. The transfer reports this
  // with a text starting with std text 569 and sends no session command at all.
  Preset(148, 1, 23);
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  link_.SetConnected(true);
  link_.SetUnitVector(148, {16, 16});
  auto flow = MakeFlow(FileChooserMode::Open);
  QString name = QStringLiteral("Panda");
  EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);
  EXPECT_EQ(view_.events, (QStringList{LoadWait(), "close", UnitWait(), "close"}));
  ASSERT_EQ(dialogs_.History().size(), 1u) << "the transfer's error, no serial number box";
  EXPECT_TRUE(dialogs_.History()[0].text.startsWith(data().StdTextOf(569)));
  EXPECT_TRUE(SessionCommands().empty());
}

// A load into the unit used to end without a word: it is confirmed once it went through, and only
// then; a failure keeps the box of the step that failed. The unit-write window's bar used to read
// 100 % while the unit restarted.
TEST_F(FileChooserFlowTest, ALoadIntoTheUnitIsConfirmedOnlyWhenItWentThrough) {
  enum class Unit {
    Takes,
    RefusesWrites,
    HasAnotherInjector,
    RefusesTheSerial,
    RefusesTheSerialsCharacters,
    Absent
  };
  struct Case {
    const char* what;
    Unit unit;
    // Only two outcomes have a closing word: the unit took the file, or there was no unit and the
    // file went to memory alone.
    int confirmation;  // the text that ends the load, 0 for none
  };
  const Case cases[] = {
      {"written", Unit::Takes, kTextFileWrittenToUnit},
      {"a write refused", Unit::RefusesWrites, 0},
      {"another injector type", Unit::HasAnotherInjector, 0},
      {"the serial number refused", Unit::RefusesTheSerial, 0},
      {"the serial number's characters refused", Unit::RefusesTheSerialsCharacters, 0},
      {"no unit: memory only", Unit::Absent, kTextFileLoadedWithoutUnit},
  };
  Preset(148, 1, 16);
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from AcceptAll and the connection state of its case, then installs its own
    // refusal rule below.
    link_.AcceptAll();
    link_.SetConnected(c.unit != Unit::Absent);
    link_.SetUnitVector(148, {16, c.unit == Unit::HasAnotherInjector ? 23 : 16});
    dialogs_.Clear();
    view_.events.clear();
    messenger_.Clear();
    // Every retry question a round meets is answered No, so a failure stays a failure.
    for (int i = 0; i < 3; ++i) dialogs_.QueueAnswer(MessageAnswer::No);  // no retries
    // The watch follows the messenger's bar, and through the view it also sees each wait window
    // open and close.
    WaitBarWatch watch(messenger_);
    view_.watch = &watch;
    watch.Watch(link_, clock_);
    int commands17 = 0;
    // Only this case types a number; the others cancel the box, which keeps the unit's.
    if (c.unit == Unit::RefusesTheSerialsCharacters) dialogs_.QueueText(QStringLiteral("SN-NEW"));
    link_.ClearCalls();
    link_.RefuseWhen([&](const ScriptedLink::Call& call) {
      if (c.unit == Unit::RefusesWrites) return call.operation.rfind("Write", 0) == 0;
      if (c.unit == Unit::RefusesTheSerialsCharacters)
        return call.operation == "WriteElement" && call.arguments[0] == datastore::kParamSerial;
      return c.unit == Unit::RefusesTheSerial && call.operation == "Command" &&
             call.arguments[0] == 17 && ++commands17 == 2;
    });
    auto flow = MakeFlow(FileChooserMode::Open);
    QString name = QStringLiteral("Panda");

    EXPECT_EQ(flow->Ok(name), FileChooserFlow::Outcome::Done);

    // The clock's after-sleep hook is cleared and the view lets go of the watch before the watch
    // leaves scope at the end of the round.
    clock_.SetAfterSleep({});
    view_.watch = nullptr;
    EXPECT_EQ(watch.FullBeforeTheEnd(), std::vector<std::string>{}) << "at 100 % and still working";
    // Only the two confirmation texts are collected. Serial number boxes and error boxes do not
    // count, so the check is exactly one confirmation or none.
    QStringList told;
    for (const QString& text : dialogs_.MessageTexts()) {
      if (text == Text(kTextFileWrittenToUnit) || text == Text(kTextFileLoadedWithoutUnit))
        told << text;
    }
    EXPECT_EQ(told, c.confirmation != 0 ? QStringList(Text(c.confirmation)) : QStringList());
    if (c.confirmation != 0) {
      const auto& last = dialogs_.History().back();
      EXPECT_EQ(last.text, Text(c.confirmation)) << "the last word";
      EXPECT_EQ(last.caption, Text(283));
      EXPECT_EQ(last.icon, MessageIcon::Information);
    }
    // Both wait windows, the load and the unit write, must close with their bar at 100.
    if (c.confirmation == kTextFileWrittenToUnit) {
      EXPECT_EQ(watch.BarsAtClose(), (std::vector<int>{100, 100}));
    }
    // Only the characters case typed a number; in the others the serial box was cancelled, so no
    // serial element may be written.
    if (c.unit != Unit::RefusesTheSerialsCharacters) {
      for (const auto& call : link_.Calls()) {
        EXPECT_FALSE(call.operation == "WriteElement" &&
                     call.arguments[0] == datastore::kParamSerial)
            << "no serial number written without one typed";
      }
    }
    // These two failures end in the transfer's own error box, which carries the Error icon.
    if (c.unit == Unit::RefusesWrites || c.unit == Unit::HasAnotherInjector) {
      EXPECT_TRUE(std::any_of(dialogs_.History().begin(), dialogs_.History().end(),
                              [](const auto& box) { return box.icon == MessageIcon::Error; }))
          << "the failure is told";
    }
  }
}

// A file that cannot be read leaves the unit alone: memory, which still holds the unit's own
// configuration or the technician's unsaved changes, is not written in the file's place.
TEST_F(FileChooserFlowTest, AFileThatCannotBeReadWritesNothingToTheUnit) {
  QDir().mkpath(LpgFolder());
  QFile damaged(InLpg("Damaged.g34"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // Any content the configuration reader cannot parse works here; the file only has to exist under
  // the expected name.
  damaged.write("not a configuration file");
  damaged.close();
  Preset(148, 1, 16);  // memory and unit share the injector type: a write would go through
  link_.SetUnitVector(148, {16, 16});
  link_.AcceptAll();
  link_.SetConnected(true);
  link_.ClearCalls();
  dialogs_.QueueAnswer(MessageAnswer::No);  // no retry
  auto flow = MakeFlow(FileChooserMode::Open);
  QString name = QStringLiteral("Damaged");
  flow->Ok(name);
  // Each recorded call is checked: no write of any kind, no session or restart command and no
  // reconnection may follow a failed read.
  for (const auto& call : link_.Calls()) {
    EXPECT_NE(call.operation.rfind("Write", 0), 0u) << call.operation;
    EXPECT_NE(call.operation, "Command") << "no session, restart or serial step";
    EXPECT_NE(call.operation, "Connect") << "the failed read left the unit; nothing reconnects";
  }
  EXPECT_TRUE(dialogs_.MessageTexts().filter(Text(kTextFileWrittenToUnit)).isEmpty());
  EXPECT_FALSE(dialogs_.MessageTexts().isEmpty()) << "the unreadable file is told";
}

TEST_F(FileChooserFlowTest, MailResultsAreShownUnlessSentOrCancelled) {
  SaveConfiguration(InLpg("Panda.g34"), "PANDA");
  const struct {
    int result;
    const char* shown;  // none: no box
  } cases[] = {
      {mail::kSuccess, nullptr},
      {mail::kUserAbort, nullptr},
      {mail::kFailure, "One or more unspecified errors occurred. No message was sent."},
      {mail::kAttachmentNotFound, "The specified attachment was not found. No message was sent."},
      {mail::kBadRecipientType,
       "The type of a recipient was not MAPI_TO, MAPI_CC, \nor MAPI_BCC. No message was sent."},
      {mail::kInvalidRecipients,
       "One or more recipients were invalid or did not resolve to any address."},
      {99, ""},
  };
  for (const auto& c : cases) {
    dialogs_.Clear();
    mail_.SetResult(c.result);
    auto flow = MakeFlow(FileChooserMode::Save);
    QString name = QStringLiteral("Panda");
    // Send completes the name with the extension, mails the file under that name as subject and
    // attaches its full path in the configuration folder.
    flow->Send(name);
    EXPECT_EQ(name, QStringLiteral("Panda.g34"));
    EXPECT_EQ(mail_.SentMail().back().subject, QStringLiteral("Panda.g34"));
    EXPECT_EQ(mail_.SentMail().back().attachmentPath, InLpg("Panda.g34"));
    if (c.shown == nullptr) {
      EXPECT_TRUE(dialogs_.History().empty()) << c.result;
    } else {
      ASSERT_EQ(dialogs_.History().size(), 1u) << c.result;
      EXPECT_EQ(dialogs_.History()[0].text, QString::fromLatin1(c.shown));
      EXPECT_EQ(dialogs_.History()[0].caption, Text(282));
      EXPECT_EQ(dialogs_.History()[0].icon, MessageIcon::Error);
    }
  }
}

TEST_F(FileChooserFlowTest, MailOfAMissingOrEmptyNameSendsNothing) {
  auto flow = MakeFlow(FileChooserMode::Open);
  QString empty;
  // An empty name ends Send at once: no box and no mail.
  flow->Send(empty);
  EXPECT_TRUE(dialogs_.History().empty());
  // The parent reference is stripped as on save, leaving a name for a file that does not exist in
  // the folder; Send reports text 291 and mails nothing.
  QString missing = QStringLiteral("../Panda");
  flow->Send(missing);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(291)});
  EXPECT_TRUE(mail_.SentMail().empty());
}

}  // namespace
