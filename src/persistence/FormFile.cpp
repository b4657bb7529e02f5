/*
 * Shows the configuration file chooser as a modal dialog and leaves every decision to a
 * FileChooserFlow. The dialog is the flow's view: it gives it a wait window with a busy cursor,
 * and a save request that the owner handles synchronously. The constructor builds and labels the
 * widgets and fills the model list with signals blocked; the file list is filled on the first show
 * and again after each model change. OK, double click, Send and Compare hand the name field to the
 * flow and show the form the flow leaves in it. Both done() and the destructor lead to CloseOnce,
 * so the flow's Close runs once however the window goes.
 */
#include "persistence/FormFile.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "platform/WindowMessages.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/Messaggio.h"
#include "windowkit/WindowPlacement.h"

namespace {

// Save mode replaces this text with the offered name; open mode disables the field and fills it
// from the selected row.
constexpr const char* kDefaultName = "ZOR20050101#";
constexpr int kMarginPercent = 2;       // each side: the list takes 96 % of the width
constexpr int kFileColumnPercent = 70;  // the date column takes the rest
constexpr int kFileColumn = 0;
constexpr int kDateColumn = 1;

// Any mode other than kModeOpen, including unknown values, opens the chooser in save mode.
FileChooserMode ModeOf(int mode) {
  return mode == TFormFile::kModeOpen ? FileChooserMode::Open : FileChooserMode::Save;
}

}  // namespace

TFormFile::TFormFile(QWidget* owner, bool* filesExist, int mode, const QString& baseFolder,
                     const WindowServices& services)
    : QDialog(owner),
      ListFile(new QTreeWidget(this)),
      EditName(new QLineEdit(QString::fromLatin1(kDefaultName), this)),
      LabelFile(new QLabel(this)),
      LabelEcuType(new QLabel(this)),
      ComboEcuType(new QComboBox(this)),
      ButtonSend(new CommandButton(this)),
      ButtonCompare(new CommandButton(this)),
      ButtonOk(new CommandButton(this)),
      ButtonAnnulla(new CommandButton(this)),
      services_(services),
      flow_(services, *this, ModeOf(mode), baseFolder),
      wait_(this) {
  // The busy cursor lasts for the whole constructor, which includes listing the files in open
  // mode.
  const BusyCursorGuard busy;
  BuildControls();
  // With a unit connected, the model comes from the unit and cannot be changed.
  ComboEcuType->setEnabled(!flow_.UnitConnected());

  TTranslator& texts = services_.Translator();
  setWindowTitle(flow_.Caption());
  const bool open = flow_.Mode() == FileChooserMode::Open;
  ControlTexts captions;
  for (const auto& [column, textId] :
       {std::pair{kFileColumn, kTextColumnFiles}, {kDateColumn, kTextColumnDate}}) {
    // The header item is not a widget, so its captions are set through a callback; the structured
    // binding is copied into the capture by name.
    captions.Add(ListFile, textId, [this, column = column](const QString& text) {
      ListFile->headerItem()->setText(column, text);
    });
  }
  captions.Add(ButtonOk, kTextButtonOk);
  captions.Add(ButtonAnnulla, kTextButtonCancel);
  captions.Add(ButtonSend, kTextButtonSend);
  captions.Add(ButtonCompare, kTextCompareButton);
  captions.Add(LabelEcuType, kTextLabelEcuType);
  captions.Add(LabelFile, open ? kTextLabelFileToLoad : kTextLabelFileToSave);
  captions.Relabel(texts);
  {
    // Blocking signals keeps ComboEcuTypeChange, and with it FillList, from running while items
    // are added and the index is set before the window is shown.
    const QSignalBlocker quiet(ComboEcuType);
    for (int entry = 0; entry < flow_.ListedEntryCount(); ++entry)
      ComboEcuType->addItem(texts.GetStringCP(kEcuTypeEntries[entry].textId));
    // An entry that is not offered leaves the list without a selection.
    ComboEcuType->setCurrentIndex(
        flow_.SelectedEntry() < ComboEcuType->count() ? flow_.SelectedEntry() : -1);
  }

  if (open) {
    EditName->setEnabled(false);
    // Listed with the extension of the unit's model, so the caller learns before exec() whether
    // there is anything to load.
    if (filesExist != nullptr) *filesExist = !flow_.Files().empty();
  } else {
    LabelFile->show();
    EditName->show();
    EditName->setText(flow_.OfferedName());
    // In save mode the name field comes first in the tab order and gets the focus, ready for
    // typing.
    setTabOrder(EditName, ListFile);
    EditName->setFocus();
  }
}

TFormFile::~TFormFile() {
  CloseOnce();
}

void TFormFile::BuildControls() {
  setObjectName(QStringLiteral("FormFile"));
  ListFile->setObjectName(QStringLiteral("ListFile"));
  EditName->setObjectName(QStringLiteral("EditName"));
  LabelFile->setObjectName(QStringLiteral("LabelFile"));
  LabelEcuType->setObjectName(QStringLiteral("LabelEcuType"));
  ComboEcuType->setObjectName(QStringLiteral("ComboEcuType"));
  ButtonSend->setObjectName(QStringLiteral("ButtonSend"));
  ButtonCompare->setObjectName(QStringLiteral("ButtonCompare"));
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));

  ListFile->setColumnCount(2);
  ListFile->setRootIsDecorated(false);
  ListFile->setItemsExpandable(false);
  ListFile->setUniformRowHeights(true);
  ListFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListFile->setSelectionMode(QAbstractItemView::SingleSelection);
  ListFile->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListFile->setSortingEnabled(false);  // the rows come sorted
  // Mouse events reach the tree's viewport, not the tree itself, so the filter is installed there.
  ListFile->viewport()->installEventFilter(this);
  EditName->setMaxLength(kNameMaxLength);
  LabelFile->hide();
  EditName->hide();

  ButtonOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  ButtonAnnulla->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  ButtonSend->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  // Enter in the name field triggers OK.
  ButtonOk->setDefault(true);
  ButtonCompare->hide();

  auto* modelRow = new QHBoxLayout;
  modelRow->addWidget(LabelEcuType);
  modelRow->addWidget(ComboEcuType);
  modelRow->addStretch(1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(ButtonSend);
  buttonRow->addWidget(ButtonCompare);
  buttonRow->addStretch(1);
  buttonRow->addWidget(ButtonOk);
  buttonRow->addWidget(ButtonAnnulla);
  auto* column = new QVBoxLayout(this);
  // With the design width of 808: 808 * 2 / 100 = 16 pixels on each side.
  const int margin = kDesignSize.width() * kMarginPercent / 100;
  column->setContentsMargins(margin, margin, margin, margin);
  column->addLayout(modelRow);
  column->addWidget(LabelFile);
  column->addWidget(EditName);
  // A stretch factor of 1 gives the list all the extra height.
  column->addWidget(ListFile, 1);
  column->addLayout(buttonRow);

  connect(ComboEcuType, &QComboBox::currentIndexChanged, this, &TFormFile::ComboEcuTypeChange);
  connect(ListFile, &QTreeWidget::itemSelectionChanged, this, &TFormFile::ListFileSelectItem);
  connect(ButtonOk, &QPushButton::clicked, this, &TFormFile::ButtonOkClick);
  connect(ButtonSend, &QPushButton::clicked, this, &TFormFile::ButtonSendClick);
  connect(ButtonCompare, &QPushButton::clicked, this, &TFormFile::ButtonCompareClick);
  // Cancel goes through reject() to done(), so it also reaches CloseOnce.
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);

  PlaceFullScreen(this, kDesignSize);
}

void TFormFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The list is filled only on the first show; FillList sizes the columns from the viewport's
  // width, read here instead of at construction.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TFormFile::FormActivate() {
  FillList();
  // In open mode the first file is preselected, so OK loads it at once.
  if (flow_.Mode() == FileChooserMode::Open) SelectFirstItem();
}

void TFormFile::FillList() {
  const BusyCursorGuard busy;
  ListFile->clear();
  TFormMessaggio notice(this);
  TTranslator& texts = services_.Translator();
  notice.setWindowTitle(texts.GetStringCP(kTextScanCaption, nullptr));
  notice.Messaggio->setText(texts.GetStringCP(kTextScanMessage, nullptr));
  // Listing runs without returning to the event loop, so repaint() draws the notice at once
  // instead of waiting for the loop.
  notice.show();
  notice.repaint();
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const ConfigFileItem& file : flow_.Files()) {
    auto* item = new QTreeWidgetItem({file.caption, FileDateText(file.modified)});
    item->setIcon(kFileColumn, icon);
    ListFile->addTopLevelItem(item);
  }
  const int width = ListFile->viewport()->width();
  // For example, a viewport 776 pixels wide gives 776 * 70 / 100 = 543 for the file column and 233
  // for the date column.
  ListFile->setColumnWidth(kFileColumn, width * kFileColumnPercent / 100);
  ListFile->setColumnWidth(kDateColumn, width - ListFile->columnWidth(kFileColumn));
  notice.close();
}

void TFormFile::SelectFirstItem() {
  if (ListFile->topLevelItemCount() == 0) return;
  // In single-selection mode setCurrentItem also selects the row, so ListFileSelectItem copies its
  // caption into the name field.
  ListFile->setCurrentItem(ListFile->topLevelItem(0));
  ListFile->setFocus();
}

void TFormFile::ComboEcuTypeChange(int index) {
  // An index of -1 is ignored by the flow, but the list is still refilled with the current
  // extension.
  flow_.SelectEntry(index);
  FillList();
  if (flow_.Mode() != FileChooserMode::Open) return;
  if (ListFile->topLevelItemCount() == 0) {
    // An emptied name makes a following OK stay without doing anything, instead of loading a name
    // left over from another model.
    EditName->clear();
  } else {
    SelectFirstItem();
  }
}

void TFormFile::ListFileSelectItem() {
  const QList<QTreeWidgetItem*> selected = ListFile->selectedItems();
  // The caption goes into the field as listed; Ok or Send cleans it and adds the extension.
  if (!selected.isEmpty()) EditName->setText(selected.first()->text(kFileColumn));
}

// A double click counts only when the button went up over an item: not on the empty space
// below the last one.
bool TFormFile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListFile->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Mouse events arrive in the order press, release, double click, release, so at the double
      // click the flag holds the result of the first release.
      itemUnderMouse_ = ListFile->itemAt(mouse->position().toPoint()) != nullptr;
    } else if (event->type() == QEvent::MouseButtonDblClick && itemUnderMouse_) {
      ButtonOkClick();
      // The event is consumed so that the tree does not also handle the double click.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormFile::ButtonOkClick() {
  QString name = EditName->text();
  const FileChooserFlow::Outcome outcome = flow_.Ok(name);
  // The field shows the cleaned name even when the chooser stays open.
  EditName->setText(name);
  if (outcome == FileChooserFlow::Outcome::Done) accept();
}

void TFormFile::ButtonSendClick() {
  QString name = EditName->text();
  flow_.Send(name);
  EditName->setText(name);
}

void TFormFile::SetCompareHook(std::function<void(const QString& path)> compare) {
  compare_ = std::move(compare);
  // An empty function hides the button again.
  ButtonCompare->setVisible(static_cast<bool>(compare_));
}

void TFormFile::ButtonCompareClick() {
  QString name = EditName->text();
  const QString path = flow_.ExistingFile(name);
  EditName->setText(name);
  // For a missing file the flow has already shown its box; the hook runs only with a path that
  // exists.
  if (!path.isEmpty() && compare_) compare_(path);
}

void TFormFile::done(int result) {
  // CloseOnce runs before the base done(), so the folder is restored before exec() returns.
  CloseOnce();
  QDialog::done(result);
}

void TFormFile::CloseOnce() {
  // The wait window is closed on every call; only the flow's Close is guarded, so the destructor
  // after done() does nothing more.
  CloseWait();
  if (closed_) return;
  closed_ = true;
  flow_.Close();
}

void TFormFile::ShowWait(const WaitWindowText& text) {
  // The busy cursor is taken only for the first wait window; a replacing window keeps the same
  // guard.
  if (wait_.Window() == nullptr) waitCursor_.emplace();
  wait_.ShowWait(text.animation, text.caption, text.message, text.completion);
  // Leaving out user input lets the window paint before returning, as the view requires, without
  // letting clicks reach the dialog mid-transfer.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormFile::CloseWait() {
  if (wait_.Window() == nullptr) return;
  wait_.CloseWait();
  waitCursor_.reset();
}

void TFormFile::RequestSave() {
  QWidget* owner = parentWidget();
  // Without an owner the save request is dropped, and Open goes on loading without saving.
  if (owner == nullptr) return;
  WindowMessageEvent request(kMsgNotify, 0, kNotifySaveRequest);
  // sendEvent delivers the event synchronously, so this returns only after the owner has handled
  // the request.
  QCoreApplication::sendEvent(owner, &request);
}
