#pragma once

#include <QLoggingCategory>

// Start-up milestones, off unless asked for with QT_LOGGING_RULES="ecu.startup.info=true"
// (the start-up benchmark and the hand-over test read them). Never carries a secret.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
