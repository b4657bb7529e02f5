// The main window offscreen, on a scripted control unit, its boxes answered by script: the label
// menu by keyboard and mouse, the window messages of the link, the language switch, the save
// through the save dialog, the first display without a unit and the close question.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainStatusBar.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/FormFile.h"
#include "persistence/MltpContainer.h"
#include "platform/ComponentLibrary.h"
#include "platform/WindowMessages.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedLink.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/comparison/ComparedConfiguration.h"
#include "vehicle/comparison/ConfigComparison.h"
#include "vehicle/comparison/FormConfronto.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/ScreenScaling.h"

namespace {

using namespace transfer;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSettings();
    ASSERT_TRUE(folder_.Ok());
    InstallSettings(folder_.Path());
    ComponentLibrary::SetSearchFolder(folder_.Path());
    ASSERT_TRUE(personalisation_.Bind());
    ASSERT_TRUE(configBase_.Bind());
    data_ = std::make_unique<TStreamDati>(personalisation_, dialogs_, clock_, messenger_);
    data_->TimerIO.stop();
    data_->VirEzivevezur.AttachLinkObject(&link_);
    data_->SetConfigResources(
        [this](int number, int kind) { return configBase_.ResourceBytes(number, kind); });
    link_.SetUnitScalar(2, 172);
    link_.SetUnitScalar(633, 2560);
    link_.SetUnitValue(124, 0, 1, 1);
    link_.SetCommandReply(4, {12, 13});
    link_.ComeBackOnAutoReconnect(true);
    link_.SetConnected(false);
    MakeWindow();
  }
  void MakeWindow() {
    window_ = std::make_unique<TFormMain>(
        QStringLiteral("Gas ECU Service"),
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, configBase_);
  }
  void TearDown() override {
    window_.reset();
    data_.reset();
    configBase_.Unbind();
    personalisation_.Unbind();
    ComponentLibrary::SetSearchFolder({});
    ClearSettings();
  }

  void Notify(NotifyCode code) {
    WindowMessageEvent message(kMsgNotify, 0, code);
    QCoreApplication::sendEvent(window_.get(), &message);
  }
  QString Panel(MainStatusBar::Panel panel) const {
    return window_->StatusBarMain()->PanelText(panel);
  }
  // Two languages whose names need their own code pages: "&Français" (1252), "&Русский" (1251).
  void UseCyrillicLanguages() {
    data_->Translator.SetDllName(QStringLiteral(ECU_BIN_DIR "/testlibs/libtest_lang_cyrillic.so"));
    ASSERT_TRUE(data_->Translator.LoadLanguageLibrary());
  }
  // The INI text of a configuration file.
  QByteArray PlainFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return MltpContainer::Descramble(file.readAll(), data_->PassPhrase()).value_or(QByteArray());
  }
  // What a caption's modal window showed: its caption, its name, and whether it had taken the
  // data store's refresh over (live code 1, TimerIO stopped). `whileOpen` runs before it closes.
  struct ModalSeen {
    QString title;
    QString name;
    bool refreshTakenOver = false;
  };
  ModalSeen RunCaption(TFormMain::MenuLabel label,
                       const std::function<void(QWidget*)>& whileOpen = {}) {
    ModalSeen seen;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      seen = {modal->windowTitle(), modal->objectName(),
              !data_->TimerIO.isActive() && data_->LiveCode() == 1};
      if (whileOpen) whileOpen(modal);
      modal->close();
    });
    QTest::mouseClick(window_->MenuCaption(label), Qt::LeftButton);
    return seen;
  }
  QString MenuTitles() const {
    QStringList titles;
    for (QAction* action : window_->menuBar()->actions()) titles << action->text();
    return titles.join('|');
  }

  InstallFolder folder_{InstallFolder::kAll & ~InstallFolder::kPrograms};
  Personalisation personalisation_;
  ConfigBaseLibrary configBase_;
  ScriptedDialogs dialogs_;
  VirtualClock clock_;
  RecordingMessenger messenger_;
  ScriptedMailClient mail_;
  ScriptedLink link_;
  std::unique_ptr<TStreamDati> data_;
  std::unique_ptr<TFormMain> window_;
};

TEST_F(MainWindowTest, ArrowKeysAndTheMouseWalkTheLabelMenu) {
  TFormMain& window = *window_;
  EXPECT_EQ(window.Menu().Selected(), 0);
  QTest::keyClick(&window, Qt::Key_Up);
  EXPECT_EQ(window.Menu().Selected(), 0) << "up at the first caption changes nothing";
  for (int i = 0; i < 10; ++i) QTest::keyClick(&window, Qt::Key_Down);
  EXPECT_EQ(window.Menu().Selected(), TFormMain::LabelTermina) << "down stops at the last";
  QTest::keyClick(&window, Qt::Key_Up);
  EXPECT_EQ(window.Menu().Selected(), TFormMain::LabelRiprogramma);
  EXPECT_TRUE(window.MenuCaption(TFormMain::LabelRiprogramma)->styleSheet().contains("underline"));
  EXPECT_FALSE(window.MenuCaption(TFormMain::LabelTermina)->styleSheet().contains("underline"));

  QLabel* save = window.MenuCaption(TFormMain::LabelSalva);
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), save->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(save, &move);
  EXPECT_EQ(window.Menu().Selected(), TFormMain::LabelSalva) << "the mouse selects too";
  EXPECT_TRUE(save->styleSheet().contains("#00ff00")) << "the selected caption is lime";

  for (int label = 0; label <= TFormMain::LabelTermina; ++label) {
    EXPECT_TRUE(window.MenuCaption(static_cast<TFormMain::MenuLabel>(label))->isEnabled())
        << "caption " << label << " is greyed, yet every window exists";
  }
}

TEST_F(MainWindowTest, WindowCaptionsOpenTheirWindowsModallyWithoutALink) {
  struct Case {
    TFormMain::MenuLabel label;
    const char* name;
    int captionId;
  };
  const Case cases[] = {
      {TFormMain::LabelVisualizza, "FormVisualizza", kTextLiveCaption},
      {TFormMain::LabelConfig, "FormConfig", kTextConfigCaption},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(window_->MenuCaption(c.label)->isEnabled());
    const auto [title, name, refreshTakenOver] = RunCaption(c.label);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(title.toStdString(), (data_->Translator.GetStringCP(c.captionId, nullptr) + " - " +
                                    data_->Translator.GetStringCP(kTextConfig, nullptr) + ": " +
                                    data_->Translator.FromCodePage(data_->GetConfigTitle()))
                                       .toStdString());
    EXPECT_TRUE(refreshTakenOver);
    EXPECT_TRUE(data_->TimerIO.isActive()) << "handed back on closing";
    EXPECT_EQ(data_->LiveCode(), TStreamDati::kSerialWatchCode);
  }
}

// Calibration without a link: a box and no window. With one: the window with the main window's
// caption. Closing it aborts the calibration on the unit only while one runs; a refused start
// says so with the window's caption. The refresh is handed back in every case.
TEST_F(MainWindowTest, TheCalibrationCaptionOpensItsWindowOnlyWithALink) {
  QLabel* caption = window_->MenuCaption(TFormMain::LabelTara);
  ASSERT_TRUE(caption->isEnabled());
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_EQ(dialogs_.MessageTexts(),
            QStringList{data_->Translator.GetStringCP(kTextCalibrationNotConnected, nullptr)});
  EXPECT_TRUE(link_.Exchanges().empty());

  const QString windowTitle = data_->Translator.GetStringCP(kTextCalibrationCaption, nullptr) +
                              " - " + data_->Translator.GetStringCP(kTextConfig, nullptr) + ": " +
                              data_->Translator.FromCodePage(data_->GetConfigTitle());
  struct Case {
    const char* what;
    bool pressEnter;
    bool refuseStart;
    bool aborted;
  };
  const Case cases[] = {
      {"closed while idle", false, false, false},
      {"closed while running", true, false, true},
      {"start refused", true, true, false},
  };
  link_.SetConnected(true);
  // Memory holds this unit's configuration, as after a connect: the restore point before each
  // calibration is made without a word.
  data_->SetEcuSerial("CAL0001");
  data_->SetConfigurationOrigin(true, data_->GetEcuSerial());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t shownBefore = dialogs_.History().size();
    link_.AcceptAll();
    if (c.refuseStart) link_.Refuse("Command", 19);
    link_.ClearCalls();
    const auto [title, name, refreshTakenOver] =
        RunCaption(TFormMain::LabelTara, [&](QWidget* modal) {
          if (c.pressEnter) QTest::keyClick(modal, Qt::Key_Return);
        });
    EXPECT_EQ(name, "FormCalibraTar");
    EXPECT_EQ(title.toStdString(), windowTitle.toStdString());
    EXPECT_TRUE(refreshTakenOver);
    const std::vector<std::string> exchanges = link_.Exchanges();
    const auto sent = [&](const char* command) {
      return std::any_of(exchanges.begin(), exchanges.end(),
                         [&](const std::string& e) { return e.rfind(command, 0) == 0; });
    };
    EXPECT_EQ(sent("Command 19"), c.pressEnter);
    EXPECT_EQ(sent("Command 21"), c.aborted);
    if (c.refuseStart) {
      ASSERT_EQ(dialogs_.History().size(), shownBefore + 1);
      EXPECT_EQ(dialogs_.History().back().text,
                data_->Translator.GetStringCP(kTextCalibrationStartRefused, nullptr));
      EXPECT_EQ(dialogs_.History().back().caption, windowTitle);
    } else {
      EXPECT_EQ(dialogs_.History().size(), shownBefore);
    }
    EXPECT_TRUE(data_->TimerIO.isActive()) << "handed back on closing";
    EXPECT_EQ(data_->LiveCode(), TStreamDati::kSerialWatchCode);
  }
}

TEST_F(MainWindowTest, LinkMessagesUpdateTheStatusBarAndTheActions) {
  link_.SetConnected(true);
  data_->ReadEcuIdentity();
  data_->SetConfigTitle("BRAVO");
  Notify(kNotifyLinkOpened);
  EXPECT_EQ(Panel(MainStatusBar::Connection), data_->Translator.GetStringCP(36, nullptr));
  EXPECT_EQ(Panel(MainStatusBar::Title), data_->Translator.GetStringCP(34, nullptr) + ": BRAVO");
  EXPECT_EQ(Panel(MainStatusBar::Firmware), data_->Translator.GetStringCP(35, nullptr) + ": 4.8");
  EXPECT_EQ(Panel(MainStatusBar::Fuel), "GPL");
  EXPECT_FALSE(window_->ActionConnetti->isEnabled());
  EXPECT_TRUE(window_->ActionDisconnetti->isEnabled());
  EXPECT_TRUE(window_->StatusBarMain()->Connected());

  link_.SetConnected(false);
  Notify(kNotifyLinkClosed);
  EXPECT_EQ(Panel(MainStatusBar::Connection), data_->Translator.GetStringCP(37, nullptr));
  EXPECT_TRUE(Panel(MainStatusBar::Firmware).isEmpty());
  EXPECT_TRUE(window_->ActionConnetti->isEnabled());
  EXPECT_FALSE(window_->ActionDisconnetti->isEnabled());
  EXPECT_FALSE(window_->StatusBarMain()->Connected()) << "the connection panel turns yellow";
}

// A write to the unit that failed half-way leaves a mixture in memory: the status bar used to
// show its title all the same, as if it had been loaded.
TEST_F(MainWindowTest, AConfigurationWhoseTransferFailedShowsNoTitle) {
  link_.SetConnected(true);
  data_->ReadEcuIdentity();
  data_->SetConfigTitle("BRAVO");
  link_.Refuse("Write", 528);
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(TransferConfiguration(*data_, TxWriteEcu, {}, 0, GroupAll, false));
  Notify(kNotifyLinkOpened);
  EXPECT_EQ(Panel(MainStatusBar::Title), data_->Translator.GetStringCP(34, nullptr) + ": ");
}

// The library's request to connect again (its question answered Yes) used to start a connect in
// the middle of a reprogramming or a calibration's end, whose boxes let the message through: the
// connect replaced memory and started the refresh under the sequence. It waits for the end and
// runs then, unless the sequence brought the link back itself.
TEST_F(MainWindowTest, AConnectRequestWaitsWhileASequenceHoldsTheLink) {
  const auto connects = [this] {
    const auto& calls = link_.Calls();
    return std::count_if(calls.begin(), calls.end(),
                         [](const ScriptedLink::Call& c) { return c.operation == "Connect"; });
  };
  const auto postedAgain = [this] {
    const auto& posted = messenger_.Messages();
    return std::count_if(posted.begin(), posted.end(), [](const RecordingMessenger::Message& m) {
      return m.posted && m.message == kMsgNotify && m.lParam == kNotifyConnectAgain;
    });
  };
  for (const bool backAtTheEnd : {false, true}) {
    SCOPED_TRACE(backAtTheEnd ? "link back at the end" : "link still closed at the end");
    link_.SetConnected(false);
    link_.ClearCalls();
    messenger_.Clear();
    {
      const TStreamDati::LinkHeld held(*data_);
      Notify(kNotifyConnectAgain);
      EXPECT_EQ(connects(), 0);
      link_.SetConnected(backAtTheEnd);
    }
    EXPECT_EQ(postedAgain(), backAtTheEnd ? 0 : 1);
  }
  link_.SetConnected(false);
  Notify(kNotifyConnectAgain);
  EXPECT_EQ(connects(), 1) << "with nothing holding the link, the request connects at once";
}

TEST_F(MainWindowTest, ALanguageSwitchRelabelsMenusCaptionsAndStatusBar) {
  window_->show();  // builds the language menus
  ASSERT_GE(window_->MenuSelLingua()->actions().size(), 2);
  window_->SelectLanguage(0);
  const QString italianMenus = MenuTitles();
  const QString italianSave = window_->MenuCaption(TFormMain::LabelSalva)->text();
  const QString italianPanel = Panel(MainStatusBar::Connection);
  EXPECT_EQ(italianSave, "SALVA CONFIGURAZIONE");
  EXPECT_EQ(italianPanel, "Centralina non connessa");

  window_->SelectLanguage(1);
  EXPECT_NE(MenuTitles(), italianMenus);
  EXPECT_NE(window_->MenuCaption(TFormMain::LabelSalva)->text(), italianSave);
  EXPECT_NE(Panel(MainStatusBar::Connection), italianPanel);
  EXPECT_TRUE(window_->MenuSelLingua()->actions()[1]->isChecked());
  EXPECT_EQ(data_->VevOravurudOvod.GetIntData("Language"), 1) << "remembered for the next run";
  dialogs_.Clear();
}

TEST_F(MainWindowTest, SavingThroughTheSaveDialogTitlesTheConfigurationAfterTheFile) {
  link_.SetConnected(true);  // the title lives in the unit: a closed link keeps the old one
  QTemporaryDir files;
  const QString path = files.filePath("panda 1.2.g34");
  dialogs_.QueueFile(path);
  window_->ActionSalvaExecute();
  ASSERT_FALSE(dialogs_.History().empty());
  EXPECT_EQ(dialogs_.History().front().kind, "save");
  EXPECT_TRUE(dialogs_.History().front().request.overwritePrompt);
  EXPECT_EQ(data_->GetConfigTitle(), "panda 1.2");
  EXPECT_EQ(data_->GetInfoText(1), "panda 1.2");
  EXPECT_TRUE(Panel(MainStatusBar::Title).endsWith(": panda 1.2"));
  EXPECT_TRUE(PlainFile(path).contains("\r\nNomeConfigurazione=panda 1.2.g34\r\n"));
}

TEST_F(MainWindowTest, FirstDisplayWithoutAUnitReportsC01AndTheMissingConnection) {
  link_.Refuse("Connect");
  window_->show();
  for (int i = 0; i < 50 && dialogs_.MessageTexts().size() < 2; ++i)
    QCoreApplication::processEvents();
  const QStringList texts = dialogs_.MessageTexts();
  ASSERT_EQ(texts.size(), 2) << texts.join(" / ").toStdString();
  EXPECT_TRUE(texts[0].endsWith("(ERR.CODE: C01)"));
  EXPECT_EQ(texts[1], data_->Translator.GetStringCP(41, nullptr) + "\n\n- " +
                          data_->Translator.GetStringCP(42, nullptr) + "\n- " +
                          data_->Translator.GetStringCP(43, nullptr));
  EXPECT_EQ(data_->EcuIdentity()[1], 30) << "the base configuration of model 30 is loaded";
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(MainWindowTest, FirstConnectWaitsForTheMainWindowToBePaintedInsteadOfABlankScreen) {
  PaintCounter painted(window_.get());
  int paintsAtConnect = -1;
  Qt::CursorShape cursorAtConnect = Qt::ArrowCursor;
  link_.RefuseWhen([&](const ScriptedLink::Call& call) {
    if (call.operation != "Connect") return false;
    paintsAtConnect = painted.paints;
    if (const QCursor* cursor = QApplication::overrideCursor()) cursorAtConnect = cursor->shape();
    return true;  // no unit
  });
  window_->show();
  for (int i = 0; i < 50 && dialogs_.MessageTexts().size() < 2; ++i)
    QCoreApplication::processEvents();
  ASSERT_NE(paintsAtConnect, -1) << "the window connects by itself";
  EXPECT_GT(paintsAtConnect, 0) << "the main window is on screen before the first port is tried";
  EXPECT_EQ(cursorAtConnect, Qt::BusyCursor) << "the busy cursor shows while ports are tried";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and goes when the answer is there";
  EXPECT_EQ(dialogs_.MessageTexts().size(), 2);
}

// A recording an earlier run left behind survives the start-up clean-up and is offered, before
// the search for the unit; the save dialog puts it where the technician chooses.
TEST_F(MainWindowTest, ARecordingLeftBehindIsOfferedAtStartUpNotDeleted) {
  const QString previousFolder = QDir::currentPath();
  QDir::setCurrent(folder_.Path());  // the start folder, where recordings are offered
  const QString left = QDir(QDir::tempPath()).filePath("__acqtmp3.txt");
  const QByteArray recorded =
      "Ver. 1 1 real time data VIR4400, martedi 10:00\nTEMPO\n0\t800\t0.4\t3\t4\t1\t40\t30";
  {
    QFile file(left);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(recorded);
  }
  MakeWindow();  // its construction sweeps the temporary files of earlier runs
  EXPECT_TRUE(QFile::exists(left));

  const QString chosen = folder_.Path() + "/Acquisition/left.txt";
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  dialogs_.QueueFile(chosen);
  link_.Refuse("Connect");
  window_->show();
  for (int i = 0; i < 50 && dialogs_.MessageTexts().size() < 3; ++i)
    QCoreApplication::processEvents();
  QDir::setCurrent(previousFolder);

  const std::vector<ScriptedDialogs::Shown>& shown = dialogs_.History();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_TRUE(shown[0].text.startsWith(data_->Translator.GetStringCP(kTextRecordingLeftBehind) +
                                       "\nmartedi 10:00\n"))
      << shown[0].text.toStdString();
  EXPECT_EQ(shown[0].caption, "Gas ECU Service");
  EXPECT_EQ(shown[1].kind, "save");
  EXPECT_EQ(shown[1].request.folder, folder_.Path() + "/Acquisition");
  QFile saved(chosen);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), recorded);
  EXPECT_FALSE(QFile::exists(left));
  EXPECT_EQ(dialogs_.MessageTexts().size(), 3) << "then the search for the unit, as ever";
}

TEST_F(MainWindowTest, ClosingAsksToSaveUnsavedChanges) {
  window_->show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  dialogs_.Clear();
  data_->ConfigModified = true;
  dialogs_.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible()) << "Cancel keeps the window open";
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(window_->close());
  EXPECT_EQ(dialogs_.MessageTexts().size(), 2);
}

}  // namespace

namespace {

TEST(MainStatusBar, PanelWidthsFollowTheScreenWidth) {
  MainStatusBar bar(1024.0 / 800);  // a 1024-pixel-wide screen
  EXPECT_EQ(bar.PanelWidth(MainStatusBar::Connection), 281);
  EXPECT_EQ(bar.PanelWidth(MainStatusBar::Firmware), 268);
  EXPECT_EQ(bar.PanelWidth(MainStatusBar::Fuel), 64);
}

TEST(LabelMenu, CaptionsAreCentredOnNinetyFivePercentOfTheScreen) {
  EXPECT_EQ(LabelMenu::Left(1024, 500), 236);  // (1024 x 0.95 - 500) / 2
  // step 36 (90 % of 40); (500 - 50 - 3 x 36) / 2 + 50 = 221
  EXPECT_EQ(LabelMenu::Tops(3, 40, 50, 500), (std::vector<int>{221, 257, 293}));
}

TEST(LabelMenu, RunsTheRowsCommandAndSkipsRowsNotEnabled) {
  std::vector<int> ran;
  const auto command = [&ran](int position) {
    return [&ran, position] { ran.push_back(position); };
  };
  const LabelMenu menu({{6, command(0), LabelEnabled::Always},
                        {7, command(1), LabelEnabled::Never},
                        {8, nullptr, LabelEnabled::Always},
                        {15, command(3), LabelEnabled::Always}});
  const bool enabled[] = {true, false, false, true};
  for (int position = 0; position < menu.Count(); ++position) {
    EXPECT_EQ(menu.Enabled(position), enabled[position]) << position;
    EXPECT_EQ(menu.Run(position), enabled[position]) << position;
  }
  EXPECT_FALSE(menu.Run(-1));
  EXPECT_FALSE(menu.Run(menu.Count()));
  EXPECT_EQ(ran, (std::vector<int>{0, 3}));
}

TEST_F(MainWindowTest, AFailedConnectDroppedTheCursorOfAnotherWindow) {
  link_.Refuse("Connect");
  const BusyCursorGuard othersWait;  // e.g. the file chooser's, around its wait window
  window_->ActionConnettiExecute();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(MainWindowTest, LanguageMenuShowedNamesThroughTheCurrentLanguagesCodePage) {
  UseCyrillicLanguages();
  const std::string names = "&Français|&Русский";
  for (const int current : {0, 1}) {
    window_.reset();
    data_->Translator.SetLinguaCorrente(current);
    data_->VevOravurudOvod.SetIntData(QStringLiteral("Language"), current);
    MakeWindow();
    window_->show();
    for (const int switched : {current, 1 - current}) {
      window_->SelectLanguage(switched);
      for (const char* menu : {"MenuLingua", "MenuPopup"}) {
        QStringList captions;
        for (int i = 0; i < 2; ++i) {
          const auto* item = window_->findChild<QAction*>(menu + QString::number(i));
          captions << (item ? item->text() : QString());
        }
        EXPECT_EQ(captions.join('|').toStdString(), names)
            << menu << " built in language " << current << ", shown in " << switched;
      }
    }
    dialogs_.Clear();
  }
}

TEST_F(MainWindowTest, ANonAsciiTitleWasDecodedDifferentlyByChooserFileStatusBarAndSave) {
  UseCyrillicLanguages();
  link_.Refuse("Connect");  // the first connect finds no unit
  window_->show();
  for (int i = 0; i < 50 && dialogs_.MessageTexts().size() < 2; ++i)
    QCoreApplication::processEvents();  // the first connect and its two boxes
  ASSERT_EQ(dialogs_.MessageTexts().size(), 2);
  window_->SelectLanguage(1);  // code page 1251
  dialogs_.Clear();
  link_.SetConnected(true);  // the title lives in the unit: a closed link keeps the old one
  const QString title = QStringLiteral("Жигули №5");
  const QByteArray inCodePage("\xC6\xE8\xE3\xF3\xEB\xE8 \xB9\x35");  // in code page 1251
  const std::string titlePanel =
      (data_->Translator.GetStringCP(34, nullptr) + ": " + title).toStdString();
  QTemporaryDir base;
  const QString chosenFile = base.filePath("ConfigLPG/" + title + ".g34");
  const WindowServices chooser{*data_, personalisation_, dialogs_, clock_, messenger_, mail_};

  // Typed into the chooser and saved.
  {
    TFormFile form(window_.get(), nullptr, TFormFile::kModeSave, base.path(), chooser);
    form.show();
    form.EditName->clear();
    for (const QChar character : title) {
      QTest::sendKeyEvent(QTest::Click, form.EditName, Qt::Key_unknown, QString(character),
                          Qt::NoModifier);
    }
    QTest::keyClick(form.EditName, Qt::Key_Return);
    ASSERT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(data_->GetConfigTitle(), inCodePage);
  EXPECT_EQ(data_->GetInfoText(1), inCodePage);
  const QByteArray written = PlainFile(chosenFile);
  EXPECT_TRUE(written.contains("\r\nNomeConfigurazione=" + inCodePage + ".g34\r\n"));
  EXPECT_TRUE(written.contains("\r\nDescrizAuto=" + inCodePage + "\r\n"));
  Notify(kNotifyTitleChanged);
  EXPECT_EQ(Panel(MainStatusBar::Title).toStdString(), titlePanel);

  data_->SetConfigTitle("OTHER");
  dialogs_.QueueAnswer(MessageAnswer::No);  // keep the unsaved change
  // Read back through the chooser.
  {
    TFormFile form(window_.get(), nullptr, TFormFile::kModeOpen, base.path(), chooser);
    form.show();
    ASSERT_EQ(form.ListFile->topLevelItemCount(), 1);
    EXPECT_EQ(form.ListFile->topLevelItem(0)->text(0), title);
    QTest::mouseClick(form.ButtonOk, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(data_->GetConfigTitle(), inCodePage);
  Notify(kNotifyTitleChanged);
  EXPECT_EQ(Panel(MainStatusBar::Title).toStdString(), titlePanel);

  data_->SetConfigTitle("OTHER");
  const QString savedFile = base.filePath(title + ".g34");
  dialogs_.QueueFile(savedFile);
  window_->ActionSalvaExecute();  // the main window's own save
  EXPECT_EQ(data_->GetConfigTitle(), inCodePage);
  EXPECT_EQ(data_->GetInfoText(1), inCodePage);
  EXPECT_EQ(Panel(MainStatusBar::Title).toStdString(), titlePanel);
  EXPECT_TRUE(PlainFile(savedFile).contains("\r\nNomeConfigurazione=" + inCodePage + ".g34\r\n"));
}

TEST_F(MainWindowTest, CompareFromTheFileMenuMarksTheChangedMapCellAndShowsAllRowsOnRequest) {
  QTemporaryDir files;
  const QString a = files.filePath("a.g34");
  const QString b = files.filePath("b.g34");
  ASSERT_TRUE(TransferConfiguration(*data_, TxWriteFile, a, 0, GroupAll, false));
  data_->Image().SetCell(84, 2, 5, data_->GetKMapCell(2, 5) + 7);
  ASSERT_TRUE(TransferConfiguration(*data_, TxWriteFile, b, 0, GroupAll, false));
  const QByteArray fileA = PlainFile(a);
  const QByteArray fileB = PlainFile(b);
  dialogs_.QueueFile(a);
  dialogs_.QueueFile(b);

  QAction* compare = nullptr;
  for (QAction* menu : window_->menuBar()->actions()) {
    if (menu->menu() == nullptr) continue;
    for (QAction* item : menu->menu()->actions()) {
      if (item->objectName() == QStringLiteral("ActionConfronta")) compare = item;
    }
  }
  ASSERT_NE(compare, nullptr);

  int differingGroups = -1;
  int allGroups = -1;
  bool panelBefore = true;
  bool panelAfter = false;
  std::vector<bool> marked;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TFormConfronto*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    QTreeWidget* tree = form->TreeConfronto;
    differingGroups = tree->topLevelItemCount();
    panelBefore = form->PanelMappe->isVisible();
    if (differingGroups == 1 && tree->topLevelItem(0)->childCount() == 1) {
      QTreeWidgetItem* row = tree->topLevelItem(0)->child(0);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
      panelAfter = form->PanelMappe->isVisible();
      auto* model = form->GridA->MapModel();
      for (const auto& [r, c] : {std::pair{2, 5}, {2, 4}, {0, 0}})
        marked.push_back(form->GridA->IsMarked(model->IndexOf({r, c})) &&
                         form->GridB->IsMarked(model->IndexOf({r, c})));
    }
    QTest::mouseClick(form->CheckTutteRighe, Qt::LeftButton);
    allGroups = tree->topLevelItemCount();
    QTest::keyClick(form, Qt::Key_Escape);
  });
  compare->trigger();

  EXPECT_EQ(differingGroups, 1);
  EXPECT_FALSE(panelBefore);  // no map row chosen yet
  EXPECT_TRUE(panelAfter);
  EXPECT_EQ(marked, (std::vector<bool>{true, false, false}));
  EXPECT_GT(allGroups, 8);  // every tab and the sections of keys without a control
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
  // Read only: both files as they were, no file added beside them.
  EXPECT_EQ(PlainFile(a), fileA);
  EXPECT_EQ(PlainFile(b), fileB);
  EXPECT_EQ(QDir(files.path()).entryList(QDir::Files).size(), 2);
}

// The comparison's map grids as the technician reads them: every cell's number whole in its
// column with a clear gap to the next one's, at 800 x 600 (the window as made on the test's
// screen), at 1280 x 1024 (scaled by 1.6, as that screen scales it) and in a window made too
// small for the maps, where the grids keep their columns and scroll instead.
TEST_F(MainWindowTest, ComparisonMapCellsShowTheirWholeNumberWithAGapToTheNextCell) {
  QTemporaryDir files;
  const QString a = files.filePath("a.g34");
  const QString b = files.filePath("b.g34");
  // Three-digit numbers in every cell of both, all marked as differing.
  for (const int base : {100, 200}) {
    for (int r = 0; r < data_->GetKMapLastRow(); ++r) {
      for (int c = 0; c < data_->GetKMapColCount(); ++c)
        data_->Image().SetCell(84, r, c, base + r + c);
    }
    ASSERT_TRUE(
        TransferConfiguration(*data_, TxWriteFile, base == 100 ? a : b, 0, GroupAll, false));
  }
  ComparedConfiguration left(personalisation_, dialogs_, clock_, messenger_, *data_);
  ComparedConfiguration right(personalisation_, dialogs_, clock_, messenger_, *data_);
  ASSERT_TRUE(left.LoadFile(a));
  ASSERT_TRUE(right.LoadFile(b));

  struct Case {
    const char* name;
    double scale;
    QSize squeezedTo;  // empty: the window's own size
  };
  const Case cases[] = {
      {"800 x 600", 1.0, {}},
      {"1280 x 1024", ScaleFactorForScreenWidth(1280), {}},
      {"window too small for the maps", 1.0, {420, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormConfronto form(
        data_->Translator,
        vehicle::CompareConfigurations(left.Data(), right.Data(), data_->Translator), "a.g34",
        "b.g34");
    ScaleWidgetTree(&form, c.scale);
    if (!c.squeezedTo.isEmpty()) {
      form.setMinimumSize(c.squeezedTo);
      form.resize(c.squeezedTo);
    }
    form.show();
    QCoreApplication::processEvents();
    QTreeWidget* tree = form.TreeConfronto;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
      for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(g)->child(i);
        if (form.RowOf(item)->grid) tree->setCurrentItem(item);
      }
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.PanelMappe->isVisible());
    const int gap = qRound(3 * c.scale);  // clear pixels between two neighbours' numbers
    for (MapGridView* grid : {form.GridA, form.GridB}) {
      const QAbstractItemModel& model = *grid->model();
      ASSERT_EQ(model.columnCount(), data_->GetKMapColCount() + 1);
      const QFontMetrics metrics(grid->font());
      for (int r = 0; r < model.rowCount(); ++r) {
        for (int col = 0; col < model.columnCount(); ++col) {
          const QString text = model.index(r, col).data().toString();
          EXPECT_GE(grid->columnWidth(col), metrics.horizontalAdvance(text) + gap)
              << text.toStdString() << " at " << r << ", " << col;
        }
      }
      // No column is cut off by the grid's own edge, and its scroll area reaches every one.
      EXPECT_GE(grid->width(), grid->horizontalHeader()->length());
      auto* scroller = qobject_cast<QScrollArea*>(grid->parentWidget()->parentWidget());
      ASSERT_NE(scroller, nullptr);
      EXPECT_GE(scroller->horizontalScrollBar()->maximum() + scroller->viewport()->width(),
                grid->width());
      // At both screen sizes all twelve columns stand side by side with the other map's.
      EXPECT_EQ(scroller->horizontalScrollBar()->maximum() > 0, !c.squeezedTo.isEmpty());
    }
  }
}

// Every visible item of the menu bar and of its menus has an Alt letter of its own, in every
// language. Alt+I runs the update at once (it opens no menu): its question does not take Enter.
TEST_F(MainWindowTest, EveryMenuItemHasItsOwnAltLetterInEveryLanguage) {
  window_->show();  // builds the language menus
  for (const int language : {0, 1, 2, 3, 4}) {
    window_->SelectLanguage(language);
    SCOPED_TRACE(language);
    // The bar and its menus need a letter on every item; a deeper menu (an information line)
    // may have none, but never a letter twice.
    std::vector<std::pair<QList<QAction*>, int>> menus{{window_->menuBar()->actions(), 0}};
    for (std::size_t m = 0; m < menus.size(); ++m) {
      QSet<int> letters;
      for (QAction* action : menus[m].first) {
        if (!action->isVisible() || action->isSeparator()) continue;
        if (action->menu() != nullptr)
          menus.push_back({action->menu()->actions(), menus[m].second + 1});
        const QKeySequence letter = QKeySequence::mnemonic(action->text());
        SCOPED_TRACE(action->text().toStdString());
        if (letter.isEmpty()) {
          EXPECT_GT(menus[m].second, 1);
          continue;
        }
        EXPECT_FALSE(letters.contains(letter[0].toCombined()));
        letters.insert(letter[0].toCombined());
      }
    }
  }
  // Qt's own buttons speak the tool's language: Italian from the system's translations.
  window_->SelectLanguage(0);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("&Sì"));
  window_->SelectLanguage(1);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
  dialogs_.QueueAnswer(MessageAnswer::No);
  window_->ActionInternetExecute();
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].buttons, MessageButtons::YesNoDefaultNo);
}

TEST_F(MainWindowTest, CompareWithADamagedFileShowsTheToolsMessageAndNoWindow) {
  window_->show();  // builds the language menus
  window_->SelectLanguage(1);
  QTemporaryDir files;
  const QString damaged = files.filePath("damaged.g34");
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a configuration");
  file.close();
  dialogs_.QueueFile(damaged);
  dialogs_.QueueAnswer(MessageAnswer::No);  // no retry
  bool windowShown = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      windowShown = true;
      modal->close();
    }
  });
  window_->ActionConfrontaExecute();
  QCoreApplication::processEvents();  // the check above runs now if no window ran it
  EXPECT_FALSE(windowShown);
  ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
  EXPECT_TRUE(dialogs_.MessageTexts().front().startsWith(
      data_->Translator.GetStringCP(kTextFileUnreadable, nullptr)));
  EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{"damaged.g34"});
  // The dialog starts where the configurations of the fuel in memory are kept, and its filter
  // speaks the tool's language.
  ASSERT_EQ(dialogs_.History().front().kind, "open");
  const FileDialogRequest& request = dialogs_.History().front().request;
  EXPECT_EQ(request.folder, QDir::current().filePath("ConfigLPG"));
  EXPECT_TRUE(request.filter.startsWith("Configuration ")) << request.filter.toStdString();
}

}  // namespace
