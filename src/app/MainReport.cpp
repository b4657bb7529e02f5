// File > Installation report: the report of the work, printed or saved as PDF.

#include "app/Main.h"

void TFormMain::ActionRapportoExecute() {}
