/*
 * Builds and runs the diagnosis dialog. The constructor lays out the controls and builds a
 * FaultList whose injector detail comes from the data store. It fills the list with a forced
 * refresh, then starts the window refresh, which calls TimerTimer every 4 s. Each tick reads the
 * fault words and operating minutes and redraws the list from scratch. Clearing faults and
 * switching self-diagnosis pause the refresh around their data-store writes.
 */
#include "service/Diagnosi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "platform/WindowMessages.h"
#include "windowkit/CommandButton.h"
#include "windowkit/WindowPlacement.h"

namespace {

constexpr int kListPixelSize = 20;
constexpr double kNameColumnShare = 0.6;
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kReadingRed(0xFF, 0x00, 0x00);

}  // namespace

TFormDiagnosi::TFormDiagnosi(QWidget* owner, const QString& caption, const WindowServices& services)
    : QDialog(owner),
      services_(services),
      refresh_(services.data, kRefreshMs, TStreamDati::kSerialWatchCode, [this] { TimerTimer(); }) {
  setObjectName(QStringLiteral("FormDiagnosi"));
  setWindowTitle(caption);
  BuildControls();
  // Labels are set through the translator only after BuildControls has registered every control
  // and its setter.
  texts_.Relabel(services_.Translator());
  PlaceFullScreen(this, kDesignSize);
  // Sized after PlaceFullScreen so the columns follow the list's placed width.
  SizeColumns();

  QStringList names;
  // Fault n takes the text id kTextDiagnosisFirstFault + n. Faults beyond the named ones are
  // captioned with the column heading and their number.
  for (int n = 0; n < service::kNamedFaults; ++n) names << Text(kTextDiagnosisFirstFault + n);
  TStreamDati& data = services_.data;
  faults_ = std::make_unique<service::FaultList>(
      names, Text(kTextDiagnosisColumnFault),
      [&data](int fault) { return service::ReadInjectorDetail(data, fault); });
  CheckDiagnosi->setChecked(service::SelfDiagnosisOn(data));
  // Forced, so every word is examined on this first read whatever the list held before.
  RefreshFaults(true);
  // Selects the first row when any fault is listed.
  if (ListDiagnosi->topLevelItemCount() > 0)
    ListDiagnosi->setCurrentItem(ListDiagnosi->topLevelItem(0));
  refresh_.Start();
}

TFormDiagnosi::~TFormDiagnosi() {
  refresh_.Stop();
}

// After scaling: the list's own width, not its viewport's, which is only laid out when shown.
void TFormDiagnosi::SizeColumns() {
  const int clientWidth = ListDiagnosi->contentsRect().width();
  // For example, a 756-pixel width gives 453 to the name column and 303 to the state column.
  const int nameWidth = static_cast<int>(clientWidth * kNameColumnShare);
  ListDiagnosi->setColumnWidth(0, nameWidth);
  ListDiagnosi->setColumnWidth(1, clientWidth - nameWidth);
}

void TFormDiagnosi::BuildControls() {
  setFixedSize(kDesignSize);
  ListDiagnosi = new QTreeWidget(this);
  ListDiagnosi->setObjectName(QStringLiteral("ListDiagnosi"));
  ListDiagnosi->setGeometry(24, 16, 760, 380);
  ListDiagnosi->setColumnCount(3);
  ListDiagnosi->setRootIsDecorated(false);
  ListDiagnosi->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListDiagnosi->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QFont listFont = ListDiagnosi->font();
  listFont.setPixelSize(kListPixelSize);
  listFont.setBold(true);
  ListDiagnosi->setFont(listFont);
  QPalette listPalette = ListDiagnosi->palette();
  listPalette.setColor(QPalette::Base, kSkyBlue);
  ListDiagnosi->setPalette(listPalette);
  ListDiagnosi->setColumnHidden(2, true);  // the design's unused third column, of width 0
  QTreeWidgetItem* header = ListDiagnosi->headerItem();
  // The header texts also go through the translator, into columns 0 and 1.
  texts_.Add(ListDiagnosi, kTextDiagnosisColumnFault,
             [header](const QString& t) { header->setText(0, t); });
  texts_.Add(ListDiagnosi, kTextDiagnosisColumnState,
             [header](const QString& t) { header->setText(1, t); });

  CheckDiagnosi = new QCheckBox(this);
  CheckDiagnosi->setObjectName(QStringLiteral("CheckDiagnosi"));
  CheckDiagnosi->setGeometry(24, 410, 300, 24);
  texts_.Add(CheckDiagnosi, kTextDiagnosisEnable,
             [box = CheckDiagnosi](const QString& t) { box->setText(t); });
  // Tied to clicked rather than toggled, so the setChecked in the constructor does not write to
  // the data store.
  connect(CheckDiagnosi, &QCheckBox::clicked, this, [this] { CheckDiagnosiClick(); });
  // The filter turns Return and Enter on the checkbox into a click.
  CheckDiagnosi->installEventFilter(this);

  ButtonAzzeraErrori = new CommandButton(this);
  ButtonAzzeraErrori->setObjectName(QStringLiteral("ButtonAzzeraErrori"));
  ButtonAzzeraErrori->setGeometry(24, 450, 200, 36);
  texts_.Add(ButtonAzzeraErrori, kTextDiagnosisClearFaults);
  connect(ButtonAzzeraErrori, &QPushButton::clicked, this, [this] { ButtonAzzeraErroriClick(); });
  ButtonEsci = new CommandButton(this);
  ButtonEsci->setObjectName(QStringLiteral("ButtonEsci"));
  ButtonEsci->setGeometry(24, 500, 200, 36);
  texts_.Add(ButtonEsci, kTextLiveExit);
  connect(ButtonEsci, &QPushButton::clicked, this, &QDialog::accept);

  GroupTempi = new QGroupBox(this);
  GroupTempi->setObjectName(QStringLiteral("GroupTempi"));
  GroupTempi->setGeometry(420, 440, 364, 120);
  texts_.Add(GroupTempi, kTextDiagnosisTimes);
  struct Reading {
    const char* caption;
    int textId;
    const char* value;
    QLabel** label;
    int top;
  };
  const Reading readings[] = {
      {"LabelTempoGas", kTextDiagnosisGasTime, "LabelTGas", &LabelTGas, 24},
      {"LabelTempoBenzina", kTextDiagnosisPetrolTime, "LabelTBenz", &LabelTBenz, 60},
  };
  for (const Reading& r : readings) {
    auto* caption = new QLabel(GroupTempi);
    caption->setObjectName(QLatin1String(r.caption));
    caption->setGeometry(12, r.top, 150, 24);
    texts_.Add(caption, r.textId);
    // The initial text matches the format of OperatingTimeText.
    auto* value = new QLabel(QStringLiteral("0:00 "), GroupTempi);
    value->setObjectName(QLatin1String(r.value));
    value->setGeometry(170, r.top, 90, 24);
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette red = value->palette();
    red.setColor(QPalette::WindowText, kReadingRed);
    value->setPalette(red);
    *r.label = value;
    auto* unit = new QLabel(QStringLiteral("(h:mm)"), GroupTempi);
    unit->setGeometry(270, r.top, 80, 24);
  }
  // Shown, but the unit offers no way to reset its times.
  ButtonAzzeraTempi = new CommandButton(this);
  ButtonAzzeraTempi->setObjectName(QStringLiteral("ButtonAzzeraTempi"));
  ButtonAzzeraTempi->setGeometry(240, 450, 160, 36);
  // The unit offers no way to reset its times: shown, as the design has it, but greyed.
  ButtonAzzeraTempi->setEnabled(false);
  texts_.Add(ButtonAzzeraTempi, kTextDiagnosisClearTimes);
}

void TFormDiagnosi::TimerTimer() {
  // Without a link the tick does nothing, so the list keeps what it last showed.
  if (!services_.data.LinkUp()) return;
  RefreshFaults(false);
}

void TFormDiagnosi::RefreshFaults(bool force) {
  TStreamDati& data = services_.data;
  // Unforced on ticks: only words that changed since the last read are examined, though the whole
  // list is then redrawn.
  faults_->Update(service::ReadFaultWords(data), force);
  ShowRows();
  const std::array<int, 2> minutes = service::ReadOperatingMinutes(data);
  LabelTGas->setText(service::OperatingTimeText(minutes[0]));
  LabelTBenz->setText(service::OperatingTimeText(minutes[1]));
}

void TFormDiagnosi::ShowRows() {
  const QString state = Text(kTextDiagnosisFaultState);
  // clear deletes every item, so the current row is lost on each redraw.
  ListDiagnosi->clear();
  for (const service::FaultList::Row& row : faults_->Rows()) {
    auto* item = new QTreeWidgetItem(ListDiagnosi, {row.caption, state});
    // The fault number is stored in column 0's user role.
    item->setData(0, Qt::UserRole, row.fault);
  }
}

void TFormDiagnosi::ButtonAzzeraErroriClick() {
  // Paused so that no tick runs between the clearing writes and the rebuild of the list.
  refresh_.Pause();
  const std::array<int, service::kFaultWords> left = service::ClearFaultWords(services_.data);
  // Clear empties the rows and marks every word as changed. The forced update then lists whatever
  // faults remain after the clearing writes.
  faults_->Clear();
  faults_->Update(left, true);
  ShowRows();
  refresh_.Resume();
}

void TFormDiagnosi::CheckDiagnosiClick() {
  refresh_.Pause();
  // isChecked already reflects the click.
  service::SetSelfDiagnosis(services_.data, CheckDiagnosi->isChecked());
  refresh_.Resume();
}

bool TFormDiagnosi::eventFilter(QObject* watched, QEvent* e) {
  // Only key presses on the checkbox are handled here. Return and Enter toggle it and are
  // consumed, so the dialog does not handle them too.
  if (watched == CheckDiagnosi && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CheckDiagnosi->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

bool TFormDiagnosi::event(QEvent* e) {
  // A notify message whose parameter the refresh takes as a link notice is consumed; anything else
  // goes to QDialog.
  if (e->type() == static_cast<QEvent::Type>(kMsgNotify) &&
      refresh_.LinkNotice(static_cast<const WindowMessageEvent&>(*e).LParam()))
    return true;
  return QDialog::event(e);
}

QString TFormDiagnosi::Text(int id) const {
  return services_.data.Translator.GetStringCP(id, nullptr);
}

void TFormDiagnosi::done(int result) {
  // done can be reached more than once; closed_ lets it stop the refresh only the first time.
  if (!closed_) {
    closed_ = true;
    refresh_.Stop();
  }
  QDialog::done(result);
}
