#!/bin/sh
# Validates the desktop entry, the AppStream metainfo and the file type with
# the desktop's own tools; skipped (77) when they are not installed.
#   desktop_files_check.sh DESKTOP_FILE METAINFO MIME_XML WORK_DIR
set -eu
for tool in desktop-file-validate appstreamcli update-mime-database; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
rm -rf "$4"
mkdir -p "$4/mime/packages"
cp "$3" "$4/mime/packages/gridwright.xml"
XDG_DATA_HOME="$4" update-mime-database "$4/mime" 2>"$4/mime.log"
if [ -s "$4/mime.log" ]; then
  cat "$4/mime.log"
  exit 1
fi
grep -q '^application/x-gridwright-collection:\*\.gw3$' "$4/mime/globs"
grep -q 'application/x-gridwright-collection:\*\.GW3:cs' "$4/mime/globs2"
echo "desktop entry, metainfo and file type are valid"
