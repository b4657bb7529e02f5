#include "link/Iodata.h"

#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/StartupTexts.h"
#include "link/ValueConversion.h"
#include "platform/Dialogs.h"
#include "settings/InstallationFolder.h"

using namespace datastore;

namespace {

// Ids of the ten standard texts, in the order the data module keeps them.
constexpr int kStdTextIds[TStreamDati::kStdTextCount] = {
    kTextFileUnreadable,     kTextResourceUnreadable, kTextTransferFailed,
    kTextTransferIncomplete, kTextConfigurationFor,   kTextNotUsableWith,
    kTextCannotConnect,      kTextNotResponding,      kTextRetry,
    kTextInjectorMismatch};

constexpr const char* kRegistryRoot = "\\Software\\";
constexpr const char* kDefaultConfigPath = "default";
constexpr const char* kParam53DefaultText = "DIZE4RUZ_0";
constexpr int kDefaultKMapRows = 12;  // last row index
constexpr int kDefaultKMapColumns = 12;
constexpr std::uint32_t kPreviousLiveCodeNone = 0;

// Link settings handed to the communication library at start-up.
constexpr int kLinkParamA = 5;
constexpr int kLinkParamB = 1200;
constexpr int kLinkParamC1 = 30;
constexpr int kLinkParamC2 = 1200;

// Progress steps of a complete configuration read or write: a fixed part plus one block of 12
// per k-map row.
constexpr int kTransferFixedSteps = 841;
constexpr int kTransferStepsPerKMapRow = 12;

}  // namespace

TStreamDati::TStreamDati(const Personalisation& personalisation, Dialogs& dialogs, Clock& clock,
                         WindowMessenger& messenger, QObject* parent)
    : QObject(parent),
      personalisation_(personalisation),
      dialogs_(dialogs),
      clock_(clock),
      messenger_(messenger),
      linkNotifications_(dialogs, messenger) {
  Construct(true);
}

TStreamDati::TStreamDati(CopyOnly, const Personalisation& personalisation, Dialogs& dialogs,
                         Clock& clock, WindowMessenger& messenger)
    : QObject(nullptr),
      personalisation_(personalisation),
      dialogs_(dialogs),
      clock_(clock),
      messenger_(messenger),
      linkNotifications_(dialogs, messenger) {
  Construct(false);
}

void TStreamDati::Construct(bool withLink) {
  TimerIO.setInterval(kTimerIOIntervalMs);
  connect(&TimerIO, &QTimer::timeout, this, &TStreamDati::TimerIOTimer);
  VirEzivevezur.SetDllName(QStringLiteral("RAD2005.dll"));
  Translator.SetDllName(QStringLiteral("Languages.dll"));

  for (auto& text : stdTexts_) text.clear();
  ConfigureSettings();
  if (withLink) ConfigureLink();
  // A copy leaves the language library to the run's store: its texts are the built-in ones.
  if (withLink) Translator.LoadLanguageLibrary();
  configFilePath_ = QString::fromLatin1(kDefaultConfigPath);
  SetPassPhrase(personalisation_.GetPass());
  InitialiseFields();
  if (withLink) TimerIO.start();
}

TStreamDati::~TStreamDati() {
  TimerIO.stop();
  // The bridge goes before the library; the hook must not outlive it.
  VirEzivevezur.SetBeforeUnload({});
}

void TStreamDati::ConfigureSettings() {
  VevOravurudOvod.Tag = 1;
  const QString mainPath = QLatin1String(InstallationFolder::kSettingName);
  VevOravurudOvod.SetStringList(1, {mainPath + QLatin1Char('=')});
  VevOravurudOvod.SetStringList(2, {QStringLiteral("ComPort=0"), QStringLiteral("Language=1")});
  VevOravurudOvod.KeyName = QString::fromLatin1(kRegistryRoot) + personalisation_.GetRegKey();
  // Without a MainPath of its own a user works in the default installation folder; every other
  // value must come from the user's settings or the system's defaults.
  bool mainPathMissing = false;
  bool otherMissing = false;
  VevOravurudOvod.OnMissingStringValue = [&](VEdaZivevuriRava*, const QString& name, QString&) {
    (name.compare(mainPath, Qt::CaseInsensitive) == 0 ? mainPathMissing : otherMissing) = true;
  };
  VevOravurudOvod.OnMissingIntegerValue = [&](VEdaZivevuriRava*, const QString&, int&) {
    otherMissing = true;
  };
  const bool complete = VevOravurudOvod.LoadData();
  VevOravurudOvod.OnMissingStringValue = nullptr;
  VevOravurudOvod.OnMissingIntegerValue = nullptr;
  // A key that could not be read calls neither hook.
  const bool missingOnlyMainPath = !complete && mainPathMissing && !otherMissing;
  if (!complete && !missingOnlyMainPath) {
    dialogs_.ShowMessage(QString::fromLatin1(kTextSettingsMissing), personalisation_.GetAppName(),
                         MessageIcon::Error);
    VevOravurudOvod.Tag = 0;
  }
}

void TStreamDati::ConfigureLink() {
  if (!VirEzivevezur.LoadDll()) {
    dialogs_.ShowMessage(QString::fromLatin1(kTextCommunicationMissing),
                         personalisation_.GetAppName(), MessageIcon::Error);
    VevOravurudOvod.Tag = 0;
    return;
  }
  VirEzivevezur.SetBeforeUnload([this] { linkNotifications_.Unregister(); });
  linkNotifications_.Register(VirEzivevezur);
  QorEcuLink* link = VirEzivevezur.Link();
  link->SetPort(VevOravurudOvod.GetIntData(QStringLiteral("ComPort")));
  link->SetLinkParamA(kLinkParamA);
  link->SetLinkParamB(kLinkParamB);
  link->SetLinkParamC(kLinkParamC1, kLinkParamC2);
}

void TStreamDati::InitialiseFields() {
  writeThrough_ = true;
  fullTransferSteps_ =
      kTransferFixedSteps + kTransferStepsPerKMapRow * (personalisation_.GetDefRowKMap() + 1);
  image_.Clear();
  const QByteArray serial(kSerialNotInEcu);
  for (int i = 0; i < kSerialNumberLength; ++i) image_.Set(kParamSerial, i, serial.at(i));
  previousSerial_ = serial;
  image_.Set(kParamTitle, kTitleStatusElement, kCertifiedBit);
  const QByteArray title(kParam53DefaultText);
  for (int i = 0; i < title.size(); ++i)
    image_.Set(kParamTitle, kTitleFirstCharacter + i, title.at(i));
  // The time base the unit most likely has, until the transfer reads or assumes one.
  image_.Set(kParamTimeBase, 0, static_cast<std::int32_t>(kDefaultTimeBase));
  notes_.clear();
  kmapLastRow_ = kDefaultKMapRows;
  kmapColumns_ = kDefaultKMapColumns;
  liveBuffer_.fill(0);
  liveLength_ = 0;
  liveChange_ = 0;
  liveCode_ = kSerialWatchCode;
  previousLiveCode_ = kPreviousLiveCodeNone;
}

void TStreamDati::LoadStdTexts() {
  LoadStdTexts(Translator);
}

void TStreamDati::LoadStdTexts(TTranslator& translator) {
  for (int i = 0; i < kStdTextCount; ++i) {
    stdTexts_[static_cast<std::size_t>(i)] = translator.GetStringCP(kStdTextIds[i], nullptr);
  }
}

QString TStreamDati::StdTextOf(int id) const {
  for (int i = 0; i < kStdTextCount; ++i) {
    if (kStdTextIds[i] == id) return stdTexts_[static_cast<std::size_t>(i)];
  }
  return {};
}

void TStreamDati::SetPassPhrase(const QByteArray& pass) {
  if (pass.size() <= kMaxPassPhraseLength) passPhrase_ = pass;
}
