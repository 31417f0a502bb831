// ESLint's settings for the web player and its node tests (scripts/lint
// runs it when scripts/setup.sh has installed it into the build folder).
// The player is plain ES2017 for the browser; page text reaches the page
// only as text, so the properties that parse markup are refused.
'use strict';

const readonly = (names) => Object.fromEntries(names.map((n) => [n, 'readonly']));
const browser = readonly(['window', 'document', 'navigator', 'performance', 'localStorage', 'TextDecoder', 'atob',
  'fetch', 'Audio', 'Node', 'ResizeObserver', 'getComputedStyle', 'CustomEvent', 'KeyboardEvent', 'URL', 'Blob',
  'setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'console', 'globalThis', 'innerWidth',
  'innerHeight', 'HTMLElement', 'Touch', 'TouchEvent',
  // the player also exports its model to node's tests
  'module']);
const node = readonly(['require', 'module', 'process', '__dirname', '__filename', 'Buffer', 'console', 'setTimeout',
  'clearTimeout', 'URL', 'globalThis']);

const rules = {
  'no-undef': 'error',
  'no-unused-vars': ['error', { args: 'none', caughtErrors: 'none' }],
  'no-redeclare': 'error',
  'no-dupe-keys': 'error',
  'no-dupe-class-members': 'error',
  'no-duplicate-case': 'error',
  'no-unreachable': 'error',
  'no-fallthrough': 'error',
  'no-self-assign': 'error',
  'no-const-assign': 'error',
  'no-var': 'error',
  'prefer-const': 'error',
  'eqeqeq': ['error', 'always'],
  'no-eval': 'error',
  'no-implied-eval': 'error',
  'no-new-func': 'error',
  'no-script-url': 'error',
  'no-restricted-properties': ['error',
    { property: 'innerHTML', message: 'Page text goes in as textContent.' },
    { property: 'outerHTML', message: 'Page text goes in as textContent.' },
    { property: 'insertAdjacentHTML', message: 'Page text goes in as textContent.' },
    { object: 'document', property: 'write', message: 'Page text goes in as textContent.' },
    { object: 'document', property: 'writeln', message: 'Page text goes in as textContent.' }],
};

module.exports = [
  {
    files: ['data/web/**/*.js'],
    languageOptions: { ecmaVersion: 2017, sourceType: 'script', globals: browser },
    rules,
  },
  {
    files: ['tests/web/**/*.js', 'bench/web/**/*.js', 'tests/tools/**/*.js', 'scripts/*.cjs'],
    // The tests' page functions run in the browser.
    languageOptions: { ecmaVersion: 2022, sourceType: 'commonjs', globals: Object.assign({}, browser, node) },
    rules,
  },
];
