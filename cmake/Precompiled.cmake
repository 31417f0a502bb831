# Precompiled headers: the Qt and standard headers that most files of a
# library include, parsed once per target instead of once per file (parsing
# them was about half of compiling a typical file). Each list builds on the
# layer below, as the libraries do; a file keeps its own includes, so it
# builds the same without them.
set(GW_PCH_CORE
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString> <QStringList>
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <memory> <optional> <span> <vector>
  <tl/expected.hpp>)
set(GW_PCH_RENDER ${GW_PCH_CORE} <QColor> <QFont> <QImage> <QPainter>)
set(GW_PCH_UI ${GW_PCH_RENDER}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QKeyEvent> <QLabel>
  <QLineEdit> <QListWidget> <QMenu> <QPushButton> <QToolBar> <QVBoxLayout> <QWidget>)
set(GW_PCH_TESTS "${PROJECT_SOURCE_DIR}/tests/support/GTestQtPrinters.h" <gtest/gtest.h> <QTemporaryDir>)

# gw_precompile(<target> <list>): the target parses the list once.
function(gw_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()
