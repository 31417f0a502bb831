#!/bin/sh
# Installs the build into a temporary prefix, checks that every part lands in
# its place, then starts the installed program with a fresh home folder and
# waits until it has copied the files that come with it (found in
# <prefix>/share/gridwright) into the user's data folder.
#   install_tree_check.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

missing=0
for f in bin/gridwright bin/gridwright-cli bin/gridwright-player bin/gridwright-defaults bin/gridwright-bugreport \
    share/gridwright/Puzzles.gw3 share/gridwright/GWFLAY.DAT share/gridwright/GWFPAGE.DAT \
    share/gridwright/gwkQuickStart.html share/gridwright/help/Contents.htm \
    share/gridwright/Multimedia/Winner/Congrats.wav \
    share/gridwright/crossword-player.js share/gridwright/crossword-player.css share/gridwright/win.png \
    share/gridwright/PlayableHTML_Template.htm share/gridwright/PrintableHTML_Template.htm \
    share/gridwright/PlayableHTML_GWK_Template.htm \
    share/applications/gridwright.desktop share/metainfo/org.gridwright.Gridwright.metainfo.xml \
    share/mime/packages/gridwright.xml share/bash-completion/completions/gridwright-cli \
    share/icons/hicolor/scalable/apps/gridwright.svg \
    share/icons/hicolor/scalable/mimetypes/application-x-gridwright-collection.svg; do
  if [ ! -e "$prefix/$f" ]; then
    echo "not installed: $f"
    missing=1
  fi
done
for size in 16 22 24 32 48 64 128 256; do
  for f in apps/gridwright mimetypes/application-x-gridwright-collection; do
    if [ ! -s "$prefix/share/icons/hicolor/${size}x${size}/$f.png" ]; then
      echo "not installed: icon $f at $size pixels"
      missing=1
    fi
  done
done
# Nothing of the build tree's own (tests, benchmarks, build tools) goes along.
if find "$prefix/bin" -type f | grep -v -E '/gridwright(-cli|-player|-defaults|-bugreport)?$'; then
  echo "unexpected files in bin/"
  missing=1
fi
[ "$missing" -eq 0 ] || exit 1

# The installed command-line tool reads the installed samples.
"$prefix/bin/gridwright-cli" list "$prefix/share/gridwright/Puzzles.gw3" >"$work/list.txt"
[ -s "$work/list.txt" ] || { echo "gridwright-cli listed nothing"; exit 1; }

# The installed program at its first start: a fresh home, no browser.
home="$work/home"
mkdir -p "$home" "$work/fakebin" "$work/runtime"
chmod 700 "$work/runtime"
printf '#!/bin/sh\nexit 0\n' >"$work/fakebin/xdg-open"
chmod +x "$work/fakebin/xdg-open"
run() {
  env -i PATH="$work/fakebin:/usr/bin:/bin" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_DIRS="$work/etc-xdg" "$@"
}
if command -v xvfb-run >/dev/null 2>&1; then
  run xvfb-run -a "$prefix/bin/gridwright" >"$work/program.log" 2>&1 &
else
  run env QT_QPA_PLATFORM=offscreen "$prefix/bin/gridwright" >"$work/program.log" 2>&1 &
fi
program=$!
found=""
for _ in $(seq 1 60); do
  found=$(find "$home" -name GWFLAY.DAT 2>/dev/null | head -n 1)
  [ -n "$found" ] && [ -n "$(find "$home" -name Puzzles.gw3 2>/dev/null | head -n 1)" ] && break
  found=""
  sleep 0.5
done
kill "$program" 2>/dev/null || true
pkill -f "$prefix/bin/gridwright" 2>/dev/null || true
wait "$program" 2>/dev/null || true
if [ -z "$found" ]; then
  echo "the installed program did not copy its sample files into the data folder"
  cat "$work/program.log"
  exit 1
fi
cmp -s "$found" "$prefix/share/gridwright/GWFLAY.DAT" || { echo "the copied shape library differs"; exit 1; }
echo "installed into $prefix; the program found its files"
