#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/LabelMenu.h"
#include "persistence/ConnectionView.h"
#include "platform/Dialogs.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WaitWindowView.h"
#include "windowkit/WindowServices.h"

class ConfigBaseLibrary;
class EcuConnection;
class MainStatusBar;
class QActionGroup;
class QTranslator;
class QLabel;
class QMenu;
class TFormConfig;
class TFormFile;
class TFormScarica;
class TStreamDati;
class WindowMessageEvent;
namespace records {
class UnitRecords;
}

// The main window: a full-screen page with the label menu (large captions that start the
// commands), the menu bar and the status bar (connection, configuration title, firmware, fuel).
// It owns the connection commands, saving and loading configurations, the language, the about
// box, the Internet update and the end of the program. Once its first picture is on screen it
// connects by itself.
//
// Split by concern: Main.cpp (construction, layout, keys and mouse, window messages),
// MainCommands.cpp (the commands), MainLanguage.cpp (language menu and re-labelling).
class TFormMain : public QMainWindow, private ConnectionView {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};  // on an 800-pixel-wide screen

  // The captions of the label menu, in their order.
  enum MenuLabel {
    LabelConfig,
    LabelVisualizza,
    LabelDiagnosi,
    LabelTara,
    LabelSalva,
    LabelCarica,
    LabelRiprogramma,
    LabelTermina,
    kMenuLabelCount
  };

  // `configBase` gives the base configurations the connection loads; it outlives the window.
  TFormMain(const QString& appName, const WindowServices& services,
            const ConfigBaseLibrary& configBase, QWidget* parent = nullptr);
  ~TFormMain() override;

  // Brings the window to the front on request of a second copy of the program.
  void BringToFront();

  // ---- commands ----
  void ActionConnettiExecute();
  void ActionDisconnettiExecute();
  void ActionResetDaPcExecute();
  // The window's own save: asks for a file with the save dialog and writes the configuration.
  void ActionSalvaExecute();
  // The configuration file chooser in save or open mode.
  void ActionSalvaConfExecute();
  void ActionApriConfExecute();
  // Compares a configuration file with a second one or with the connected unit.
  void ActionConfrontaExecute();
  void ActionPuntiRipristinoExecute();  // MainRestorePoints.cpp
  void ActionRapportoExecute();         // MainReport.cpp
  void ActionEsciExecute();
  void ActionAboutExecute();
  // The vehicle configuration window, modal, with or without a link.
  void ActionConfExecute();
  // The live display, modal, with or without a link.
  void ActionVisualizzaExecute();
  void ActionDiagnosiExecute();
  // The automatic calibration, modal; only with the link open, else an error box.
  void ActionTaraExecute();
  // The programming dialog, then the reprogramming of the unit with the chosen file.
  void ActionProgrammaExecute();
  void ActionInternetExecute();
  // Runs the command of the selected caption (Enter).
  void RunSelectedLabel();
  // The language of position `index` of the language menu.
  void SelectLanguage(int index);

  // ---- what tests look at ----
  QLabel* MenuCaption(MenuLabel label) const { return labels_[label]; }
  const LabelMenu& Menu() const { return menu_; }
  MainStatusBar* StatusBarMain() const { return statusBar_; }
  QMenu* MenuSelLingua() const { return languageMenu_; }
  TFormScarica* FormScarica() const { return formScarica_.get(); }
  QAction* ActionConnetti = nullptr;
  QAction* ActionDisconnetti = nullptr;
  QAction* ActionResetCentralina = nullptr;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LoadQtTexts(const QString& languageCode);
  // ---- construction and drawing (Main.cpp) ----
  void BuildLabels();
  void BuildMenus();
  QAction* AddAction(QMenu* menu, int textId, const char* name, void (TFormMain::*command)());
  void LayoutLabels();
  void PaintLabels();
  void FirstPainted();
  void FirstIdle();
  void WMNotify(const WindowMessageEvent& message);
  void ShowLinkState(bool connected);
  void ShowConnectionPanel(bool connected);
  void RepaintStatusBar();
  QString TitlePanelText() const;
  QString ConfigTitle() const;
  QString FuelText() const;

  // ---- commands (MainCommands.cpp) ----
  void PrepareFileDialogs();
  // The file dialog of configuration files of the connected model, titled `titleId`.
  FileDialogRequest ConfigFileRequest(int titleId) const;
  // The chooser's "Compare..." compares its chosen file with a second one or the unit.
  void OfferComparison(TFormFile& chooser);
  void RefreshInformation();
  bool IsConnected() const;

  // ---- language (MainLanguage.cpp) ----
  void BuildLanguageMenus();
  void ApplyFonts();
  QString Text(int id) const;
  // `captionId`, " - ", the vehicle text, ": " and the configuration title.
  QString WindowCaption(int captionId) const;

  // ---- ConnectionView ----
  QString Caption() const override { return appName_; }
  void SaveConfiguration() override { ActionSalvaExecute(); }
  void SetBusyCursor(BusyCursor kind) override;
  void RestoreCursor() override;
  void StatusChanged() override { RepaintStatusBar(); }
  void StartProgramming() override { ActionProgrammaExecute(); }
  void ShowWait(int animation, const QString& caption, const QString& label,
                const QString& completion) override;
  void UpdateWait(const QString& caption, const QString& label) override;
  void CloseWait() override;

  QString appName_;
  WindowServices services_;
  const ConfigBaseLibrary& configBase_;
  QString startFolder_;
  std::unique_ptr<EcuConnection> connection_;
  std::unique_ptr<records::UnitRecords> records_;  // restore points and journal, for the run
  std::unique_ptr<QTranslator> qtTexts_;           // Qt's own texts in the tool's language
  std::unique_ptr<TFormScarica> formScarica_;      // lives for the run: it remembers the file
  WaitWindowView wait_;
  std::optional<BusyCursorGuard> connectionCursor_;  // between SetBusyCursor and RestoreCursor
  LabelMenu menu_;
  std::vector<QLabel*> labels_;
  QLabel* labelTitle_ = nullptr;  // LabelMenu
  QLabel* labelBrand_ = nullptr;  // LabelMenu1
  MainStatusBar* statusBar_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  QActionGroup* popupGroup_ = nullptr;
  QMenu* informationMenu_ = nullptr;
  QAction* injectorSummary_ = nullptr;
  std::vector<QAction*> informationItems_;
  ControlTexts texts_;                 // every control with a text and its text id
  TFormConfig* formConfig_ = nullptr;  // made at its first opening, then kept with its tab
  double scale_ = 1.0;
  bool firstShown_ = false;
  bool firstPainted_ = false;
  bool closeQuestion_ = true;
};
