// The main window's language: the language menus, fonts and the re-labelling of every control.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>
#include <iterator>

#include "app/Main.h"
#include "app/MainStatusBar.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/window/FormConfig.h"
#include "windowkit/BusyCursor.h"

namespace {

constexpr int kLanguagesWithDisplayFont = 6;  // languages 0 ... 5 use the display font

}  // namespace

// The text comes in the translator's current language. Texts fetched earlier keep their old
// language until SelectLanguage relabels the controls.
QString TFormMain::Text(int id) const {
  return services_.data.Translator.GetStringCP(id, nullptr);
}

void TFormMain::BuildLanguageMenus() {
  TTranslator& translator = services_.data.Translator;
  languageGroup_ = new QActionGroup(this);
  popupGroup_ = new QActionGroup(this);
  // Even a translator that reports no languages gets one item, for language 0.
  const int count = std::max(translator.LanguageCount(), 1);
  for (int language = 0; language < count; ++language) {
    // Each name through its own language's code page, which only that language can carry.
    translator.SetLinguaCorrente(language);
    const QString name = translator.GetFirstStringCP(language, nullptr);
    // Each language gets one checkable item in both menus, named, for language 2, "MenuLingua2"
    // and "MenuPopup2". Each QActionGroup is exclusive by default, so only one item per menu stays
    // checked.
    for (auto [menu, group, prefix] : {std::tuple{languageMenu_, languageGroup_, "MenuLingua"},
                                       std::tuple{popupMenu_, popupGroup_, "MenuPopup"}}) {
      QAction* item = menu->addAction(name);
      item->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(language));
      item->setCheckable(true);
      group->addAction(item);
      connect(item, &QAction::triggered, this, [this, language] { SelectLanguage(language); });
    }
  }
  // The loop leaves the last language current, so language 0 is restored first. A stored index
  // outside 0 ... count-1 falls back to it. Example: a stored 7 with 5 languages selects 0.
  translator.SetLinguaCorrente(0);
  int stored = services_.data.VevOravurudOvod.GetIntData(QStringLiteral("Language"));
  if (stored < 0 || stored >= count) stored = translator.LinguaCorrente();
  SelectLanguage(stored);
}

void TFormMain::ApplyFonts() {
  const bool display = services_.data.Translator.LinguaCorrente() < kLanguagesWithDisplayFont;
  // Font sizes follow the window width. Before the window has a width, the design width of 808
  // gives a title of 40 pixels with the display font. At 1024 pixels, the title is 51 pixels and
  // the captions 48.
  const double screenWidth = width() > 0 ? width() : kDesignSize.width();
  QFont title(display ? QStringLiteral("Bauhaus 93") : QStringLiteral("Tahoma"));
  title.setPixelSize(static_cast<int>(screenWidth * (display ? 40 : 34) / 800));
  labelTitle_->setFont(title);
  labelBrand_->setFont(title);
  QFont caption = title;
  caption.setPixelSize(static_cast<int>(screenWidth * (display ? 38 : 32) / 800));
  for (QLabel* label : labels_) label->setFont(caption);
}

void TFormMain::SelectLanguage(int index) {
  const BusyCursorGuard busy;
  TStreamDati& data = services_.data;
  data.VevOravurudOvod.SetIntData(QStringLiteral("Language"), index);
  data.Translator.SetLinguaCorrente(index);
  const auto languageActions = languageGroup_ ? languageGroup_->actions() : QList<QAction*>();
  const auto popupActions = popupGroup_ ? popupGroup_->actions() : QList<QAction*>();
  if (index >= 0 && index < languageActions.size()) languageActions[index]->setChecked(true);
  if (index >= 0 && index < popupActions.size()) popupActions[index]->setChecked(true);
  ApplyFonts();
  // The translator already holds the new language here, so the language code that picks Qt's
  // translations is the new one.
  LoadQtTexts(Text(kTextLanguageCode));
  texts_.Relabel(data.Translator);
  // The link's application name and message texts are sent again, so the link's messages follow
  // the new language.
  if (QorEcuLink* link = data.VirEzivevezur.Link()) {
    link->SetAppName(appName_.toUtf8().constData());
    for (int i = 0; i < static_cast<int>(std::size(kTextLinkMessages)); ++i)
      link->SetMessageText(Text(kTextLinkMessages[i]).toUtf8().constData(), i);
  }
  data.LoadStdTexts();
  if (formConfig_ != nullptr) formConfig_->TranslateTexts();
  RepaintStatusBar();
  QString firmware = statusBar_->PanelText(MainStatusBar::Firmware);
  if (!firmware.isEmpty()) {
    // Only the label before ':' is replaced; the version after it is kept. Example: "Old: 1.2"
    // becomes the new label followed by ": 1.2".
    firmware = Text(kTextFirmwareVersion) + firmware.mid(firmware.indexOf(QLatin1Char(':')));
    statusBar_->SetPanelText(MainStatusBar::Firmware, firmware);
  }
  // An empty fuel panel stays empty.
  if (!statusBar_->PanelText(MainStatusBar::Fuel).isEmpty())
    statusBar_->SetPanelText(MainStatusBar::Fuel, FuelText());
  LayoutLabels();
  PaintLabels();
}

// Qt's own texts (the standard buttons of every question box, the file dialogs) in the tool's
// language, from the translations the system carries; without them Qt speaks English.
void TFormMain::LoadQtTexts(const QString& languageCode) {
  // The previous Qt translator is removed first, so only one is ever installed. If loading fails,
  // none is installed.
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
  qtTexts_ = std::make_unique<QTranslator>();
  if (qtTexts_->load(QStringLiteral("qtbase_") + languageCode,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtTexts_.get());
}
