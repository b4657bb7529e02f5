// File > Restore points: the restore points window over the main window.

#include "app/Main.h"
#include "records/RestorePointsWindow.h"

void TFormMain::ActionPuntiRipristinoExecute() {
  records::TFormRestorePoints form(this, services_, *records_, startFolder_);
  form.exec();
  // A point written back changed the configuration in memory.
  RefreshInformation();
  RepaintStatusBar();
}
