// File > Restore points: the restore points window over the main window.

#include "app/Main.h"

void TFormMain::ActionPuntiRipristinoExecute() {}
