#pragma once

#include <QString>

class QWidget;
struct WindowServices;

// Shows the chart of the acquisition file at `path` modally over `owner` and returns when the user
// closes it. A missing file shows nothing; a file that is not an acquisition file shows one error
// box (text 300, the chart's caption as title) and no chart.
void ShowAcquisitionChart(const WindowServices& services, QWidget* owner, const QString& path);
