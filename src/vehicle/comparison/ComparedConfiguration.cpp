#include "vehicle/comparison/ComparedConfiguration.h"

#include <cstdint>

#include "contracts/ParameterNumbers.h"
#include "link/Iodata.h"
#include "link/ReadOnlyLink.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"

ComparedConfiguration::ComparedConfiguration(const Personalisation& personalisation,
                                             Dialogs& dialogs, Clock& clock,
                                             WindowMessenger& messenger, TStreamDati& tool)
    : data_(std::make_unique<TStreamDati>(TStreamDati::CopyOnly{}, personalisation, dialogs, clock,
                                          messenger)) {
  data_->Translator.SetLinguaCorrente(tool.Translator.LinguaCorrente());
  data_->LoadStdTexts(tool.Translator);
}

ComparedConfiguration::~ComparedConfiguration() = default;

bool ComparedConfiguration::LoadFile(const QString& path) {
  return TransferConfiguration(*data_, transfer::TxReadFile, path, 0, transfer::GroupAll, false);
}

bool ComparedConfiguration::LoadUnit(QorEcuLink& unit, bool notify) {
  ReadOnlyLink readOnly(unit);
  // The vehicle record describes the unit with the displacement its store already holds, which
  // the tool's store read from the unit before; a fresh store would give 0 for every unit. A
  // refusal here is met again, and reported, by the transfer.
  std::int32_t displacement = 0;
  if (readOnly.Read(datastore::kParamDisplacement, &displacement, sizeof displacement))
    data_->Image().Set(datastore::kParamDisplacement, 0, displacement);
  data_->VirEzivevezur.AttachLinkObject(&readOnly);
  const bool read =
      TransferConfiguration(*data_, transfer::TxReadEcu, {}, 0, transfer::GroupAll, notify);
  data_->VirEzivevezur.AttachLinkObject(nullptr);
  return read;
}
