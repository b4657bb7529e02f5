#include "support/RecordingMessenger.h"
