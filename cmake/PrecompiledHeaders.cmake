# Precompiled headers: Qt's headers take most of the compile of each of our files, so the two
# big libraries read them once, precompiled. The core's list has no widget, so a widget call in
# the core still fails its build. (The test programs compile a few files at a time in one unit
# instead: Qt Test defines its folders per program, so one precompiled header cannot serve them
# all, and one each would cost more than it saves.)
set(ECU_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QLocale> <QObject> <QString>
  <QStringList> <QTimer>
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <span> <string>
  <vector>)
set(ECU_PCH_WIDGETS
  <QApplication> <QCheckBox> <QColor> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMenuBar>
  <QMouseEvent> <QPainter> <QPixmap> <QPushButton> <QVBoxLayout> <QWidget>)

# ecu_precompile_core(<target>) / ecu_precompile_widgets(<target>): a target's own precompiled
# header of the core's or the windows' list.
function(ecu_precompile_core target)
  target_precompile_headers(${target} PRIVATE ${ECU_PCH_CORE})
endfunction()
function(ecu_precompile_widgets target)
  target_precompile_headers(${target} PRIVATE ${ECU_PCH_CORE} ${ECU_PCH_WIDGETS})
endfunction()
