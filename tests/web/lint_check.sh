#!/bin/sh
# ESLint and TypeScript's checker over the web player and its node tests
# (the same checks as scripts/lint), skipped when scripts/setup.sh has not
# installed them.
# Usage: lint_check.sh SOURCE_ROOT NODE_MODULES
root="$1"
modules="$2"
if [ ! -x "$modules/.bin/eslint" ] || [ ! -x "$modules/.bin/tsc" ]; then
  echo "SKIP: eslint or typescript is not installed in $modules (scripts/setup.sh installs them)"
  exit 77
fi
cd "$root" || exit 1
"$modules/.bin/eslint" --config scripts/eslint.config.cjs data/web tests/web bench/web tests/tools \
  scripts/eslint.config.cjs || exit 1
"$modules/.bin/tsc" --noEmit --allowJs --checkJs --target es2017 --lib es2017,dom,dom.iterable \
  data/web/crossword-player.js || exit 1
echo "1 passed, 0 failed"
