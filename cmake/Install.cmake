# Installation and the Debian package.
#
# `cmake --install` lays the program out as a Linux desktop program expects:
# the executables in bin/, the files that come with the program in
# share/gridwright/ (which the program finds from its executable's place,
# see core/program/InstallLayout), and the desktop entry, AppStream metainfo,
# file type and icons where desktops look for them, the command-line tool's
# bash completion where bash-completion looks for it. `cpack -G DEB` (run by
# scripts/package) makes the Debian package of the same layout.

install(TARGETS gridwright gridwright-player gridwright-cli gridwright-defaults gridwright-bugreport
  RUNTIME DESTINATION ${GW_INSTALL_BIN})
# The bash completion of gridwright-cli, which the build makes by running the
# tool (src/tools/cli), where bash-completion looks for it by the command's name.
install(FILES ${CMAKE_BINARY_DIR}/src/tools/cli/completion/gridwright-cli
  DESTINATION share/bash-completion/completions)

set(CPACK_PACKAGE_NAME gridwright)
set(CPACK_PACKAGE_VENDOR "Gridwright")
set(CPACK_PACKAGE_CONTACT "Gridwright developers <developers@gridwright.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crossword puzzles in shapes, for paper and the web")
set(CPACK_PACKAGE_DESCRIPTION
  "Gridwright fits up to 200 words with their clues into a grid drawn in any shape,
offers the four best fits and keeps puzzles in collection files. Puzzles are
printed (puzzle, answer key, partial answers), saved as pictures, SVG or PDF,
published as web pages (one of them playable in the browser) and solved in the
desktop player.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://gridwright.org/")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; what the program loads at
# run time or only reads is named here: the window system and picture
# plugins, the fonts the layouts name, and the dictionaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, fonts-liberation, fonts-crosextra-carlito, xdg-utils, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us, mythes-en-us")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "hunspell-en-gb, hunspell-es, hunspell-it, hunspell-fr, hunspell-de-de, hunspell-nl, hunspell-sv, chromium | www-browser")
set(CPACK_STRIP_FILES ON)
include(CPack)
