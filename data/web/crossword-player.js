/* Gridwright crossword player: plays the puzzle of a Gridwright web page in
 * the browser. Plain JavaScript, no framework, nothing loaded from other
 * sites. Each element with the class "gw-crossword" (an <object> holding
 * <param> elements) gets a player built right after it. The puzzle comes
 * from the base64 text of the first <script type="application/octet-stream">
 * after the object, or, when that holds no data, from the play file named by
 * the "file" parameter, fetched relative to the page. */
(function (root) {
  'use strict';

  // Byte layout of a puzzle record; tests compare it with the C++ header
  // src/core/puzzle/PuzzleRecordFormat.h so the two never drift apart.
  const FORMAT = Object.freeze({
    MaxWords: 200,
    GridSize: 50,
    Size: 69623,
    VersionTag: 0,
    VersionTagCap: 5,
    Category: 6,
    CategoryCap: 20,
    Title: 27,
    TitleCap: 35,
    GridWidth: 63,
    GridHeight: 65,
    Grid: 67,
    GridCells: 2500,
    WordCount: 2567,
    AcrossCount: 2569,
    DownCount: 2571,
    Words: 2573,
    WordCap: 30,
    Clues: 8773,
    ClueCap: 150,
    StartCell: 38973,
    WordLength: 39373,
    ClueNumber: 39773,
    Across: 40173,
    Used: 40373,
    Generated: 40573,
    PageLayout: 40574,
    BonusQuestion: 69442,
    BonusQuestionCap: 150,
    ShowLetterCount: 69593,
    Reserved: 69594,
  });

  const CELLS = 2500;
  const ACROSS = 0;
  const DOWN = 1;

  // ---------------------------------------------------------------------
  // Windows-1252 text

  let decodeTable = null; // byte -> character
  let encodeTable = null; // character -> byte
  function cp1252() {
    if (!decodeTable) {
      const bytes = new Uint8Array(256);
      for (let b = 0; b < 256; ++b) bytes[b] = b;
      let text;
      try {
        text = new TextDecoder('windows-1252').decode(bytes);
      } catch (e) {
        text = String.fromCharCode.apply(null, bytes);
      }
      decodeTable = Array.from(text);
      encodeTable = new Map();
      decodeTable.forEach((c, b) => encodeTable.set(c, b));
    }
    return decodeTable;
  }
  function decodeByte(b) {
    return cp1252()[b];
  }
  let textDecoder; // undefined: not tried yet; null: not available
  function decodeBytes(bytes) {
    if (textDecoder === undefined) {
      try {
        textDecoder = new TextDecoder('windows-1252');
      } catch (e) {
        textDecoder = null;
      }
    }
    if (textDecoder) return textDecoder.decode(bytes);
    let s = '';
    for (let k = 0; k < bytes.length; ++k) s += decodeByte(bytes[k]);
    return s;
  }
  function encodeChar(c) {
    cp1252();
    const b = encodeTable.get(c);
    return b === undefined ? -1 : b;
  }
  // a-z to A-Z, 0xE0-0xF6 and 0xF8-0xFE 0x20 lower; other bytes unchanged.
  function upcaseLetter(b) {
    if ((b >= 0x61 && b <= 0x7a) || (b >= 0xe0 && b <= 0xf6) || (b >= 0xf8 && b <= 0xfe)) return b - 0x20;
    return b;
  }

  // ---------------------------------------------------------------------
  // Reading a record

  function clamp(v, lo, hi) {
    return v < lo ? lo : v > hi ? hi : v;
  }

  // Reads one puzzle record. Every count, length and cell index is clamped
  // to what the record can hold, so no stored value reaches outside it.
  // Throws an Error with a readable message when the bytes are no record.
  function parseRecord(bytes) {
    if (!(bytes instanceof Uint8Array)) bytes = new Uint8Array(bytes);
    if (bytes.length < FORMAT.Size) throw new Error('damaged');
    const F = FORMAT;
    const view = new DataView(bytes.buffer, bytes.byteOffset, F.Size);
    const i16 = (offset) => view.getInt16(offset, true);
    const str = (offset, cap) => decodeBytes(bytes.subarray(offset + 1, offset + 1 + Math.min(bytes[offset], cap)));
    const entry = (base, size, i) => base + size * (i - 1);
    const record = {
      title: str(F.Title, F.TitleCap),
      category: str(F.Category, F.CategoryCap),
      width: clamp(i16(F.GridWidth), 0, F.GridSize),
      height: clamp(i16(F.GridHeight), 0, F.GridSize),
      grid: bytes.subarray(F.Grid, F.Grid + F.GridCells),
      generated: bytes[F.Generated] !== 0,
      bonus: str(F.BonusQuestion, F.BonusQuestionCap),
      showLetterCount: bytes[F.ShowLetterCount] !== 0,
      entries: [],
    };
    const count = clamp(i16(F.WordCount), 0, F.MaxWords);
    for (let i = 1; i <= count; ++i) {
      record.entries.push({
        entry: i,
        word: str(entry(F.Words, F.WordCap + 1, i), F.WordCap),
        clue: str(entry(F.Clues, F.ClueCap + 1, i), F.ClueCap),
        start: i16(entry(F.StartCell, 2, i)),
        length: clamp(i16(entry(F.WordLength, 2, i)), 0, F.GridSize),
        number: i16(entry(F.ClueNumber, 2, i)),
        across: bytes[entry(F.Across, 1, i)] !== 0,
        used: bytes[entry(F.Used, 1, i)] !== 0,
      });
    }
    return record;
  }

  // ---------------------------------------------------------------------
  // The solving state, cells numbered (row - 1) * 50 + column

  const rowOf = (cell) => Math.floor((cell - 1) / 50) + 1;
  const colOf = (cell) => ((cell - 1) % 50) + 1;
  const cellAt = (row, col) => (row - 1) * 50 + col;

  class Board {
    constructor(record, separators) {
      this.rows = record.height;
      this.cols = record.width;
      this.words = [];
      this.answer = new Uint8Array(CELLS + 1);
      this.square = new Uint8Array(CELLS + 1);
      this.typed = new Uint8Array(CELLS + 1);
      this.separator = new Uint8Array(CELLS + 1);
      this.wrong = new Uint8Array(CELLS + 1);
      this.revealed = new Uint8Array(CELLS + 1);
      this.number = new Int32Array(CELLS + 1);
      this.across = new Int32Array(CELLS + 1).fill(-1); // word index through a cell
      this.down = new Int32Array(CELLS + 1).fill(-1);
      this.cursor = 0;
      this.direction = ACROSS;
      const sepBytes = new Set();
      for (const c of separators) sepBytes.add(encodeChar(c));
      const inGrid = (cell) => cell >= 1 && cell <= CELLS && rowOf(cell) <= this.rows && colOf(cell) <= this.cols;
      const byte = (cell) => record.grid[cell - 1];
      for (const e of record.entries) {
        if (!e.used) continue;
        const step = e.across ? 1 : 50;
        const cells = [];
        for (let k = 0; k < e.length; ++k) {
          const cell = e.start + step * k;
          // A word running off its row or out of the grid ends there.
          if (!inGrid(cell) || (step === 1 && k > 0 && colOf(cell) === 1)) break;
          const b = byte(cell);
          if (b === 0 || b === 0x20) break;
          cells.push(cell);
        }
        if (!cells.length) continue;
        for (const cell of cells) {
          this.answer[cell] = byte(cell);
          this.separator[cell] = sepBytes.has(byte(cell)) ? 1 : 0;
        }
        if (this.number[cells[0]] === 0) this.number[cells[0]] = e.number;
        const clue = record.showLetterCount ? e.clue + ' (' + cells.length + ')' : e.clue;
        this.words.push({ entry: e.entry, number: e.number, direction: e.across ? ACROSS : DOWN, clue, cells });
      }
      // Across first, then down, each by number (a stable sort).
      this.words = this.words
        .map((w, i) => [w, i])
        .sort((a, b) => a[0].direction - b[0].direction || a[0].number - b[0].number || a[1] - b[1])
        .map((p) => p[0]);
      this.words.forEach((w, index) => {
        const through = w.direction === ACROSS ? this.across : this.down;
        for (const cell of w.cells) if (through[cell] < 0) through[cell] = index;
      });
      for (let row = 1; row <= this.rows; ++row) {
        for (let col = 1; col <= this.cols; ++col) {
          const cell = cellAt(row, col);
          this.square[cell] = byte(cell) !== 0 && this.answer[cell] === 0 ? 1 : 0;
        }
      }
      this.editable = [];
      for (let cell = 1; cell <= CELLS; ++cell) if (this.isEditable(cell)) this.editable.push(cell);
      if (this.words.length) this.goToWord(0);
    }

    isLetterCell(cell) {
      return cell >= 1 && cell <= CELLS && this.answer[cell] !== 0;
    }
    isEditable(cell) {
      return this.isLetterCell(cell) && !this.separator[cell];
    }
    shown(cell) {
      if (!this.isLetterCell(cell)) return '';
      if (this.separator[cell]) return decodeByte(this.answer[cell]);
      return this.typed[cell] ? decodeByte(this.typed[cell]) : '';
    }
    wordAt(cell, direction) {
      if (cell < 1 || cell > CELLS) return -1;
      return (direction === ACROSS ? this.across : this.down)[cell];
    }
    currentWord() {
      return this.wordAt(this.cursor, this.direction);
    }
    setCursor(cell) {
      if (!this.isLetterCell(cell)) return;
      this.cursor = cell;
      if (this.wordAt(cell, this.direction) < 0) this.direction = 1 - this.direction;
    }
    setDirection(direction) {
      if (this.wordAt(this.cursor, direction) >= 0) this.direction = direction;
    }
    click(cell) {
      if (cell === this.cursor) this.toggleDirection();
      else this.setCursor(cell);
    }
    toggleDirection() {
      this.setDirection(1 - this.direction);
    }
    // Across the direction an arrow first turns the cursor, otherwise it
    // moves to the next letter square that way.
    arrow(rowStep, colStep) {
      const wanted = colStep !== 0 ? ACROSS : DOWN;
      if (wanted !== this.direction && this.wordAt(this.cursor, wanted) >= 0) {
        this.direction = wanted;
        return;
      }
      let row = rowOf(this.cursor);
      let col = colOf(this.cursor);
      for (;;) {
        row += rowStep;
        col += colStep;
        if (row < 1 || row > this.rows || col < 1 || col > this.cols) return;
        const cell = cellAt(row, col);
        if (this.isLetterCell(cell)) {
          this.setCursor(cell);
          if (this.wordAt(cell, wanted) >= 0) this.direction = wanted;
          return;
        }
      }
    }
    // The first empty square of a word, else its first square that can be
    // typed.
    goToWord(index) {
      if (index < 0 || index >= this.words.length) return;
      const w = this.words[index];
      this.direction = w.direction;
      let target = w.cells.find((c) => this.isEditable(c) && !this.typed[c]);
      if (target === undefined) target = w.cells.find((c) => this.isEditable(c));
      this.cursor = target === undefined ? w.cells[0] : target;
    }
    nextWord(step) {
      const n = this.words.length;
      if (!n) return;
      const now = this.currentWord();
      this.goToWord(now < 0 ? (step > 0 ? 0 : n - 1) : (now + step + n) % n);
    }
    moveWithinWord(step) {
      const w = this.currentWord();
      if (w < 0) return;
      const cells = this.words[w].cells;
      for (let k = cells.indexOf(this.cursor) + step; k >= 0 && k < cells.length; k += step) {
        if (this.isEditable(cells[k])) {
          this.cursor = cells[k];
          return;
        }
      }
    }
    // Fills the cursor's square and moves on to the next empty square of
    // the word after it, else to the next square. Returns false for a
    // character the puzzle cannot hold.
    type(c) {
      if (!this.isEditable(this.cursor) || /\s/.test(c)) return false;
      const raw = encodeChar(c);
      if (raw < 0) return false;
      const b = upcaseLetter(raw);
      if (b <= 0x20 || b === 0x7f) return false;
      this.typed[this.cursor] = b;
      this.wrong[this.cursor] = 0;
      const w = this.currentWord();
      if (w >= 0) {
        const cells = this.words[w].cells;
        for (let k = cells.indexOf(this.cursor); k < cells.length; ++k) {
          if (this.isEditable(cells[k]) && !this.typed[cells[k]]) {
            this.cursor = cells[k];
            return true;
          }
        }
      }
      this.moveWithinWord(1);
      return true;
    }
    backspace() {
      if (this.isEditable(this.cursor) && this.typed[this.cursor]) {
        this.deleteLetter();
        return;
      }
      const before = this.cursor;
      this.moveWithinWord(-1);
      if (this.cursor !== before) this.deleteLetter();
    }
    deleteLetter() {
      if (!this.isEditable(this.cursor)) return;
      this.typed[this.cursor] = 0;
      this.wrong[this.cursor] = 0;
      this.revealed[this.cursor] = 0;
    }
    check(cells) {
      const result = { right: 0, wrong: 0, empty: 0 };
      for (const cell of cells) {
        if (!this.isEditable(cell)) continue;
        const t = this.typed[cell];
        if (!t) ++result.empty;
        else if (t === upcaseLetter(this.answer[cell])) ++result.right;
        else {
          ++result.wrong;
          this.wrong[cell] = 1;
        }
      }
      return result;
    }
    wordCells() {
      const w = this.currentWord();
      return w < 0 ? [] : this.words[w].cells;
    }
    reveal(cells) {
      for (const cell of cells) {
        if (!this.isEditable(cell)) continue;
        const right = upcaseLetter(this.answer[cell]);
        if (this.typed[cell] !== right) {
          this.typed[cell] = right;
          this.revealed[cell] = 1;
        }
        this.wrong[cell] = 0;
      }
    }
    clear() {
      this.typed.fill(0);
      this.wrong.fill(0);
      this.revealed.fill(0);
      if (this.words.length) this.goToWord(0);
    }
    filledCount() {
      return this.editable.reduce((n, c) => n + (this.typed[c] ? 1 : 0), 0);
    }
    isFull() {
      return this.editable.every((c) => this.typed[c]);
    }
    isSolved() {
      return this.words.length > 0 && this.editable.every((c) => this.typed[c] === upcaseLetter(this.answer[c]));
    }
    anyRevealed() {
      return this.editable.some((c) => this.revealed[c]);
    }
    // Progress as text: one character per square that can be typed (a blank
    // when empty), and "1" for each revealed one.
    save() {
      return {
        letters: this.editable.map((c) => (this.typed[c] ? String.fromCharCode(this.typed[c]) : ' ')).join(''),
        revealed: this.editable.map((c) => (this.revealed[c] ? '1' : '0')).join(''),
      };
    }
    restore(saved) {
      if (!saved || typeof saved.letters !== 'string' || saved.letters.length !== this.editable.length) return false;
      const revealed = typeof saved.revealed === 'string' ? saved.revealed : '';
      const typed = [];
      for (let k = 0; k < saved.letters.length; ++k) {
        const b = saved.letters.charCodeAt(k);
        if (b !== 0x20 && (b <= 0x20 || b > 0xff || b === 0x7f)) return false;
        typed.push(b === 0x20 ? 0 : upcaseLetter(b));
      }
      this.editable.forEach((c, k) => {
        this.typed[c] = typed[k];
        this.revealed[c] = typed[k] && revealed.charAt(k) === '1' ? 1 : 0;
        this.wrong[c] = 0;
      });
      if (this.words.length) this.goToWord(0);
      return true;
    }
  }

  // ---------------------------------------------------------------------
  // Page parameters and data

  function readParams(host) {
    const params = {};
    for (const p of host.querySelectorAll('param')) {
      const name = (p.getAttribute('name') || '').trim().toLowerCase();
      if (name && !(name in params)) params[name] = p.getAttribute('value') || '';
    }
    const flag = (name) => (params[name] || '').trim().toLowerCase() === 'true';
    const mask = parseInt(params.separators || '0', 10);
    let sepChar = params.sepchar || '';
    if (sepChar === '%20' || sepChar === '') sepChar = ' ';
    const sound = (name) => {
      const v = (params[name] || '').trim();
      return !v || v === 'No_Sound' ? '' : v;
    };
    return {
      file: (params.file || '').trim(),
      acrossLabel: (params.acrosslabel || '').trim() || 'Across',
      downLabel: (params.downlabel || '').trim() || 'Down',
      author: (params.author || '').trim(),
      noSolve: flag('nosolve'),
      noGiveUp: flag('nogiveup'),
      noSound: flag('nosound'),
      useTimer: flag('usetimer'),
      sounds: {
        win: sound('winsound'),
        lose: sound('losesound'),
        right: sound('rightsound'),
        wrong: sound('wrongsound'),
      },
      separators: separatorChars(isNaN(mask) ? 0 : mask, Array.from(sepChar)[0]),
    };
  }

  function separatorChars(mask, other) {
    let chars = '';
    if (mask & 1) chars += '-';
    if (mask & 2) chars += '/';
    if (mask & 4) chars += '+';
    if (mask & 8) chars += '*';
    if (mask & 16) chars += other;
    return chars;
  }

  // The base64 bytes of the data element, or null when it holds none (an
  // unreplaced tag, nothing, or text that is not base64).
  function embeddedBytes(element) {
    if (!element) return null;
    const text = element.textContent;
    try {
      let bytes;
      if (typeof Uint8Array.fromBase64 === 'function') {
        bytes = Uint8Array.fromBase64(text, { lastChunkHandling: 'strict' });
      } else {
        const compact = text.replace(/\s+/g, '');
        if (compact.length % 4 !== 0 || !/^[A-Za-z0-9+/]*={0,2}$/.test(compact)) return null;
        const binary = atob(compact);
        bytes = new Uint8Array(binary.length);
        for (let k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
      }
      return bytes.length ? bytes : null;
    } catch (e) {
      return null;
    }
  }

  function dataElementFor(host) {
    for (const s of document.querySelectorAll('script[type="application/octet-stream"]')) {
      if (host.compareDocumentPosition(s) & Node.DOCUMENT_POSITION_FOLLOWING && !s.dataset.gwUsed) {
        s.dataset.gwUsed = '1';
        return s;
      }
    }
    return null;
  }

  // FNV-1a over the record: the key of the progress kept in the browser.
  function hashBytes(bytes) {
    let h = 0x811c9dc5;
    for (let k = 0; k < bytes.length; ++k) h = Math.imul(h ^ bytes[k], 0x01000193);
    return (h >>> 0).toString(16).padStart(8, '0');
  }

  function clock(seconds) {
    const h = Math.floor(seconds / 3600);
    const m = Math.floor((seconds % 3600) / 60);
    const s = String(seconds % 60).padStart(2, '0');
    return h ? h + ':' + String(m).padStart(2, '0') + ':' + s : m + ':' + s;
  }

  // Builds an element; text is only ever set as text.
  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    if (attrs) for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ---------------------------------------------------------------------
  // The player

  class Player {
    constructor(host) {
      this.host = host;
      this.params = readParams(host);
      this.root = el('div', { class: 'gw-player', 'data-state': 'loading' });
      host.hidden = true;
      host.insertAdjacentElement('afterend', this.root);
      this.status = el('div', { class: 'gw-status', role: 'status', 'aria-live': 'polite' });
      this.root.append(this.status);
      const width = parseInt(host.getAttribute('width') || '', 10);
      if (width >= 200 && width <= 4000) this.root.style.setProperty('--gw-max-grid', width + 'px');
      if (getComputedStyle(host.parentElement || document.body).textAlign === 'center') {
        this.root.classList.add('gw-centered');
      }
      this.dataElement = dataElementFor(host);
    }

    async load() {
      let bytes = embeddedBytes(this.dataElement);
      const file = this.params.file;
      if (!bytes) {
        if (!file) return this.fail('This page names no puzzle file.');
        try {
          const response = await fetch(file);
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          bytes = new Uint8Array(await response.arrayBuffer());
        } catch (e) {
          return this.fail('The puzzle file "' + file + '" could not be loaded. ' +
            'If this page was opened from a disk, keep the puzzle file beside it; ' +
            'the page may need to be opened from a web server.');
        }
      }
      let record;
      try {
        record = parseRecord(bytes);
      } catch (e) {
        return this.fail('The puzzle could not be shown: ' + (file ? 'the file "' + file + '"' : 'its data') +
          ' is not a puzzle file, or it is damaged.');
      }
      this.record = record;
      this.board = new Board(record, this.params.separators);
      if (!this.board.words.length) return this.fail('This puzzle has no words to solve.');
      this.key = 'gridwright-progress-' + hashBytes(bytes.subarray(0, FORMAT.Size));
      this.seconds = 0;
      this.finished = false;
      this.touch = false;
      this.build();
      this.render();
      this.root.dataset.state = 'playing';
      this.offerProgress();
      this.startTimer();
      return true;
    }

    fail(message) {
      this.root.dataset.state = 'error';
      const box = el('div', { class: 'gw-error', role: 'alert' });
      box.append(el('strong', null, 'Sorry!'), el('p', null, message));
      this.root.prepend(box);
      return false;
    }

    // -------------------------------------------------------------------
    // Building the interface

    build() {
      const p = this.params;
      const r = this.record;
      const head = el('div', { class: 'gw-head' });
      // The puzzle's title, unless the page's own heading already shows it.
      const pageHeading = document.querySelector('header, h1');
      const pageTitle = pageHeading ? pageHeading.textContent.toLowerCase() : '';
      if (r.title.trim() && !pageTitle.includes(r.title.trim().toLowerCase())) {
        head.append(el('h2', { class: 'gw-title' }, r.title));
      }
      if (p.author) head.append(el('p', { class: 'gw-author' }, 'by ' + p.author));

      const bar = el('div', { class: 'gw-toolbar', role: 'toolbar', 'aria-label': 'Puzzle' });
      if (p.useTimer) {
        this.timer = el('span', { class: 'gw-timer', role: 'timer', 'aria-label': 'Time' }, '0:00');
        bar.append(this.timer);
      }
      const tools = el('div', { class: 'gw-tools' });
      if (!p.noSolve) {
        tools.append(this.menu('Check', [
          ['check-letter', 'Letter', 'Check Letter'],
          ['check-word', 'Word', 'Check Word'],
          ['check-puzzle', 'Puzzle', 'Check Puzzle'],
        ]));
        tools.append(this.menu('Reveal', [
          ['reveal-letter', 'Letter', 'Reveal Letter'],
          ['reveal-word', 'Word', 'Reveal Word'],
        ]));
      }
      if (!p.noGiveUp) tools.append(this.button('give-up', 'I Give Up'));
      tools.append(this.button('start-over', 'Start Over'));
      bar.append(tools);

      this.clueBar = el('div', { class: 'gw-cluebar', id: 'gw-cluebar-' + (++playerCount) });
      this.clueBarLabel = el('span', { class: 'gw-cluebar-label' });
      this.clueBarText = el('span', { class: 'gw-cluebar-text' });
      this.clueBar.append(this.clueBarLabel, this.clueBarText);

      const main = el('div', { class: 'gw-main' });
      this.wrap = el('div', { class: 'gw-grid-wrap' });
      // The square size is known before the grid is laid out the first time.
      this.fit();
      this.grid = this.buildGrid();
      this.input = el('input', {
        class: 'gw-input', type: 'text', autocomplete: 'off', autocorrect: 'off', autocapitalize: 'characters',
        spellcheck: 'false', 'aria-hidden': 'true', tabindex: '-1', enterkeyhint: 'next',
      });
      this.input.value = SENTINEL;
      this.wrap.append(this.grid, this.input);
      main.append(this.wrap, this.buildClues());
      this.root.prepend(head, bar, this.status, this.clueBar);
      this.clueBar.after(main);
      if (r.bonus.trim()) {
        this.root.append(el('p', { class: 'gw-bonus' }, 'Bonus question: ' + r.bonus.trim()));
      }
      this.dialog = el('div', { class: 'gw-overlay', hidden: '' });
      this.root.append(this.dialog);
      this.bindEvents(bar);
      if (typeof ResizeObserver === 'function') new ResizeObserver(() => this.fit()).observe(this.root);
      else window.addEventListener('resize', () => this.fit());
    }

    button(command, label, cls) {
      return el('button', { type: 'button', class: cls || 'gw-button', 'data-command': command }, label);
    }

    menu(label, items) {
      const box = el('div', { class: 'gw-menu' });
      const opener = el('button', {
        type: 'button', class: 'gw-button gw-menu-button', 'aria-haspopup': 'menu', 'aria-expanded': 'false',
      }, label);
      const list = el('div', { class: 'gw-menu-list', role: 'menu', hidden: '' });
      for (const [command, text, name] of items) {
        const item = this.button(command, text, 'gw-menu-item');
        item.setAttribute('role', 'menuitem');
        item.setAttribute('aria-label', name);
        list.append(item);
      }
      box.append(opener, list);
      return box;
    }

    buildGrid() {
      const b = this.board;
      const grid = el('div', {
        class: 'gw-grid', role: 'grid', 'aria-label': 'Puzzle grid', 'aria-rowcount': b.rows, 'aria-colcount': b.cols,
      });
      this.root.style.setProperty('--gw-cols', b.cols);
      this.root.style.setProperty('--gw-rows', b.rows);
      this.cells = new Array(CELLS + 1);
      this.labels = new Array(CELLS + 1);
      // What render() last gave each square, so that it compares with
      // these instead of reading the page back.
      this.drawn = { cls: new Array(CELLS + 1), text: new Array(CELLS + 1), label: new Array(CELLS + 1) };
      const acrossLabel = this.params.acrossLabel;
      const downLabel = this.params.downLabel;
      const frag = document.createDocumentFragment();
      // Copies of three model squares are quicker to make than new ones.
      const letter = el('div', { class: 'gw-cell', role: 'gridcell', tabindex: '-1' });
      const blank = el('div', { class: 'gw-blank', 'aria-hidden': 'true' });
      const shape = el('div', { class: 'gw-blank gw-shape', 'aria-hidden': 'true' });
      const rowModel = el('div', { class: 'gw-row', role: 'row' });
      for (let row = 1; row <= b.rows; ++row) {
        const line = rowModel.cloneNode(false);
        for (let col = 1; col <= b.cols; ++col) {
          const cell = cellAt(row, col);
          let e;
          if (b.isLetterCell(cell)) {
            e = letter.cloneNode(false);
            e.setAttribute('data-row', row);
            e.setAttribute('data-col', col);
            if (b.number[cell]) e.setAttribute('data-num', b.number[cell]);
            this.cells[cell] = e;
            this.drawn.cls[cell] = 'gw-cell';
            this.drawn.text[cell] = '';
            const a = b.across[cell];
            const d = b.down[cell];
            let label = a >= 0 ? b.words[a].number + ' ' + acrossLabel : '';
            if (d >= 0) label += (label ? ', ' : '') + b.words[d].number + ' ' + downLabel;
            this.labels[cell] = label + ', row ' + row + ', column ' + col;
          } else {
            e = (b.square[cell] ? shape : blank).cloneNode(false);
          }
          line.appendChild(e);
        }
        frag.appendChild(line);
      }
      grid.append(frag);
      return grid;
    }

    buildClues() {
      const box = el('div', { class: 'gw-clues' });
      this.clueItems = [];
      for (const [direction, label] of [[ACROSS, this.params.acrossLabel], [DOWN, this.params.downLabel]]) {
        const section = el('section', { class: 'gw-clue-section' });
        const heading = el('h3', { class: 'gw-clue-heading' }, label);
        const list = el('ol', { class: 'gw-clue-list', 'aria-label': label + ' clues' });
        // Copies of one model item are quicker to make than new ones.
        const model = el('li', { class: 'gw-clue' });
        model.append(el('span', { class: 'gw-clue-number' }), el('span', { class: 'gw-clue-text' }));
        this.board.words.forEach((w, index) => {
          if (w.direction !== direction) return;
          const item = model.cloneNode(true);
          item.setAttribute('data-word', index);
          item.firstChild.textContent = String(w.number);
          item.lastChild.textContent = w.clue;
          this.clueItems[index] = item;
          list.appendChild(item);
        });
        if (!list.children.length) continue;
        section.append(heading, list);
        box.append(section);
      }
      return box;
    }

    // Squares as large as the room allows (at most 48 pixels), so that the
    // whole grid shows; when that would make them too small to tap, larger
    // squares in a grid that scrolls inside its own box, never the page.
    fit() {
      const room = this.root.clientWidth;
      if (!room) return;
      const cols = Math.max(this.board.cols, 1);
      const max = parseInt(this.root.style.getPropertyValue('--gw-max-grid'), 10) || 640;
      const fitting = Math.floor(Math.min(room, max) / cols);
      const size = fitting >= 20 ? Math.min(fitting, 48) : 28;
      if (size !== this.cellSize) {
        this.cellSize = size;
        this.root.style.setProperty('--gw-cell', size + 'px');
        this.placeInput();
      }
    }

    // -------------------------------------------------------------------
    // Events

    bindEvents(bar) {
      this.grid.addEventListener('pointerdown', (e) => {
        this.touch = e.pointerType === 'touch' || e.pointerType === 'pen';
      });
      this.grid.addEventListener('click', (e) => {
        const target = e.target.closest('[role="gridcell"]');
        if (!target || this.finished) return;
        this.board.click(cellAt(+target.dataset.row, +target.dataset.col));
        this.update(false);
        this.focusCursor();
      });
      this.grid.addEventListener('keydown', (e) => this.onKey(e));
      this.grid.addEventListener('focusin', () => this.root.classList.add('gw-focused'));
      this.grid.addEventListener('focusout', () => this.root.classList.remove('gw-focused'));
      // The phone's own keyboard types into the hidden field; whatever it
      // puts there is taken as typing and the field is reset.
      this.input.addEventListener('keydown', (e) => this.onKey(e));
      this.input.addEventListener('input', () => this.onInput());
      this.input.addEventListener('focus', () => this.root.classList.add('gw-focused'));
      this.input.addEventListener('blur', () => this.root.classList.remove('gw-focused'));
      this.root.querySelector('.gw-clues').addEventListener('click', (e) => {
        const item = e.target.closest('.gw-clue');
        if (!item || this.finished) return;
        this.board.goToWord(+item.dataset.word);
        this.update(false);
        this.focusCursor();
      });
      bar.addEventListener('click', (e) => {
        const b = e.target.closest('button');
        if (!b) return;
        if (b.classList.contains('gw-menu-button')) return this.toggleMenu(b);
        this.closeMenus();
        this.command(b.dataset.command);
      });
      document.addEventListener('click', (e) => {
        if (!e.target.closest || !e.target.closest('.gw-menu')) this.closeMenus();
      });
      this.root.addEventListener('keydown', (e) => {
        if (e.key === 'Escape') this.closeMenus();
      });
      const keep = () => this.saveProgress();
      window.addEventListener('pagehide', keep);
      document.addEventListener('visibilitychange', keep);
    }

    toggleMenu(opener) {
      const list = opener.nextElementSibling;
      const open = list.hidden;
      this.closeMenus();
      list.hidden = !open;
      opener.setAttribute('aria-expanded', String(open));
      if (open) list.querySelector('button').focus();
    }

    closeMenus() {
      for (const list of this.root.querySelectorAll('.gw-menu-list')) {
        list.hidden = true;
        list.previousElementSibling.setAttribute('aria-expanded', 'false');
      }
    }

    onKey(e) {
      if (e.ctrlKey || e.metaKey || e.altKey || this.finished || e.isComposing) return;
      const b = this.board;
      let typed = false;
      switch (e.key) {
        case 'ArrowLeft': b.arrow(0, -1); break;
        case 'ArrowRight': b.arrow(0, 1); break;
        case 'ArrowUp': b.arrow(-1, 0); break;
        case 'ArrowDown': b.arrow(1, 0); break;
        case ' ': b.toggleDirection(); break;
        case 'Enter': b.toggleDirection(); break;
        case 'Tab': b.nextWord(e.shiftKey ? -1 : 1); break;
        case 'Backspace': b.backspace(); typed = true; break;
        case 'Delete': b.deleteLetter(); typed = true; break;
        case 'Home': b.cursor = b.wordCells().find((c) => b.isEditable(c)) || b.cursor; break;
        case 'End': b.cursor = b.wordCells().filter((c) => b.isEditable(c)).pop() || b.cursor; break;
        default:
          if (Array.from(e.key).length !== 1) return;
          if (!b.type(e.key)) {
            e.preventDefault();
            return;
          }
          typed = true;
      }
      e.preventDefault();
      this.update(typed);
      this.focusCursor();
    }

    onInput() {
      const v = this.input.value;
      if (v.length < SENTINEL.length) this.board.backspace();
      else for (const c of Array.from(v.slice(SENTINEL.length))) this.board.type(c);
      this.input.value = SENTINEL;
      if (this.finished) return;
      this.update(true);
      this.focusCursor();
    }

    focusCursor() {
      if (this.finished) return;
      if (this.touch) {
        this.placeInput();
        this.input.focus({ preventScroll: true });
      } else {
        const cell = this.cells[this.board.cursor];
        if (cell) cell.focus();
      }
    }

    placeInput() {
      const cell = this.touch && this.cells && this.cells[this.board.cursor];
      if (!cell) return;
      this.input.style.top = cell.offsetTop + 'px';
      this.input.style.left = cell.offsetLeft + 'px';
    }

    // -------------------------------------------------------------------
    // Commands

    command(name) {
      const b = this.board;
      if (this.finished && name !== 'start-over') return;
      switch (name) {
        case 'check-letter': return this.reportCheck(b.check([b.cursor]));
        case 'check-word': return this.reportCheck(b.check(b.wordCells()));
        case 'check-puzzle': return this.reportCheck(b.check(b.editable));
        case 'reveal-letter':
        case 'reveal-word':
          b.reveal(name === 'reveal-letter' ? [b.cursor] : b.wordCells());
          this.update(true);
          return this.focusCursor();
        case 'give-up':
          return this.ask('Do you want to give up and see the answers?', 'Give Up', 'Keep Playing').then((yes) => {
            if (!yes) return this.focusCursor();
            b.reveal(b.editable);
            this.finish(false);
          });
        case 'start-over':
          return this.ask('Do you want to clear the grid and start again?', 'Start Over', 'Cancel').then((yes) => {
            if (!yes) return this.focusCursor();
            b.clear();
            this.finished = false;
            this.root.classList.remove('gw-finished');
            this.fullNotice = false;
            this.seconds = 0;
            this.forgetProgress();
            this.update(false);
            this.announce('The grid is empty. Good luck!');
            this.focusCursor();
          });
      }
    }

    reportCheck(r) {
      this.render();
      if (r.wrong > 0) {
        this.play('wrong');
        this.announce(r.wrong === 1 ? '1 letter is wrong; it is crossed out.'
          : r.wrong + ' letters are wrong; they are crossed out.');
      } else if (r.right > 0) {
        this.play('right');
        this.announce(r.empty > 0 ? 'Every letter filled in so far is right.' : 'All right!');
      } else {
        this.announce('There is nothing to check yet.');
      }
      this.focusCursor();
    }

    announce(text) {
      this.status.textContent = text;
    }

    play(kind) {
      const file = this.params.sounds[kind];
      if (this.params.noSound || !file || typeof Audio !== 'function') return;
      try {
        const audio = new Audio(file);
        const done = audio.play();
        if (done && done.catch) done.catch(() => {});
      } catch (e) {
        // A sound that cannot play is left out.
      }
    }

    // After every change: draw, keep the progress, and see whether the
    // puzzle is done.
    update(typed) {
      this.render();
      if (!typed || this.finished) return;
      this.saveProgress();
      const b = this.board;
      if (b.isSolved()) {
        this.finish(true);
      } else if (b.isFull()) {
        if (!this.fullNotice) this.announce('Every square is filled, but some letters are not right yet.');
        this.fullNotice = true;
      } else {
        this.fullNotice = false;
      }
    }

    finish(won) {
      this.finished = true;
      this.root.classList.add('gw-finished');
      this.render();
      this.forgetProgress();
      const time = this.params.useTimer ? ' in ' + clock(this.seconds) : '';
      const help = this.board.anyRevealed() ? ', with a little help' : '';
      if (won) {
        this.play('win');
        const title = this.record.title.trim();
        const text = 'Congratulations! You solved ' + (title ? '"' + title + '"' : 'the puzzle') + time + help + '.';
        this.announce(text);
        this.showCongratulation(text);
      } else {
        this.play('lose');
        this.announce('The answers are shown. Better luck next time!');
      }
    }

    showCongratulation(text) {
      const card = el('div', { class: 'gw-card gw-win', role: 'dialog', 'aria-modal': 'true', 'aria-label': 'Congratulations' });
      const picture = el('img', { class: 'gw-win-picture', src: 'win.png', alt: '' });
      picture.addEventListener('error', () => picture.remove());
      const close = this.button('close', 'Close', 'gw-button gw-primary');
      card.append(picture, el('h3', null, 'Congratulations!'), el('p', null, text.replace(/^Congratulations! /, '')), close);
      this.openDialog(card, close);
      close.addEventListener('click', () => this.closeDialog());
    }

    // A question in the page (never a blocking browser dialog).
    ask(question, yes, no) {
      return new Promise((resolve) => {
        const card = el('div', { class: 'gw-card', role: 'alertdialog', 'aria-modal': 'true', 'aria-label': question });
        const yesButton = this.button('yes', yes, 'gw-button gw-primary');
        const noButton = this.button('no', no);
        const buttons = el('div', { class: 'gw-card-buttons' });
        buttons.append(yesButton, noButton);
        card.append(el('p', null, question), buttons);
        const answer = (value) => {
          this.closeDialog();
          resolve(value);
        };
        yesButton.addEventListener('click', () => answer(true));
        noButton.addEventListener('click', () => answer(false));
        card.addEventListener('keydown', (e) => {
          if (e.key === 'Escape') answer(false);
        });
        this.openDialog(card, yesButton);
      });
    }

    openDialog(card, focus) {
      this.dialog.replaceChildren(card);
      this.dialog.hidden = false;
      focus.focus();
    }

    closeDialog() {
      this.dialog.hidden = true;
      this.dialog.replaceChildren();
      this.focusCursor();
    }

    // -------------------------------------------------------------------
    // Progress and timer

    storage() {
      try {
        return window.localStorage || null;
      } catch (e) {
        return null;
      }
    }

    saveProgress() {
      const store = this.storage();
      if (!store || !this.board || this.finished) return;
      try {
        if (this.board.filledCount() === 0) store.removeItem(this.key);
        else store.setItem(this.key, JSON.stringify(Object.assign({ v: 1, seconds: this.seconds }, this.board.save())));
      } catch (e) {
        // Full or refused storage: progress is simply not kept.
      }
    }

    forgetProgress() {
      const store = this.storage();
      try {
        if (store) store.removeItem(this.key);
      } catch (e) {
        // Nothing to forget.
      }
    }

    offerProgress() {
      const store = this.storage();
      let saved = null;
      try {
        saved = store && JSON.parse(store.getItem(this.key) || 'null');
      } catch (e) {
        saved = null;
      }
      if (!saved || typeof saved !== 'object') return;
      const probe = new Board(this.record, this.params.separators);
      if (!probe.restore(saved)) return this.forgetProgress();
      const seconds = clamp(Math.floor(+saved.seconds) || 0, 0, 359999);
      const time = this.params.useTimer ? ' in ' + clock(seconds) : '';
      this.paused = true;
      this.ask('You have played this puzzle before: ' + probe.filledCount() + ' of ' + probe.editable.length +
        ' squares filled' + time + '. Resume where you left off?', 'Resume', 'Start Over').then((yes) => {
        this.paused = false;
        if (yes) {
          this.board.restore(saved);
          this.seconds = seconds;
          this.update(false);
          this.announce('Welcome back! Your letters are filled in again.');
        } else {
          this.forgetProgress();
        }
        this.focusCursor();
      });
    }

    startTimer() {
      this.interval = setInterval(() => {
        if (this.finished || this.paused || document.hidden) return;
        ++this.seconds;
        if (this.timer) this.timer.textContent = clock(this.seconds);
        if (this.seconds % 10 === 0) this.saveProgress();
      }, 1000);
    }

    // -------------------------------------------------------------------
    // Drawing: only what changed is touched.

    render() {
      const b = this.board;
      const word = new Set(b.wordCells());
      const other = b.wordAt(b.cursor, 1 - b.direction);
      const cross = new Set(other >= 0 ? b.words[other].cells : []);
      for (let cell = 1; cell <= CELLS; ++cell) {
        const e = this.cells[cell];
        if (!e) continue;
        let cls = 'gw-cell';
        if (b.separator[cell]) cls += ' gw-sep';
        if (!this.finished) {
          if (cell === b.cursor) cls += ' gw-cursor';
          else if (word.has(cell)) cls += ' gw-word';
          else if (cross.has(cell)) cls += ' gw-cross';
        }
        if (b.wrong[cell]) cls += ' gw-wrong';
        if (b.revealed[cell]) cls += ' gw-revealed';
        const drawn = this.drawn;
        if (drawn.cls[cell] !== cls) e.className = drawn.cls[cell] = cls;
        const shown = b.shown(cell);
        if (drawn.text[cell] !== shown) e.textContent = drawn.text[cell] = shown;
        let label = this.labels[cell];
        if (b.separator[cell]) label += ', separator ' + shown;
        else label += shown ? ', letter ' + shown : ', empty';
        if (b.wrong[cell]) label += ', marked wrong';
        if (b.revealed[cell]) label += ', revealed';
        if (drawn.label[cell] !== label) e.setAttribute('aria-label', (drawn.label[cell] = label));
      }
      // Only the square being typed takes the focus by Tab, and the clue bar
      // describes it.
      if (this.tabCell !== b.cursor) {
        const before = this.cells[this.tabCell];
        if (before) {
          before.setAttribute('tabindex', '-1');
          before.removeAttribute('aria-describedby');
        }
        const now = this.cells[b.cursor];
        if (now) {
          now.setAttribute('tabindex', '0');
          now.setAttribute('aria-describedby', this.clueBar.id);
        }
        this.tabCell = b.cursor;
      }
      if (this.timer) this.timer.textContent = clock(this.seconds);
      this.renderClues();
      this.placeInput();
      for (const button of this.root.querySelectorAll('.gw-toolbar button')) {
        button.disabled = this.finished && button.dataset.command !== 'start-over';
      }
    }

    renderClues() {
      const b = this.board;
      const current = b.currentWord();
      const crossing = b.wordAt(b.cursor, 1 - b.direction);
      this.clueItems.forEach((item, index) => {
        if (!item) return;
        const w = b.words[index];
        const filled = w.cells.every((c) => !b.isEditable(c) || b.typed[c]);
        const cls = 'gw-clue' + (index === current && !this.finished ? ' gw-current' : '') +
          (index === crossing && !this.finished ? ' gw-crossing' : '') + (filled ? ' gw-done' : '');
        if (item.className !== cls) item.className = cls;
      });
      if (this.finished) {
        this.clueBarLabel.textContent = '';
        this.clueBarText.textContent = b.isSolved() && !b.anyRevealed() ? 'Solved! Well done.' : 'The answers are shown.';
        return;
      }
      if (current < 0) return;
      const w = b.words[current];
      const label = w.number + ' ' + (w.direction === ACROSS ? this.params.acrossLabel : this.params.downLabel);
      if (this.clueBarLabel.textContent !== label || this.clueBarText.textContent !== w.clue) {
        this.clueBarLabel.textContent = label;
        this.clueBarText.textContent = w.clue;
      }
      if (this.shownWord !== undefined && (this.shownWord !== current || this.shownCrossing !== crossing)) {
        for (const index of [current, crossing]) {
          const item = this.clueItems[index];
          if (item) keepInView(item);
        }
      }
      this.shownWord = current;
      this.shownCrossing = crossing;
    }
  }

  // What the hidden field holds between keys, so that a Backspace on a
  // phone's keyboard still has something to delete.
  const SENTINEL = '\u200b';
  let playerCount = 0;

  // Scrolls a clue's list (not the page) so that the clue shows.
  function keepInView(item) {
    const list = item.parentElement;
    if (!list || list.scrollHeight <= list.clientHeight + 1) return;
    const top = item.offsetTop - list.offsetTop;
    if (top < list.scrollTop) list.scrollTop = top;
    else if (top + item.offsetHeight > list.scrollTop + list.clientHeight) {
      list.scrollTop = top + item.offsetHeight - list.clientHeight;
    }
  }

  function start() {
    const hosts = Array.from(document.querySelectorAll('.gw-crossword'));
    const players = hosts.map((host) => new Player(host));
    root.GridwrightPlayers = players;
    Promise.all(players.map((p) => p.load().catch((e) => p.fail(String(e && e.message))))).then(() => {
      if (typeof performance !== 'undefined' && performance.mark) performance.mark('gw-ready');
      document.documentElement.setAttribute('data-gw-ready', 'true');
      document.dispatchEvent(new CustomEvent('gw-ready'));
    });
  }

  const api = { FORMAT, parseRecord, Board, readParams, separatorChars, upcaseLetter, hashBytes, embeddedBytes };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.GridwrightPlayer = api;
  if (typeof document !== 'undefined') {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
    else start();
  }
})(typeof window !== 'undefined' ? window : globalThis);
