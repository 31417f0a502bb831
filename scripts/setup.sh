# Shared set-up of scripts/run, scripts/test and scripts/fuzz: installs the Debian packages
# the build needs (only those missing), then configures and builds.
# Sourced, not run.

GW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GW_BUILD="${GW_BUILD_DIR:-$GW_ROOT/build}"

GW_PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config
  # Qt 6
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev
  # the player's sounds (QSoundEffect; brings libqt6multimedia6 and its plugins)
  qt6-multimedia-dev
  # the template editor's text component
  libqscintilla2-qt6-dev
  # libraries
  libexpected-dev libsimpleini-dev
  # spelling (Hunspell) and the thesaurus (MyThes) with their word lists and thesauri
  libhunspell-dev libmythes-dev
  hunspell-en-us hunspell-en-gb hunspell-es hunspell-it hunspell-fr hunspell-de-de hunspell-nl hunspell-sv
  mythes-en-us mythes-es mythes-it mythes-fr mythes-de mythes-sv
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # lint
  clang-format clang-tidy
  # fonts with real metrics for "Arial" and "Calibri"
  fonts-liberation fonts-crosextra-carlito
  # a display for machines without one, and screenshots
  xvfb xauth imagemagick poppler-utils
  # the desktop entry, metainfo and file type validators; the Debian package
  desktop-file-utils appstream shared-mime-info dpkg-dev
)

gw_install_packages() {
  local missing=()
  local pkg
  for pkg in "${GW_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# node and npm run the check of exported crosswords with a parser written
# elsewhere. A node that did not come from Debian's packages (which bring
# npm along) is used as it is.
gw_install_node() {
  if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends nodejs npm
}

# The crossword readers the tools.xword_parser test reads exported files
# with, at fixed versions, in the build folder: @xwordly/xword-parser (ipuz
# and .puz) and xd-crossword-tools (whose .puz decoder numbers the clues
# itself).
GW_XWORD_PARSER_VERSION=1.0.5
GW_XD_CROSSWORD_TOOLS_VERSION=12.1.2
gw_install_xword_parser() {
  local prefix="$GW_BUILD/npm"
  local name version installed
  for entry in "@xwordly/xword-parser@$GW_XWORD_PARSER_VERSION" \
      "xd-crossword-tools@$GW_XD_CROSSWORD_TOOLS_VERSION"; do
    name="${entry%@*}"
    version="${entry##*@}"
    installed="$prefix/node_modules/$name/package.json"
    if [ -f "$installed" ] && grep -q "\"version\": \"$version\"" "$installed"; then
      continue
    fi
    mkdir -p "$prefix"
    if ! npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error "$entry"; then
      echo "warning: could not install $name; tools.xword_parser will be skipped" >&2
    fi
  done
}

# The browser tests of the web player drive Debian's chromium through
# playwright-core (no browser download) and check the shipped templates with
# html-validate, check the player's pages for accessibility faults with
# axe-core and lint the player's script with eslint and TypeScript's checker
# (the script is plain JavaScript with JSDoc types); all npm packages at
# fixed versions, in the build folder.
GW_PLAYWRIGHT_VERSION=1.66.0
GW_HTML_VALIDATE_VERSION=10.9.0
GW_AXE_CORE_VERSION=4.14.1
GW_ESLINT_VERSION=10.15.0
GW_TYPESCRIPT_VERSION=5.9.3
gw_install_web_test_tools() {
  if ! command -v chromium >/dev/null 2>&1; then
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
      sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends chromium \
      || echo "warning: could not install chromium; the tools.web_player tests will be skipped" >&2
  fi
  local prefix="$GW_BUILD/npm"
  local modules="$prefix/node_modules"
  if [ -f "$modules/playwright-core/package.json" ] \
      && grep -q "\"version\": \"$GW_PLAYWRIGHT_VERSION\"" "$modules/playwright-core/package.json" \
      && [ -f "$modules/html-validate/package.json" ] \
      && grep -q "\"version\": \"$GW_HTML_VALIDATE_VERSION\"" "$modules/html-validate/package.json" \
      && [ -f "$modules/axe-core/package.json" ] \
      && grep -q "\"version\": \"$GW_AXE_CORE_VERSION\"" "$modules/axe-core/package.json" \
      && [ -f "$modules/eslint/package.json" ] \
      && grep -q "\"version\": \"$GW_ESLINT_VERSION\"" "$modules/eslint/package.json" \
      && [ -f "$modules/typescript/package.json" ] \
      && grep -q "\"version\": \"$GW_TYPESCRIPT_VERSION\"" "$modules/typescript/package.json"; then
    return 0
  fi
  mkdir -p "$prefix"
  if ! npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error \
      "playwright-core@$GW_PLAYWRIGHT_VERSION" "html-validate@$GW_HTML_VALIDATE_VERSION" \
      "axe-core@$GW_AXE_CORE_VERSION" "eslint@$GW_ESLINT_VERSION" "typescript@$GW_TYPESCRIPT_VERSION"; then
    echo "warning: could not install the web test tools; the tools.web_player tests will be skipped" >&2
  fi
}

gw_configure() {
  cmake -S "$GW_ROOT" -B "$GW_BUILD" -G Ninja "$@"
}

gw_build() {
  cmake --build "$GW_BUILD" --parallel "$(nproc)" "$@"
}

# The sanitizer build: the core, the fuzz targets and the sanitizer tests,
# built by clang with AddressSanitizer, UBSan and libFuzzer's coverage, in a
# folder of its own.
GW_FUZZ_BUILD="${GW_FUZZ_BUILD_DIR:-$GW_ROOT/build-fuzz}"

# The fuzz targets need clang with libFuzzer and the sanitizers' runtimes.
GW_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

gw_build_fuzz() {
  local missing=()
  local p
  for p in "${GW_FUZZ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ "${#missing[@]}" -ne 0 ]; then
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
      sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  CC=clang CXX=clang++ cmake -S "$GW_ROOT" -B "$GW_FUZZ_BUILD" -G Ninja -DGW_FUZZ=ON \
    -DGW_BUILD_TESTS=ON -DGW_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
  cmake --build "$GW_FUZZ_BUILD" --parallel "$(nproc)"
}

# Runs every fuzz target for the given seconds over its seed corpus (the
# seeds in tests/fuzz/corpus stay as they are; what a run adds goes to
# $GW_FUZZ_BUILD/corpus/<target>, emptied first when GW_FUZZ_FRESH is set),
# with a fixed seed when GW_FUZZ_SEED is set, as many at once as there are
# cores (each target is one process on one core). A crash leaves its input in
# $GW_FUZZ_BUILD/findings/<target> and fails.
gw_fuzz_one() {
  local target="$1" seconds="$2"
  local name="${target##*/fuzz_}"
  local corpus="$GW_ROOT/tests/fuzz/corpus/$name"
  local work="$GW_FUZZ_BUILD/corpus/$name"
  if [ -n "${GW_FUZZ_FRESH:-}" ]; then
    rm -rf "$work"
  fi
  mkdir -p "$work" "$GW_FUZZ_BUILD/findings/$name"
  local args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=140000
    -artifact_prefix="$GW_FUZZ_BUILD/findings/$name/" -print_final_stats=1)
  if [ -n "${GW_FUZZ_SEED:-}" ]; then
    args+=(-seed="$GW_FUZZ_SEED")
  fi
  ASAN_OPTIONS=detect_leaks=0 "$target" "${args[@]}" "$work" "$corpus" >"$GW_FUZZ_BUILD/fuzz_$name.log" 2>&1
}

gw_run_fuzzers() {
  local seconds="$1"
  local targets=("$GW_FUZZ_BUILD"/bin/fuzz_*)
  local failed=()
  local k running
  for k in "${!targets[@]}"; do
    while running=$(jobs -rp | wc -l) && [ "$running" -ge "$(nproc)" ]; do
      wait -n || true
    done
    local status_file="$GW_FUZZ_BUILD/fuzz_${targets[$k]##*/fuzz_}.status"
    rm -f "$status_file"
    (
      status=0
      gw_fuzz_one "${targets[$k]}" "$seconds" || status=$?
      echo "$status" >"$status_file"
    ) &
  done
  wait
  for k in "${!targets[@]}"; do
    local name="${targets[$k]##*/fuzz_}"
    echo "== fuzz_$name (${seconds}s)"
    if [ "$(cat "$GW_FUZZ_BUILD/fuzz_$name.status" 2>/dev/null)" != 0 ]; then
      failed+=("$name")
      tail -n 40 "$GW_FUZZ_BUILD/fuzz_$name.log"
    fi
    grep -E '^stat::number_of_executed_units' "$GW_FUZZ_BUILD/fuzz_$name.log" || true
  done
  if [ "${#failed[@]}" -ne 0 ]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    return 1
  fi
}
