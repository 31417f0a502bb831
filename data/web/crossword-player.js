// @ts-check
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

  /**
   * A placed word: its entry in the record, clue number, ACROSS or DOWN,
   * clue text and the cells it runs through.
   * @typedef {{ entry: number, number: number, direction: number, clue: string, cells: number[] }} Word
   */

  // Cells are numbered 1..CELLS row by row in a grid of SIDE columns,
  // whatever the puzzle's own size.
  const SIDE = FORMAT.GridSize;
  const CELLS = FORMAT.GridCells;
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
  // The solving state, cells numbered (row - 1) * SIDE + column

  const rowOf = (cell) => Math.floor((cell - 1) / SIDE) + 1;
  const colOf = (cell) => ((cell - 1) % SIDE) + 1;
  const cellAt = (row, col) => (row - 1) * SIDE + col;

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
      this.pencil = new Uint8Array(CELLS + 1); // tentative letters
      // Whether typing jumps over squares already filled (off: every square
      // of the word in turn, so that a word typed whole lands where it
      // belongs).
      this.skipFilled = false;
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
        const step = e.across ? 1 : SIDE;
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
      /** @type {Word[]} */
      this.words = this.words
        .map((w, i) => /** @type {[Word, number]} */ ([w, i]))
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
    // Typing: the letter already in the square is stepped over (its marks
    // stay); any other letter is written. Then on to the next square of the
    // word, or, with skipFilled, to the next empty square after this one
    // when there is one. `pencil` writes the letter as a tentative one.
    // Returns false for a character the puzzle cannot hold.
    type(c, pencil) {
      if (!this.isEditable(this.cursor) || /\s/.test(c)) return false;
      const raw = encodeChar(c);
      if (raw < 0) return false;
      const b = upcaseLetter(raw);
      if (b <= 0x20 || b === 0x7f) return false;
      const cell = this.cursor;
      if (this.typed[cell] !== b) {
        this.typed[cell] = b;
        this.wrong[cell] = 0;
        this.revealed[cell] = 0;
        this.pencil[cell] = pencil ? 1 : 0;
      } else if (!pencil && !this.revealed[cell]) {
        this.pencil[cell] = 0;
      }
      const w = this.currentWord();
      if (this.skipFilled && w >= 0) {
        const cells = this.words[w].cells;
        for (let k = cells.indexOf(cell) + 1; k < cells.length; ++k) {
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
      this.pencil[this.cursor] = 0;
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
    // The position of a square in a word: [letter number, letter count].
    positionIn(index, cell) {
      const cells = this.words[index].cells;
      return [cells.indexOf(cell) + 1, cells.length];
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
        this.pencil[cell] = 0;
      }
    }
    clear() {
      this.typed.fill(0);
      this.wrong.fill(0);
      this.revealed.fill(0);
      this.pencil.fill(0);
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
    // when empty), "1" for each revealed one and for each pencilled one.
    save() {
      return {
        letters: this.editable.map((c) => (this.typed[c] ? String.fromCharCode(this.typed[c]) : ' ')).join(''),
        revealed: this.editable.map((c) => (this.revealed[c] ? '1' : '0')).join(''),
        pencil: this.editable.map((c) => (this.pencil[c] ? '1' : '0')).join(''),
      };
    }
    restore(saved) {
      if (!saved || typeof saved.letters !== 'string' || saved.letters.length !== this.editable.length) return false;
      const revealed = typeof saved.revealed === 'string' ? saved.revealed : '';
      const pencil = typeof saved.pencil === 'string' ? saved.pencil : '';
      const typed = [];
      for (let k = 0; k < saved.letters.length; ++k) {
        const b = saved.letters.charCodeAt(k);
        if (b !== 0x20 && (b <= 0x20 || b > 0xff || b === 0x7f)) return false;
        typed.push(b === 0x20 ? 0 : upcaseLetter(b));
      }
      this.editable.forEach((c, k) => {
        this.typed[c] = typed[k];
        this.revealed[c] = typed[k] && revealed.charAt(k) === '1' ? 1 : 0;
        this.pencil[c] = typed[k] && !this.revealed[c] && pencil.charAt(k) === '1' ? 1 : 0;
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
      skipFilled: flag('skipfilled'),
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
      // Uint8Array.fromBase64 where the browser has it (newer than ES2017).
      const fromBase64 = /** @type {any} */ (Uint8Array).fromBase64;
      if (typeof fromBase64 === 'function') {
        bytes = fromBase64(text, { lastChunkHandling: 'strict' });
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
    for (const s of /** @type {NodeListOf<HTMLElement>} */ (
      document.querySelectorAll('script[type="application/octet-stream"]'))) {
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
  // The player: a view of the board (GridView), the solver's progress and
  // clock (Progress), the keys and the pointer (Input), and the Player
  // that builds the page and carries out the commands.

  // The smallest square that stays readable, the largest worth drawing,
  // and the square of a grid too wide for a phone (it scrolls sideways).
  const MIN_CELL = 16;
  const MAX_CELL = 48;
  const TAP_CELL = 28;
  // Room the clue lists need beside the grid, and what the toolbar and the
  // clue bar take above it.
  const CLUES_BESIDE = 320;
  const CHROME_HEIGHT = 150;

  // The commands' keys, as the help lists them: [keys, what, command].
  // Letters are matched by the key's place (event.code), so that they work
  // with every keyboard layout and with the Option key of a Mac.
  const SHORTCUTS = [
    ['Alt+L', 'Check the letter', 'check-letter', 'KeyL', false],
    ['Alt+W', 'Check the word', 'check-word', 'KeyW', false],
    ['Alt+K', 'Check the puzzle', 'check-puzzle', 'KeyK', false],
    ['Alt+Shift+L', 'Reveal the letter', 'reveal-letter', 'KeyL', true],
    ['Alt+Shift+W', 'Reveal the word', 'reveal-word', 'KeyW', true],
    ['Alt+Shift+K', 'Reveal the puzzle', 'reveal-puzzle', 'KeyK', true],
    ['Alt+G', 'I give up', 'give-up', 'KeyG', false],
    ['Alt+N', 'Start over', 'start-over', 'KeyN', false],
    ['Alt+P', 'Pencil on or off', 'pencil', 'KeyP', false],
    ['Alt+T', 'Pause or resume the timer', 'pause', 'KeyT', false],
    ['Alt+=', 'Larger squares', 'zoom-in', 'Equal', false],
    ['Alt+-', 'Smaller squares', 'zoom-out', 'Minus', false],
  ];
  const MOVES = [
    ['Arrow keys', 'Move; across the word\u2019s direction an arrow first turns'],
    ['Space or Enter', 'Turn between across and down'],
    ['Tab, Shift+Tab', 'Next or previous clue; past the last clue Tab leaves the grid'],
    ['Backspace, Delete', 'Clear a letter'],
    ['Home, End', 'First or last square of the word'],
    ['Escape', 'Leave the grid for the toolbar'],
    ['?', 'This help'],
  ];

  class GridView {
    constructor(player) {
      this.player = player;
      this.board = player.board;
      this.params = player.params;
      this.root = player.root;
      this.zoom = 0; // a square size the solver chose; 0: from the room
    }

    build() {
      const b = this.board;
      this.wrap = el('div', { class: 'gw-grid-wrap' });
      // The square size is known before the grid is laid out the first time.
      this.fit();
      const grid = el('div', {
        class: 'gw-grid', role: 'grid', 'aria-label': 'Puzzle grid', 'aria-rowcount': b.rows, 'aria-colcount': b.cols,
      });
      this.root.style.setProperty('--gw-cols', String(b.cols));
      this.root.style.setProperty('--gw-rows', String(b.rows));
      this.cells = new Array(CELLS + 1);
      this.labels = new Array(CELLS + 1);
      // What render() last gave each square, so that it compares with
      // these instead of reading the page back.
      this.drawn = { cls: new Array(CELLS + 1), text: new Array(CELLS + 1), label: new Array(CELLS + 1) };
      const acrossLabel = this.params.acrossLabel;
      const downLabel = this.params.downLabel;
      const frag = document.createDocumentFragment();
      // Copies of model squares are quicker to make than new ones.
      const letter = el('div', { class: 'gw-cell', role: 'gridcell', tabindex: '-1' });
      const blank = el('div', { class: 'gw-blank', 'aria-hidden': 'true' });
      const block = el('div', { class: 'gw-blank gw-block', 'aria-hidden': 'true' });
      const place = (index, cell, name) => {
        const [k, n] = b.positionIn(index, cell);
        return b.words[index].number + ' ' + name + ', letter ' + k + ' of ' + n;
      };
      for (let row = 1; row <= b.rows; ++row) {
        // A row without a square to type is no row of the grid for a
        // screen reader (a row holds at least one cell).
        let letters = 0;
        for (let col = 1; col <= b.cols; ++col) if (b.isLetterCell(cellAt(row, col))) ++letters;
        const line = el('div', letters ? { class: 'gw-row', role: 'row', 'aria-rowindex': row } : {
          class: 'gw-row', role: 'none',
        });
        for (let col = 1; col <= b.cols; ++col) {
          const cell = cellAt(row, col);
          let e;
          if (b.isLetterCell(cell)) {
            e = letter.cloneNode(false);
            e.setAttribute('data-row', row);
            e.setAttribute('data-col', col);
            e.setAttribute('aria-colindex', col);
            if (b.number[cell]) e.setAttribute('data-num', b.number[cell]);
            this.cells[cell] = e;
            this.drawn.cls[cell] = 'gw-cell';
            this.drawn.text[cell] = '';
            const a = b.across[cell];
            const d = b.down[cell];
            let label = a >= 0 ? place(a, cell, acrossLabel) : '';
            if (d >= 0) label += (label ? ', ' : '') + place(d, cell, downLabel);
            this.labels[cell] = label + ', row ' + row + ', column ' + col;
          } else {
            e = (b.square[cell] ? block : blank).cloneNode(false);
          }
          line.appendChild(e);
        }
        frag.appendChild(line);
      }
      grid.append(frag);
      this.grid = grid;
      this.input = el('input', {
        class: 'gw-input', type: 'text', autocomplete: 'off', autocorrect: 'off', autocapitalize: 'characters',
        spellcheck: 'false', 'aria-hidden': 'true', tabindex: '-1', enterkeyhint: 'next',
      });
      this.input.value = SENTINEL;
      this.wrap.append(grid, this.input);
      return this.wrap;
    }

    buildClues() {
      const box = el('div', { class: 'gw-clues' });
      this.clueItems = [];
      for (const [direction, label] of [[ACROSS, this.params.acrossLabel], [DOWN, this.params.downLabel]]) {
        const section = el('section', { class: 'gw-clue-section' });
        const heading = el('h2', { class: 'gw-clue-heading' }, label);
        // A list that scrolls takes the focus, so that its arrow keys
        // scroll it.
        const list = el('ol', { class: 'gw-clue-list', 'aria-label': label + ' clues', tabindex: '0' });
        // Copies of one model item are quicker to make than new ones.
        const model = el('li', { class: 'gw-clue' });
        model.append(el('span', { class: 'gw-clue-number' }), el('span', { class: 'gw-clue-text' }));
        this.board.words.forEach((w, index) => {
          if (w.direction !== direction) return;
          const item = /** @type {HTMLElement} */ (model.cloneNode(true));
          item.setAttribute('data-word', String(index));
          /** @type {HTMLElement} */ (item.firstChild).textContent = String(w.number);
          /** @type {HTMLElement} */ (item.lastChild).textContent = w.clue;
          this.clueItems[index] = item;
          list.appendChild(item);
        });
        if (!list.children.length) continue;
        section.append(heading, list);
        box.append(section);
      }
      this.clues = box;
      return box;
    }

    // Squares from the room the window gives: as large as fits beside the
    // clue lists and within the window's height (at most MAX_CELL), else
    // with the clues below the grid, down to MIN_CELL; a grid still too
    // large scrolls inside its own box (on a phone with squares large
    // enough to tap), never the page. A size the solver chose wins.
    fit() {
      const room = this.root.clientWidth;
      if (!room) return;
      const b = this.board;
      const cols = Math.max(b.cols, 1);
      const rows = Math.max(b.rows, 1);
      let size = this.zoom;
      if (!size) {
        // A touch screen scrolls the page under the pinned clue; there the
        // squares stay large enough to tap rather than fit the height.
        const coarse = typeof window.matchMedia === 'function' && window.matchMedia('(pointer: coarse)').matches;
        const tall = coarse ? MAX_CELL : Math.floor(Math.max(window.innerHeight - CHROME_HEIGHT, 240) / rows);
        const asked = parseInt(this.root.style.getPropertyValue('--gw-max-grid'), 10) || 0;
        let wide = room - CLUES_BESIDE;
        if (asked && Math.floor(asked / cols) >= MIN_CELL) wide = Math.min(wide, asked);
        const beside = Math.min(Math.floor(wide / cols), tall, MAX_CELL);
        const below = Math.min(Math.floor(room / cols), tall, MAX_CELL);
        if (beside >= MIN_CELL) size = beside;
        else if (below >= MIN_CELL && (room >= 600 || Math.floor(room / cols) >= 20)) size = below;
        else if (room < 600) size = Math.floor(room / cols) >= 20 ? Math.floor(room / cols) : TAP_CELL;
        else size = MIN_CELL;
      }
      this.root.classList.toggle('gw-large', cols * MIN_CELL + CLUES_BESIDE > 1000);
      if (size !== this.cellSize) {
        this.cellSize = size;
        this.root.style.setProperty('--gw-cell', size + 'px');
        this.placeInput();
        if (this.cells) this.keepCursorInView(true);
      }
    }

    setZoom(size) {
      this.zoom = clamp(Math.round(size), 12, 64);
      this.fit();
    }

    placeInput() {
      const cell = this.player.touch && this.cells && this.cells[this.board.cursor];
      if (!cell) return;
      this.input.style.top = cell.offsetTop + 'px';
      this.input.style.left = cell.offsetLeft + 'px';
    }

    // Scrolls the grid's box and the page so that the cursor's square, and
    // its whole word where it fits, shows below the clue bar.
    keepCursorInView(force) {
      const b = this.board;
      const cursor = this.cells[b.cursor];
      if (!cursor) return;
      if (!force && this.shownCursor === b.cursor && this.shownDirection === b.direction) return;
      this.shownCursor = b.cursor;
      this.shownDirection = b.direction;
      const word = b.wordCells().map((c) => this.cells[c]).filter((e) => e);
      const first = word[0] || cursor;
      const last = word[word.length - 1] || cursor;
      const wrap = this.wrap;
      const pad = Math.ceil(this.cellSize / 2);
      // A span that does not fit the room is none: the cursor alone shows.
      const show = (from, to, room) => (to - from + 2 * pad > room ? [-1, -1] : [from, to]);
      // Sideways, in the grid's own box.
      if (wrap.scrollWidth > wrap.clientWidth) {
        let [l, r] = show(first.offsetLeft, last.offsetLeft + last.offsetWidth, wrap.clientWidth);
        if (l < 0) {
          l = cursor.offsetLeft;
          r = cursor.offsetLeft + cursor.offsetWidth;
        }
        let left = wrap.scrollLeft;
        if (r + pad > left + wrap.clientWidth) left = r + pad - wrap.clientWidth;
        if (l - pad < left) left = l - pad;
        if (Math.abs(left - wrap.scrollLeft) >= 1) wrap.scrollLeft = Math.max(0, left);
      }
      // Up and down, in the page, below the clue bar that stays on top;
      // only while the solver is in the grid (never on its own at load).
      if (!this.root.contains(document.activeElement)) return;
      const view = window.visualViewport;
      const bottom = view ? view.height : window.innerHeight;
      const bar = this.player.clueBar.getBoundingClientRect();
      const top = Math.max(0, bar.bottom);
      const f = first.getBoundingClientRect();
      const t = last.getBoundingClientRect();
      let [y0, y1] = show(f.top, t.bottom, bottom - top);
      if (y0 === -1 && y1 === -1) {
        const c = cursor.getBoundingClientRect();
        y0 = c.top;
        y1 = c.bottom;
      }
      let by = 0;
      if (y1 + 4 > bottom) by = y1 + 4 - bottom;
      if (y0 - by - 4 < top) by = y0 - 4 - top;
      if (Math.abs(by) >= 1) window.scrollBy(0, by);
    }

    // Drawing: only what changed is touched.
    render() {
      const b = this.board;
      const finished = this.player.finished;
      const word = new Set(b.wordCells());
      const other = b.wordAt(b.cursor, 1 - b.direction);
      const cross = new Set(other >= 0 ? b.words[other].cells : []);
      const drawn = this.drawn;
      for (let cell = 1; cell <= CELLS; ++cell) {
        const e = this.cells[cell];
        if (!e) continue;
        let cls = 'gw-cell';
        if (b.separator[cell]) cls += ' gw-sep';
        if (!finished) {
          if (cell === b.cursor) cls += ' gw-cursor';
          else if (word.has(cell)) cls += ' gw-word';
          else if (cross.has(cell)) cls += ' gw-cross';
        }
        if (b.wrong[cell]) cls += ' gw-wrong';
        if (b.revealed[cell]) cls += ' gw-revealed';
        if (b.pencil[cell]) cls += ' gw-pencil';
        if (drawn.cls[cell] !== cls) e.className = drawn.cls[cell] = cls;
        const shown = b.shown(cell);
        if (drawn.text[cell] !== shown) e.textContent = drawn.text[cell] = shown;
        let label = this.labels[cell];
        if (b.separator[cell]) label += ', separator ' + shown;
        else label += shown ? ', letter ' + shown : ', empty';
        if (b.pencil[cell]) label += ', pencilled';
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
          now.setAttribute('aria-describedby', this.player.clueBar.id);
        }
        this.tabCell = b.cursor;
      }
      this.renderClues();
      this.placeInput();
    }

    renderClues() {
      const b = this.board;
      const finished = this.player.finished;
      const current = b.currentWord();
      const crossing = b.wordAt(b.cursor, 1 - b.direction);
      this.clueItems.forEach((item, index) => {
        if (!item) return;
        const w = b.words[index];
        const filled = w.cells.every((c) => !b.isEditable(c) || b.typed[c]);
        const cls = 'gw-clue' + (index === current && !finished ? ' gw-current' : '') +
          (index === crossing && !finished ? ' gw-crossing' : '') + (filled ? ' gw-done' : '');
        if (item.className !== cls) item.className = cls;
      });
      const bar = this.player;
      if (finished) {
        bar.clueBarLabel.textContent = '';
        bar.clueBarText.textContent = b.isSolved() && !b.anyRevealed() ? 'Solved! Well done.' : 'The answers are shown.';
        return;
      }
      if (current < 0) return;
      const w = b.words[current];
      const label = w.number + ' ' + (w.direction === ACROSS ? this.params.acrossLabel : this.params.downLabel);
      if (bar.clueBarLabel.textContent !== label || bar.clueBarText.textContent !== w.clue) {
        bar.clueBarLabel.textContent = label;
        bar.clueBarText.textContent = w.clue;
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

  // The solver's progress kept in the browser, and the clock: time is read
  // from the system clock while the puzzle is being played, so a busy or
  // throttled page never loses seconds.
  class Progress {
    constructor(key) {
      this.key = key;
      this.elapsed = 0; // milliseconds before `since`
      this.since = -1; // when the clock last started; -1: stopped
    }

    static now() {
      return typeof performance !== 'undefined' && performance.now ? performance.now() : Date.now();
    }

    seconds() {
      const running = this.since >= 0 ? Progress.now() - this.since : 0;
      return Math.floor((this.elapsed + running) / 1000);
    }

    setSeconds(seconds) {
      this.elapsed = seconds * 1000;
      if (this.since >= 0) this.since = Progress.now();
    }

    run(on) {
      if (on && this.since < 0) this.since = Progress.now();
      else if (!on && this.since >= 0) {
        this.elapsed += Progress.now() - this.since;
        this.since = -1;
      }
    }

    storage() {
      try {
        return window.localStorage || null;
      } catch (e) {
        return null;
      }
    }

    save(board) {
      const store = this.storage();
      if (!store) return;
      try {
        if (board.filledCount() === 0) store.removeItem(this.key);
        else store.setItem(this.key, JSON.stringify(Object.assign({ v: 1, seconds: this.seconds() }, board.save())));
      } catch (e) {
        // Full or refused storage: progress is simply not kept.
      }
    }

    forget() {
      const store = this.storage();
      try {
        if (store) store.removeItem(this.key);
      } catch (e) {
        // Nothing to forget.
      }
    }

    read() {
      const store = this.storage();
      try {
        const saved = store && JSON.parse(store.getItem(this.key) || 'null');
        return saved && typeof saved === 'object' ? saved : null;
      } catch (e) {
        return null;
      }
    }
  }

  // The keys, the pointer and the menus of one player: every key and tap
  // becomes a move on the board or a command of the player.
  class Input {
    constructor(player) {
      this.player = player;
    }

    bindEvents(bar) {
      const p = this.player;
      p.grid.addEventListener('pointerdown', (e) => {
        p.touch = e.pointerType === 'touch' || e.pointerType === 'pen';
      });
      p.grid.addEventListener('click', (e) => {
        const target = /** @type {HTMLElement | null} */ (/** @type {HTMLElement} */ (e.target)
          .closest('[role="gridcell"]'));
        if (!target || p.finished) return;
        p.resumeIfPaused();
        p.board.click(cellAt(+target.dataset.row, +target.dataset.col));
        p.update(false);
        p.focusCursor();
      });
      p.grid.addEventListener('keydown', (e) => this.onKey(e));
      p.grid.addEventListener('focusin', () => p.root.classList.add('gw-focused'));
      p.grid.addEventListener('focusout', () => p.root.classList.remove('gw-focused'));
      // The phone's own keyboard types into the hidden field; whatever it
      // puts there is taken as typing and the field is reset.
      p.input.addEventListener('keydown', (e) => this.onKey(e));
      p.input.addEventListener('input', () => this.onInput());
      p.input.addEventListener('focus', () => p.root.classList.add('gw-focused'));
      p.input.addEventListener('blur', () => p.root.classList.remove('gw-focused'));
      this.bindPinch();
      p.view.clues.addEventListener('click', (e) => {
        const item = /** @type {HTMLElement | null} */ (/** @type {HTMLElement} */ (e.target).closest('.gw-clue'));
        if (!item || p.finished) return;
        p.board.goToWord(+item.dataset.word);
        p.update(false);
        p.focusCursor();
      });
      bar.addEventListener('click', (e) => {
        const b = /** @type {HTMLElement} */ (e.target).closest('button');
        if (!b) return;
        if (b.classList.contains('gw-menu-button')) return this.toggleMenu(b);
        this.closeMenus();
        p.command(b.dataset.command);
      });
      document.addEventListener('click', (e) => {
        const target = /** @type {HTMLElement} */ (e.target);
        if (!target.closest || !target.closest('.gw-menu')) this.closeMenus();
      });
      // The commands' keys work wherever the focus is in the player.
      p.root.addEventListener('keydown', (e) => {
        if (e.key === 'Escape' && this.closeMenus()) {
          e.preventDefault();
          return;
        }
        const plain = !e.ctrlKey && !e.altKey && !e.metaKey;
        const command = e.key === '?' && plain ? 'help' : shortcutOf(e);
        if (!command || p.openDialogElement) return;
        e.preventDefault();
        e.stopPropagation();
        p.command(command);
      }, true);
      const keep = () => {
        p.clockRuns();
        p.saveProgress();
      };
      window.addEventListener('pagehide', keep);
      document.addEventListener('visibilitychange', keep);
    }

    // Two fingers on the grid choose the square size.
    bindPinch() {
      const p = this.player;
      let start = 0;
      let startSize = 0;
      const spread = (e) => Math.hypot(e.touches[0].clientX - e.touches[1].clientX,
        e.touches[0].clientY - e.touches[1].clientY);
      p.wrap.addEventListener('touchstart', (e) => {
        if (e.touches.length !== 2) return;
        start = spread(e);
        startSize = p.view.cellSize;
      }, { passive: true });
      p.wrap.addEventListener('touchmove', (e) => {
        if (e.touches.length !== 2 || !start) return;
        e.preventDefault();
        p.view.setZoom(startSize * spread(e) / start);
      }, { passive: false });
      p.wrap.addEventListener('touchend', () => {
        start = 0;
      });
    }

    toggleMenu(opener) {
      const list = opener.nextElementSibling;
      const open = list.hidden;
      this.closeMenus();
      list.hidden = !open;
      opener.setAttribute('aria-expanded', String(open));
      if (open) list.querySelector('button').focus();
    }

    // Closes the open menus; whether one was open.
    closeMenus() {
      const p = this.player;
      let closed = false;
      for (const list of p.root.querySelectorAll('.gw-menu-list')) {
        if (!list.hidden) {
          closed = true;
          list.previousElementSibling.focus();
        }
        list.hidden = true;
        list.previousElementSibling.setAttribute('aria-expanded', 'false');
      }
      return closed;
    }

    onKey(e) {
      const p = this.player;
      if (e.ctrlKey || e.metaKey || e.altKey || p.finished || e.isComposing) return;
      const b = p.board;
      let typed = false;
      switch (e.key) {
        case 'ArrowLeft': b.arrow(0, -1); break;
        case 'ArrowRight': b.arrow(0, 1); break;
        case 'ArrowUp': b.arrow(-1, 0); break;
        case 'ArrowDown': b.arrow(1, 0); break;
        case ' ': b.toggleDirection(); break;
        case 'Enter': b.toggleDirection(); break;
        case 'Tab': {
          // Past the last clue (or before the first) Tab leaves the grid.
          const now = b.currentWord();
          if (e.shiftKey ? now <= 0 : now >= b.words.length - 1) return;
          b.nextWord(e.shiftKey ? -1 : 1);
          break;
        }
        case 'Escape':
          e.preventDefault();
          this.leaveGrid();
          return;
        case 'Backspace': b.backspace(); typed = true; break;
        case 'Delete': b.deleteLetter(); typed = true; break;
        case 'Home': b.cursor = b.wordCells().find((c) => b.isEditable(c)) || b.cursor; break;
        case 'End': b.cursor = b.wordCells().filter((c) => b.isEditable(c)).pop() || b.cursor; break;
        default:
          if (Array.from(e.key).length !== 1) return;
          if (!b.type(e.key, p.pencil)) {
            e.preventDefault();
            return;
          }
          typed = true;
      }
      e.preventDefault();
      p.resumeIfPaused();
      p.update(typed);
      p.focusCursor();
    }

    // Escape: on to the toolbar's first command.
    leaveGrid() {
      const p = this.player;
      const first = p.bar.querySelector('button:not([disabled])');
      if (first) first.focus();
    }

    onInput() {
      const p = this.player;
      const v = p.input.value;
      if (v.length < SENTINEL.length) p.board.backspace();
      else for (const c of Array.from(v.slice(SENTINEL.length))) p.board.type(c, p.pencil);
      p.input.value = SENTINEL;
      if (p.finished) return;
      p.resumeIfPaused();
      p.update(true);
      p.focusCursor();
    }
  }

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
      this.pencil = false;
      this.userPaused = false;
      this.waiting = false; // a question at the start holds the clock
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
      this.board.skipFilled = this.params.skipFilled || readSetting(SKIP_FILLED) === 'true';
      if (!this.board.words.length) return this.fail('This puzzle has no words to solve.');
      this.progress = new Progress('gridwright-progress-' + hashBytes(bytes.subarray(0, FORMAT.Size)));
      this.finished = false;
      this.gaveUp = false;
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
      // The puzzle's title is the page's main heading. A page whose own
      // header already shows it keeps the heading for screen readers only.
      const title = r.title.trim() || document.title.trim() || 'Crossword';
      if (!document.querySelector('h1')) {
        const heading = el('h1', { class: 'gw-title' }, title);
        const pageHeader = document.querySelector('header');
        if (pageHeader && pageHeader.textContent.toLowerCase().includes(title.toLowerCase())) {
          heading.classList.add('gw-visually-hidden');
        }
        head.append(heading);
      }
      if (p.author) head.append(el('p', { class: 'gw-author' }, 'by ' + p.author));

      const bar = el('div', { class: 'gw-toolbar', role: 'toolbar', 'aria-label': 'Puzzle' });
      if (p.useTimer) {
        this.timer = el('span', { class: 'gw-timer', role: 'timer', 'aria-label': 'Time' }, '0:00');
        this.pauseButton = this.button('pause', 'Pause', 'gw-button gw-small');
        this.pauseButton.setAttribute('aria-pressed', 'false');
        const clockBox = el('div', { class: 'gw-clock' });
        clockBox.append(this.timer, this.pauseButton);
        bar.append(clockBox);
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
          ['reveal-puzzle', 'Puzzle', 'Reveal Puzzle'],
        ]));
      }
      if (!p.noGiveUp) tools.append(this.button('give-up', 'I Give Up'));
      tools.append(this.button('start-over', 'Start Over'));
      this.pencilButton = this.button('pencil', 'Pencil');
      this.pencilButton.setAttribute('aria-pressed', 'false');
      tools.append(this.pencilButton);
      tools.append(this.menu('More', [
        ['skip-filled', 'Skip filled squares', 'Skip filled squares while typing'],
        ['zoom-in', 'Larger squares', 'Larger squares'],
        ['zoom-out', 'Smaller squares', 'Smaller squares'],
        ['print', 'Print', 'Print'],
        ['download', 'Download (.ipuz)', 'Download the puzzle as an .ipuz file'],
        ['help', 'Keys', 'Keyboard shortcuts'],
      ]));
      const help = this.button('help', '?', 'gw-button gw-small');
      help.setAttribute('aria-label', 'Keyboard shortcuts');
      tools.append(help);
      bar.append(tools);
      this.bar = bar;

      this.clueBar = el('div', { class: 'gw-cluebar', id: 'gw-cluebar-' + (++playerCount) });
      this.clueBarLabel = el('span', { class: 'gw-cluebar-label' });
      this.clueBarText = el('span', { class: 'gw-cluebar-text' });
      this.clueBar.append(this.clueBarLabel, this.clueBarText);

      const main = el('div', { class: 'gw-main' });
      this.view = new GridView(this);
      main.append(this.view.build(), this.view.buildClues());
      this.wrap = this.view.wrap;
      this.grid = this.view.grid;
      this.input = this.view.input;
      this.cells = this.view.cells;
      this.root.prepend(head, bar, this.status, this.clueBar);
      this.clueBar.after(main);
      if (r.bonus.trim()) {
        this.root.append(el('p', { class: 'gw-bonus' }, 'Bonus question: ' + r.bonus.trim()));
      }
      this.keys = new Input(this);
      this.keys.bindEvents(bar);
      if (typeof ResizeObserver === 'function') new ResizeObserver(() => this.view.fit()).observe(this.root);
      window.addEventListener('resize', () => this.view.fit());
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
      const skip = list.querySelector('[data-command="skip-filled"]');
      if (skip) {
        skip.setAttribute('role', 'menuitemcheckbox');
        skip.setAttribute('aria-checked', String(this.board.skipFilled));
        this.skipItem = skip;
      }
      box.append(opener, list);
      return box;
    }

    focusCursor() {
      if (this.finished) return;
      if (this.touch) {
        this.view.placeInput();
        this.input.focus({ preventScroll: true });
      } else {
        const cell = this.cells[this.board.cursor];
        if (cell) cell.focus({ preventScroll: true });
      }
      this.view.keepCursorInView(false);
    }

    // -------------------------------------------------------------------
    // Commands

    command(name) {
      const b = this.board;
      const p = this.params;
      const solving = ['check-letter', 'check-word', 'check-puzzle', 'reveal-letter', 'reveal-word', 'reveal-puzzle'];
      if ((p.noSolve && solving.includes(name)) || (p.noGiveUp && name === 'give-up')) return;
      switch (name) {
        case 'help': return this.showHelp();
        case 'print': return this.print();
        case 'download': return this.download();
        case 'zoom-in': return this.view.setZoom(this.view.cellSize + 4);
        case 'zoom-out': return this.view.setZoom(this.view.cellSize - 4);
        case 'pause': return this.togglePause();
        case 'skip-filled':
          b.skipFilled = !b.skipFilled;
          this.skipItem.setAttribute('aria-checked', String(b.skipFilled));
          writeSetting(SKIP_FILLED, String(b.skipFilled));
          this.announce(b.skipFilled ? 'Typing skips filled squares.' : 'Typing goes to the next square.');
          return this.focusCursor();
      }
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
        case 'reveal-puzzle':
          b.reveal(b.editable);
          return this.finish(false);
        case 'pencil':
          this.pencil = !this.pencil;
          this.pencilButton.setAttribute('aria-pressed', String(this.pencil));
          this.root.classList.toggle('gw-pencil-mode', this.pencil);
          this.announce(this.pencil ? 'Pencil on: letters are tentative.' : 'Pencil off.');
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
            this.gaveUp = false;
            this.root.classList.remove('gw-finished', 'gw-gave-up');
            this.fullNotice = false;
            this.progress.setSeconds(0);
            this.progress.forget();
            this.clockRuns();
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

    render() {
      this.view.render();
      if (this.timer) this.timer.textContent = clock(this.progress.seconds());
      for (const button of this.bar.querySelectorAll('button')) {
        const always = ['start-over', 'print', 'download', 'help', 'zoom-in', 'zoom-out', 'skip-filled'];
        const command = button.dataset.command;
        button.disabled = this.finished && !!command && !always.includes(command);
      }
    }

    finish(won) {
      this.finished = true;
      this.gaveUp = !won;
      this.root.classList.add('gw-finished');
      this.root.classList.toggle('gw-gave-up', !won);
      this.clockRuns();
      this.render();
      this.progress.forget();
      const time = this.params.useTimer ? ' in ' + clock(this.progress.seconds()) : '';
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

    // -------------------------------------------------------------------
    // Dialogs: native modal dialogs, which keep the focus inside them and
    // close on Escape.

    // Returns the function that closes the dialog with an answer; the
    // answer takes effect at once (Escape closes it with none).
    openDialog(attrs, children, focus, onClose) {
      const dialog = /** @type {HTMLDialogElement} */ (el('dialog', attrs));
      dialog.append(...children);
      this.root.append(dialog);
      this.openDialogElement = dialog;
      let done = false;
      const finish = (value) => {
        if (done) return;
        done = true;
        if (dialog.open) dialog.close(value);
        dialog.remove();
        this.openDialogElement = null;
        if (onClose) onClose(value);
        this.focusCursor();
      };
      dialog.addEventListener('close', () => finish(dialog.returnValue));
      if (typeof dialog.showModal === 'function') dialog.showModal();
      else dialog.setAttribute('open', '');
      if (focus) focus.focus();
      return finish;
    }

    showCongratulation(text) {
      const picture = el('img', { class: 'gw-win-picture', src: 'win.png', alt: '' });
      picture.addEventListener('error', () => picture.remove());
      const close = this.button('close', 'Close', 'gw-button gw-primary');
      const closeDialog = this.openDialog({ class: 'gw-card gw-win', 'aria-label': 'Congratulations' },
        [picture, el('h2', null, 'Congratulations!'), el('p', null, text.replace(/^Congratulations! /, '')), close],
        close);
      close.addEventListener('click', () => closeDialog(''));
    }

    // A question in the page (never a blocking browser dialog); Escape
    // answers no.
    ask(question, yes, no) {
      return new Promise((resolve) => {
        const yesButton = this.button('yes', yes, 'gw-button gw-primary');
        const noButton = this.button('no', no);
        const buttons = el('div', { class: 'gw-card-buttons' });
        buttons.append(yesButton, noButton);
        const closeDialog = this.openDialog({ class: 'gw-card', role: 'alertdialog', 'aria-label': question },
          [el('p', null, question), buttons], yesButton, (value) => resolve(value === 'yes'));
        yesButton.addEventListener('click', () => closeDialog('yes'));
        noButton.addEventListener('click', () => closeDialog('no'));
      });
    }

    showHelp() {
      if (this.openDialogElement) return;
      const table = el('table', { class: 'gw-keys' });
      const body = el('tbody');
      const p = this.params;
      const rows = MOVES.concat(SHORTCUTS.filter((s) => {
        if (p.noSolve && /^(check|reveal)/.test(String(s[2]))) return false;
        if (p.noGiveUp && s[2] === 'give-up') return false;
        return !(s[2] === 'pause' && !p.useTimer);
      }).map((s) => [String(s[0]), String(s[1])]));
      for (const [keys, what] of rows) {
        const tr = el('tr');
        tr.append(el('th', { scope: 'row' }, keys), el('td', null, what));
        body.append(tr);
      }
      table.append(body);
      const close = this.button('close', 'Close', 'gw-button gw-primary');
      const closeDialog = this.openDialog({ class: 'gw-card gw-help', 'aria-labelledby': 'gw-help-' + playerCount },
        [el('h2', { id: 'gw-help-' + playerCount }, 'Keyboard shortcuts'), table, close], close);
      close.addEventListener('click', () => closeDialog(''));
    }

    // Prints the empty grid and the clues; after giving up, the answers.
    print() {
      this.keys.closeMenus();
      if (typeof window.print === 'function') window.print();
    }

    // The puzzle as an .ipuz file (JSON), saved by the browser.
    download() {
      const data = JSON.stringify(toIpuz(this.board, this.record, this.params), null, 1);
      const name = (this.record.title.trim() || 'crossword').replace(/[\\/:*?"<>|\u0000-\u001f]+/g, ' ').trim();
      const url = URL.createObjectURL(new Blob([data], { type: 'application/json' }));
      const link = el('a', { href: url, download: (name || 'crossword') + '.ipuz', hidden: '' });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    }

    // -------------------------------------------------------------------
    // Progress and timer

    saveProgress() {
      if (!this.board || this.finished) return;
      this.progress.save(this.board);
    }

    offerProgress() {
      const saved = this.progress.read();
      if (!saved) return;
      const probe = new Board(this.record, this.params.separators);
      if (!probe.restore(saved)) return this.progress.forget();
      const seconds = clamp(Math.floor(+saved.seconds) || 0, 0, 359999);
      const time = this.params.useTimer ? ' in ' + clock(seconds) : '';
      this.waiting = true;
      this.clockRuns();
      this.ask('You have played this puzzle before: ' + probe.filledCount() + ' of ' + probe.editable.length +
        ' squares filled' + time + '. Resume where you left off?', 'Resume', 'Start Over').then((yes) => {
        this.waiting = false;
        if (yes) {
          this.board.restore(saved);
          this.progress.setSeconds(seconds);
          this.update(false);
          this.announce('Welcome back! Your letters are filled in again.');
        } else {
          this.progress.forget();
        }
        this.clockRuns();
        this.focusCursor();
      });
    }

    // Starts or stops the clock as the page and the solver allow.
    clockRuns() {
      const hidden = typeof document !== 'undefined' && document.hidden;
      this.progress.run(!this.finished && !this.userPaused && !this.waiting && !hidden);
      if (this.timer) this.timer.textContent = clock(this.progress.seconds());
    }

    togglePause() {
      if (!this.timer || this.finished) return;
      this.userPaused = !this.userPaused;
      this.root.classList.toggle('gw-paused', this.userPaused);
      this.pauseButton.textContent = this.userPaused ? 'Resume' : 'Pause';
      this.pauseButton.setAttribute('aria-pressed', String(this.userPaused));
      this.announce(this.userPaused ? 'Paused. Type or press Resume to go on.' : '');
      this.clockRuns();
    }

    resumeIfPaused() {
      if (this.userPaused) this.togglePause();
    }

    startTimer() {
      this.clockRuns();
      let shown = -1;
      let saved = 0;
      this.interval = setInterval(() => {
        const seconds = this.progress.seconds();
        if (seconds === shown) return;
        shown = seconds;
        if (this.timer) this.timer.textContent = clock(seconds);
        if (seconds - saved >= 10) {
          saved = seconds;
          this.saveProgress();
        }
      }, 250);
    }
  }

  // The solver's choices that hold for every puzzle, kept in the browser.
  const SKIP_FILLED = 'gridwright-skip-filled';
  function readSetting(key) {
    try {
      return window.localStorage ? window.localStorage.getItem(key) : null;
    } catch (e) {
      return null;
    }
  }
  function writeSetting(key, value) {
    try {
      if (window.localStorage) window.localStorage.setItem(key, value);
    } catch (e) {
      // Refused storage: the choice holds for this page only.
    }
  }

  // The command a key asks for, or '' (Alt with a letter, digit or sign;
  // never Ctrl or the Command key, which stay the browser's).
  function shortcutOf(e) {
    if (!e.altKey || e.ctrlKey || e.metaKey) return '';
    for (const [, , command, code, shift] of SHORTCUTS) {
      if (e.code === code && (shift === e.shiftKey || code === 'Equal' || code === 'Minus')) return command;
    }
    return '';
  }

  // The puzzle in the ipuz format (a crossword in JSON): the grid with its
  // numbers and blocks, the answers and the clues.
  function toIpuz(board, record, params) {
    const puzzle = [];
    const solution = [];
    for (let row = 1; row <= board.rows; ++row) {
      const p = [];
      const s = [];
      for (let col = 1; col <= board.cols; ++col) {
        const cell = cellAt(row, col);
        if (board.isLetterCell(cell)) {
          const n = board.number[cell] || 0;
          p.push(board.separator[cell] ? { cell: n, value: decodeByte(board.answer[cell]) } : n);
          s.push(decodeByte(upcaseLetter(board.answer[cell])));
        } else if (board.square[cell]) {
          p.push('#');
          s.push('#');
        } else {
          p.push(null);
          s.push(null);
        }
      }
      puzzle.push(p);
      solution.push(s);
    }
    const clues = {};
    for (const [direction, name] of [[ACROSS, 'Across'], [DOWN, 'Down']]) {
      const list = board.words.filter((w) => w.direction === direction).map((w) => [w.number, w.clue]);
      if (list.length) clues[name] = list;
    }
    const ipuz = {
      version: 'http://ipuz.org/v2',
      kind: ['http://ipuz.org/crossword#1'],
      title: record.title.trim(),
      dimensions: { width: board.cols, height: board.rows },
      block: '#',
      empty: 0,
      puzzle,
      solution,
      clues,
    };
    if (params.author) ipuz.author = params.author;
    if (record.bonus.trim()) ipuz.notes = 'Bonus question: ' + record.bonus.trim();
    return ipuz;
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

  const api = { FORMAT, parseRecord, Board, Progress, readParams, separatorChars, upcaseLetter, hashBytes, embeddedBytes,
    toIpuz, shortcutOf, SHORTCUTS };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.GridwrightPlayer = api;
  if (typeof document !== 'undefined') {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
    else start();
  }
})(typeof window !== 'undefined' ? window : globalThis);
