// The whole tool on ecusim, driven from the keyboard as a technician drives it. Keys that only
// move the focus or the tab never change the unit, in any window; Enter changes the unit only on
// the controls that apply a value on Enter, and only in their own parameter. What the unit
// carried out is read from ecusim's log of changes, not from the windows.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "bindings/ConfigBaseLibrary.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigFolders.h"
#include "persistence/ConfigurationTransfer.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/common/ConfigTabs.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "vehicle/pages/InstallationFacts.h"
#include "vehicle/pages/KMapPage.h"
#include "vehicle/window/FormConfig.h"

namespace {

using namespace datastore;

// Keys that only move the focus or the tab, each kind pressed a few times in every window.
struct KeyKind {
  const char* what;
  std::vector<QKeyCombination> keys;
};
const KeyKind kFocusKeys[] = {
    {"Tab", std::vector<QKeyCombination>(14, QKeyCombination(Qt::Key_Tab))},
    {"Shift+Tab",
     std::vector<QKeyCombination>(14, QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab))},
    {"F1 ... F12",
     {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7,
      Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12}},
    {"Page Up, Page Down",
     {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp,
      QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown),
      QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp)}},
};

class KeyboardWalkTest : public EcusimStoreFixture {
 protected:
  KeyboardWalkTest()
      : EcusimStoreFixture(clock_, InstallFolder::kResources | InstallFolder::kConfigBase) {}

  void Open() {
    StartWithConfiguration(
        {"--log-changes", "--driver", "key-on", "--restart-ms", "0", "--restart-silence", "0"});
    if (HasFatalFailure()) return;
    data_->TimerIO.stop();
    ASSERT_TRUE(configBase_.Bind());
    data_->SetConfigResources(
        [this](int number, int kind) { return configBase_.ResourceBytes(number, kind); });
    // The tool keeps its files below the folder it starts from; one configuration file there
    // gives the load chooser something to list.
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_.Path());
    const QString files =
        ConfigFolderPath(folder_.Path(), data_->GetOption(vehicle::kOptionNaturalGas) != 0);
    ASSERT_TRUE(QDir().mkpath(files));
    ASSERT_TRUE(TransferConfiguration(
        *data_, transfer::TxWriteFile,
        files + QStringLiteral("/walk.") + personalisation_.GetConfExt(data_->EcuModel()), 0,
        transfer::GroupAll, false));
    window_ = std::make_unique<TFormMain>(
        QStringLiteral("Gas ECU Service"),
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, configBase_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The main window connects by itself once painted; what that writes is not the walk's.
    QTest::qWait(200);
    ASSERT_NE(link_->IsConnected(), 0);
    server_->TakeChanges();
    dialogs_.Clear();
    // A window that opens where none should (a dialog behind a key) fails the test and goes.
    watchdog_.setInterval(100);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { CloseUnexpectedWindows(); });
    watchdog_.start();
  }
  void TearDown() override {
    watchdog_.stop();
    window_.reset();
    configBase_.Unbind();
    if (!previousFolder_.isEmpty()) QDir::setCurrent(previousFolder_);
    EcusimStoreFixture::TearDown();
  }

  void CloseUnexpectedWindows() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || expected_.count(modal) != 0 || opening_ > 0) return;
    ADD_FAILURE() << "a window opened by itself: " << modal->objectName().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  }

  // The focused control of `window`, or the window itself.
  static QWidget* FocusedIn(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == &window ? focus : &window;
  }
  static QWidget* Focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : QApplication::activeModalWidget();
  }

  // Runs `open`, which should open a window modally; once it is open, runs `whileOpen` on it and
  // closes it (Escape, or close when Escape did not). Fails when `open` opened no window.
  void WhileOpen(const std::function<void()>& open,
                 const std::function<void(QWidget&)>& whileOpen) {
    bool ran = false;
    QTimer opened;
    opened.setSingleShot(true);
    QObject::connect(&opened, &QTimer::timeout, [&] {
      ran = true;
      --opening_;
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || expected_.count(modal) != 0) return;
      expected_.insert(modal);
      modal->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
      whileOpen(*modal);
      expected_.erase(modal);
      if (modal->isVisible()) QTest::keyClick(FocusedIn(*modal), Qt::Key_Escape);
      if (modal->isVisible()) modal->close();
    });
    QWidget* before = QApplication::activeWindow();
    ++opening_;
    opened.start(0);
    open();
    if (!ran) --opening_;
    EXPECT_TRUE(ran) << "no window opened";
    // The window the technician comes back to (offscreen nothing gives the activation back).
    if (before != nullptr && before->isVisible()) {
      before->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(before));
    }
  }

  // Walks the label menu to `label` with the arrow keys and opens it with Enter; returns once the
  // window it opened is closed.
  void OpenWithKeys(TFormMain::MenuLabel label, const std::function<void(QWidget&)>& whileOpen) {
    window_->activateWindow();
    for (int i = 0; i < TFormMain::kMenuLabelCount; ++i) QTest::keyClick(window_.get(), Qt::Key_Up);
    for (int i = 0; i < label; ++i) QTest::keyClick(window_.get(), Qt::Key_Down);
    WhileOpen([this] { QTest::keyClick(window_.get(), Qt::Key_Return); }, whileOpen);
  }

  // Every key kind in `window`: it stays open, nothing else opens.
  void WalkFocusKeys(QWidget& window) {
    for (const KeyKind& kind : kFocusKeys) {
      for (const QKeyCombination& key : kind.keys)
        QTest::keyClick(FocusedIn(window), key.key(), key.keyboardModifiers());
      EXPECT_EQ(QApplication::activeModalWidget(), &window)
          << window.objectName().toStdString() << ": " << kind.what;
    }
  }

  // The parameters the unit's changes since the last call wrote, and the other changes.
  struct Changes {
    std::set<int> written;
    QStringList other;
  };
  Changes TakeChanges() {
    static const QRegularExpression write(QStringLiteral("^write (\\d+)"));
    Changes changes;
    for (const QString& line : server_->TakeChanges()) {
      const QRegularExpressionMatch match = write.match(line);
      if (match.hasMatch())
        changes.written.insert(match.captured(1).toInt());
      else
        changes.other << line;
    }
    return changes;
  }

  static std::string Described(const std::set<int>& parameters) {
    std::string text = "parameters written:";
    for (int parameter : parameters) text += " " + std::to_string(parameter);
    return text;
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  ConfigBaseLibrary configBase_;
  std::unique_ptr<TFormMain> window_;
  std::set<QWidget*> expected_;
  int opening_ = 0;  // windows about to open: not yet in expected_
  QString previousFolder_;
  QTimer watchdog_;
};

// Each window of the tool, and the dialogs of the vehicle set-up that the keyboard reaches.
TEST_F(KeyboardWalkTest, KeysThatMoveTheFocusOrTheTabNeverChangeTheUnit) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  const QString firmware = folder_.FilePath(QStringLiteral("demo.s19"));
  struct WindowCase {
    const char* what;
    TFormMain::MenuLabel label;
    // Reaches the window to walk from the one the label opened; empty: that one.
    std::function<void(QWidget&, const std::function<void(QWidget&)>&)> within;
  };
  const auto openFromMapTab = [this](QWidget& config, const std::function<void(QWidget&)>& walk,
                                     auto control) {
    QTest::keyClick(Focused(), Qt::Key_F5);
    auto* kmap =
        dynamic_cast<KMapPage*>(static_cast<TFormConfig&>(config).Page(vehicle::ConfigTab::KMap));
    ASSERT_TRUE(kmap != nullptr);
    QWidget* target = control(*kmap);
    target->setFocus();
    WhileOpen([target] { QTest::keyClick(target, Qt::Key_Return); }, walk);
  };
  const WindowCase windows[] = {
      {"vehicle set-up", TFormMain::LabelConfig, {}},
      {"k-map references", TFormMain::LabelConfig,
       [&](QWidget& config, const std::function<void(QWidget&)>& walk) {
         openFromMapTab(config, walk,
                        [](KMapPage& page) -> QWidget* { return page.ButtonModificaRifTar; });
       }},
      {"cell dialog", TFormMain::LabelConfig,
       [&](QWidget& config, const std::function<void(QWidget&)>& walk) {
         openFromMapTab(config, walk, [](KMapPage& page) -> QWidget* {
           page.DrawGridK->setCurrentIndex(page.DrawGridK->model()->index(2, 2));
           return page.DrawGridK;
         });
       }},
      {"live display", TFormMain::LabelVisualizza, {}},
      {"diagnosis", TFormMain::LabelDiagnosi, {}},
      {"calibration", TFormMain::LabelTara, {}},
      {"file chooser (save)", TFormMain::LabelSalva, {}},
      {"file chooser (load)", TFormMain::LabelCarica, {}},
      {"reprogramming", TFormMain::LabelRiprogramma, {}},
  };
  for (const WindowCase& w : windows) {
    SCOPED_TRACE(w.what);
    if (w.label == TFormMain::LabelRiprogramma) dialogs_.QueueFile(firmware);
    bool walked = false;
    OpenWithKeys(w.label, [&](QWidget& opened) {
      const auto walk = [&](QWidget& window) {
        WalkFocusKeys(window);
        walked = true;
      };
      if (w.within)
        w.within(opened, walk);
      else
        walk(opened);
    });
    EXPECT_TRUE(walked);
    const Changes changes = TakeChanges();
    EXPECT_TRUE(changes.written.empty()) << Described(changes.written);
    EXPECT_TRUE(changes.other.isEmpty()) << changes.other.join(", ").toStdString();
  }
}

// What Enter may change through a control of the vehicle set-up: nothing for the controls that
// take no value from Enter (a list opens, a radio button and a grid's cell dialog take none),
// the control's own parameter for a value field and a check box (which toggles on Enter as on a
// click). The certified bit in the title parameter follows any change. Buttons are commands,
// pressed by their own keys: not walked here.
std::optional<std::set<int>> EnterMayWrite(QWidget& control) {
  const QString name = control.objectName();
  if (auto* edit = qobject_cast<TNumericEdit*>(&control)) {
    if (edit->DataCode() >= 0) return std::set<int>{ParameterOf(edit->DataCode()), kParamTitle};
    if (name.startsWith(QStringLiteral("EditCorrCarb")))  // a zone shifts its block of the map
      return std::set<int>{kParamZoneCorrection, kParamKMap, kParamTitle};
    return std::set<int>{};  // the level thresholds go with their button
  }
  if (qobject_cast<QCheckBox*>(&control) != nullptr) {
    const std::map<QString, std::set<int>> own = {
        {QStringLiteral("CheckRitornoBenzina"), {kParamReturnToPetrolTime}},
        {QStringLiteral("CheckElettrovalvole"), {kParamOptionWords}},
        {QStringLiteral("CheckPosteriore"), {kParamDiagTable2}},
        {QStringLiteral("CheckExtraInj"), {kParamOptionWords}},
        {QStringLiteral("CheckModificaSequenza2"), {kParamOptionWords, kParamSequence}},
    };
    const auto found = own.find(name);
    if (found == own.end()) return std::set<int>{};
    std::set<int> allowed = found->second;
    allowed.insert(kParamTitle);
    return allowed;
  }
  if (qobject_cast<QRadioButton*>(&control) != nullptr ||
      qobject_cast<TKeyComboBox*>(&control) != nullptr ||
      qobject_cast<QAbstractItemView*>(&control) != nullptr)
    return std::set<int>{};
  return std::nullopt;
}

TEST_F(KeyboardWalkTest, EnterChangesOnlyWhatTheControlAppliesOnEnter) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  int walked = 0;
  OpenWithKeys(TFormMain::LabelConfig, [&](QWidget& opened) {
    auto& config = static_cast<TFormConfig&>(opened);
    for (int tab = 0; tab < vehicle::kConfigTabCount; ++tab) {
      QTest::keyClick(&opened, static_cast<Qt::Key>(Qt::Key_F1 + tab));
      ASSERT_EQ(static_cast<int>(config.ActiveTab()), tab);
      for (QWidget* control :
           config.Page(static_cast<vehicle::ConfigTab>(tab))->findChildren<QWidget*>()) {
        const std::optional<std::set<int>> allowed = EnterMayWrite(*control);
        if (!allowed || !control->isVisible() || !control->isEnabled() ||
            (control->focusPolicy() & Qt::TabFocus) == 0)
          continue;
        const std::string what =
            "tab " + std::to_string(tab + 1) + " " + control->objectName().toStdString();
        control->setFocus();
        ++walked;
        // Keys go to the control itself: offscreen, a closed dialog may keep the activation.
        const auto press = [control](Qt::Key key) { QTest::keyClick(control, key); };
        if (auto* list = qobject_cast<TKeyComboBox*>(control)) {
          press(Qt::Key_Return);
          EXPECT_TRUE(list->IsListOpen()) << what;
          QTest::keyClick(list->view(), Qt::Key_Escape);
          EXPECT_FALSE(list->IsListOpen()) << what;
        } else if (qobject_cast<QAbstractItemView*>(control) != nullptr) {
          WhileOpen([&] { press(Qt::Key_Return); }, [](QWidget&) {});  // the cell dialog, cancelled
        } else if (qobject_cast<QCheckBox*>(control) != nullptr) {
          press(Qt::Key_Return);  // toggled, and back
          press(Qt::Key_Return);
        } else {
          press(Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), &opened) << what;
        const Changes changes = TakeChanges();
        for (int parameter : changes.written)
          EXPECT_EQ(allowed->count(parameter), 1u) << what << " wrote parameter " << parameter;
        EXPECT_TRUE(changes.other.isEmpty())
            << what << ": " << changes.other.join(", ").toStdString();
      }
    }
  });
  EXPECT_GT(walked, 40);
}

}  // namespace
