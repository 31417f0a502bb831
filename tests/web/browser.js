// Starting Debian's chromium through playwright-core for the web tests and
// the benchmark; tells the caller to skip (exit 77) when either is missing.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const SKIP = 77;
const CHROMIUM = process.env.GW_CHROMIUM || '/usr/bin/chromium';

function loadPlaywright(npmModules) {
  if (!fs.existsSync(CHROMIUM)) {
    console.log('SKIP: ' + CHROMIUM + ' is not installed (Debian package chromium)');
    process.exit(SKIP);
  }
  try {
    return require(path.join(npmModules, 'playwright-core'));
  } catch (e) {
    console.log('SKIP: playwright-core is not installed in ' + npmModules + ' (scripts/test installs it)');
    process.exit(SKIP);
  }
}

// A headless chromium; playwright gives it a fresh profile folder.
async function launch(npmModules) {
  const { chromium } = loadPlaywright(npmModules);
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

const TYPES = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.gw3': 'application/octet-stream' };

// Serves a folder on 127.0.0.1 at a free port; resolves to { url, close }.
function serveFolder(folder) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(folder, name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: 'http://127.0.0.1:' + server.address().port + '/',
      // The browser may hold a kept-alive or preconnected socket open; close
      // them all, so that closing never waits on the browser.
      close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
    }));
  });
}

module.exports = { launch, serveFolder, SKIP };
