# Fails when a file under CORE_DIR includes a header it must not:
#   MODE=widgets  no file of the core includes a QtWidgets or QtPrintSupport
#                 header;
#   MODE=gui      no file of the core outside render/ includes a QtGui or
#                 QtSvg header (that part is the gwcore library, QtCore only).
if(MODE STREQUAL "gui")
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](QtGui|QtSvg|QColor|QFont|QImage|QPainter|QPen|QBrush|QPixmap|QSvg|QPdfWriter|QFontMetrics|QGuiApplication|QTransform|QPolygon|QPageSize|QPageLayout|QClipboard|QIcon|QRegion|QLinearGradient|QPainterPath|QImageReader|QImageWriter|core/render/)")
  set(what "QtGui, QtSvg or render headers outside render/")
else()
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport|QWidget|QApplication|QDialog|QMainWindow|QMessageBox|QFileDialog|QPrinter|QPrintDialog|QPrinterInfo|QPageSetupDialog|QPrintPreview|ui/)")
  set(what "widget or print-support headers")
endif()
file(GLOB_RECURSE files "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  if(MODE STREQUAL "gui" AND f MATCHES "/render/")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "${pattern}")
  if(lines)
    list(APPEND bad "${f}: ${lines}")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "The core includes ${what}:\n${bad}")
endif()
message(STATUS "core: no ${what} in ${CORE_DIR}")
