// The page's script: the screen, the keyboard, the address and the panel.
//
// The program (compiled to WebAssembly, in the script after this one) calls
// Module.hostelryPage to show its 80x25 cells, to take the keys queued here
// and to wait for the next one (src/frontends/web/), and tells it the recipe of the
// inn on screen after every turn, which goes into the address, so that a
// link opens exactly that inn. The page starts the program with the address
// and the data directory as its two arguments. It makes no request of any
// kind: the data files are built in, and the user's own are read from disk
// and kept in this tab's session storage. Everything from a data file is
// put on the page as text, never as markup.
'use strict';
(function () {
  const ROWS = 25;
  const COLUMNS = 80;
  const SAVED_KEY = 'hostelry-saved-inns';
  const OWN_DATA_KEY = 'hostelry-own-data';
  const OWN_DIR = '/own';
  const SHIPPED_DIR = '/data';
  const UPLOAD_DIR = '/upload';
  const DATA_FILES = { innname: 'innname.txt', menu: 'Menu.txt' };
  // Keys that never reach the program: the browser's and the system's own.
  const PASSED_ON = new Set(['Tab', 'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock',
    'ScrollLock', 'Dead', 'Unidentified', 'OS', 'ContextMenu', 'Compose']);

  const $ = (id) => document.getElementById(id);
  const screenEl = $('screen');
  const page = {
    session: 0,          // the program's session, for its exported functions
    waiting: false,      // the program waits for a key
    waits: 0,            // how many waits for a key have begun
    finished: false,     // the program has ended
    address: '',         // the recipe of the inn on screen
    name: '',
    firstScreenMs: null, // from the start of the page's load to the first wait for a key
  };

  // --- The screen ----------------------------------------------------------
  const spans = [];
  const shown = new Uint32Array(ROWS * COLUMNS).fill(0xffffffff);
  let cursorAt = -1;
  for (let i = 0; i < ROWS * COLUMNS; i++) {
    const span = document.createElement('span');
    span.className = 'f7 b0';
    span.textContent = ' ';
    span.dataset.cell = String(i);
    spans.push(span);
  }
  screenEl.append(...spans);

  // One word a cell: glyph (16 bits), foreground 0..31 from bit 16,
  // background 0..15 from bit 21.
  page.show = function (words, cursorRow, cursorColumn, cursorVisible) {
    for (let i = 0; i < words.length; i++) {
      const word = words[i];
      if (word === shown[i]) continue;
      shown[i] = word;
      const foreground = (word >>> 16) & 31;
      const background = (word >>> 21) & 15;
      spans[i].textContent = String.fromCharCode(word & 0xffff);
      spans[i].className = `f${foreground & 15} b${background & 7}${foreground >= 16 ? ' blink' : ''}`;
    }
    const at = cursorVisible ? (cursorRow - 1) * COLUMNS + (cursorColumn - 1) : -1;
    if (at !== cursorAt) {
      if (cursorAt >= 0) spans[cursorAt].classList.remove('cursor');
      if (at >= 0 && at < spans.length) spans[at].classList.add('cursor');
      cursorAt = at;
    }
  };

  // The screen as shown: each row's characters and each cell's colours.
  page.readScreen = function () {
    const rows = [];
    for (let r = 0; r < ROWS; r++) {
      const row = { text: '', foreground: [], background: [] };
      for (let c = 0; c < COLUMNS; c++) {
        const span = spans[r * COLUMNS + c];
        row.text += span.textContent;
        const f = Number(/\bf(\d+)/.exec(span.className)[1]);
        row.foreground.push(span.classList.contains('blink') ? f + 16 : f);
        row.background.push(Number(/\bb(\d+)/.exec(span.className)[1]));
      }
      rows.push(row);
    }
    return rows;
  };

  // Cells 80 wide and twice as high, as large as the window allows.
  function fit() {
    const wide = window.innerWidth >= 1000;
    const width = window.innerWidth - 24 - (wide ? 320 : 0);
    const height = window.innerHeight - 24;
    const cell = Math.max(3, Math.floor(Math.min(width / COLUMNS, height / ROWS / 2) * 4) / 4);
    screenEl.style.setProperty('--cell-width', `${cell}px`);
    screenEl.style.setProperty('--cell-height', `${cell * 2}px`);
    screenEl.style.setProperty('--glyph-size', `${cell * 1.7}px`);
  }
  window.addEventListener('resize', fit);
  fit();

  // --- Keys and clicks -----------------------------------------------------
  const keys = [];
  let wake = null;

  function pushKey(name) {
    keys.push(name);
    if (wake) {
      const resolve = wake;
      wake = null;
      page.waiting = false;
      resolve();
    }
  }
  page.takeKey = () => (keys.length ? keys.shift() : null);
  page.keyArrived = function () {
    if (keys.length) return Promise.resolve();
    if (page.firstScreenMs === null) page.firstScreenMs = performance.now();
    page.waits++;
    page.waiting = true;
    return new Promise((resolve) => { wake = resolve; });
  };

  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey || PASSED_ON.has(event.key)) return;
    // A button, link or file picker with the focus keeps Enter and space;
    // every other key still goes to the program.
    const target = event.target;
    if (target instanceof Element && target !== screenEl && target.closest('textarea, select')) return;
    if (target instanceof Element && target !== screenEl && (event.key === 'Enter' || event.key === ' ') &&
        target.closest('button, a, input, summary, label')) return;
    event.preventDefault();
    if (page.finished) restart();
    else pushKey(event.key);
  });

  // The menu item drawn at a cell, as the program knows it; 0 for none.
  function itemAt(index) {
    if (!page.session) return 0;
    return Module._hostelry_page_item_at(page.session, Math.floor(index / COLUMNS) + 1, (index % COLUMNS) + 1);
  }
  screenEl.addEventListener('click', (event) => {
    screenEl.focus();
    if (page.finished) {
      restart();
      return;
    }
    const span = event.target instanceof Element ? event.target.closest('span[data-cell]') : null;
    const item = span ? itemAt(Number(span.dataset.cell)) : 0;
    // A function key chooses its item at once, whatever is highlighted.
    if (item) pushKey(`F${item}`);
  });
  screenEl.addEventListener('mousemove', (event) => {
    const span = event.target instanceof Element ? event.target.closest('span[data-cell]') : null;
    screenEl.style.cursor = span && itemAt(Number(span.dataset.cell)) ? 'pointer' : 'default';
  });

  // --- The address and the panel -------------------------------------------
  function notice(text) {
    $('notice').textContent = text;
  }
  page.notice = notice;

  function describe(address) {
    const parts = new URLSearchParams(address);
    const words = [];
    for (const name of ['seed', 'class', 'size', 'locality', 'time']) {
      if (parts.has(name)) words.push(name === 'seed' ? `seed ${parts.get(name)}` : parts.get(name));
    }
    if (parts.get('then')) words.push(`then ${parts.get('then').split(',').join(', ')}`);
    if (parts.get('data') === 'own') words.push('own data files');
    return words.join(' · ');
  }

  page.attach = (session) => { page.session = session; };
  page.innShown = function (address, name) {
    page.address = address;
    page.name = name;
    history.replaceState(null, '', `#${address}`);
    $('recipe-link').href = `#${address}`;
    $('recipe-link').textContent = describe(address);
    document.title = name ? `${name} \u2014 hostelry` : 'hostelry';
  };
  page.ended = function () {
    page.finished = true;
    notice('The program has ended. Press a key or click the screen for a new inn.');
  };

  function restart() {
    const own = ownDataInUse ? 'data=own' : '';
    history.replaceState(null, '', `${location.pathname}${location.search}#${own}`);
    location.reload();
  }
  // A recipe typed or pasted into the address, or a saved inn's link: open it.
  window.addEventListener('hashchange', () => {
    if (location.hash.slice(1) !== page.address) location.reload();
  });

  // The inn on screen in a format, named by its --format word.
  page.exportInn = function (format) {
    if (!page.session) return null;
    const size = Module.lengthBytesUTF8(format) + 1;
    const word = Module._malloc(size);
    Module.stringToUTF8(format, word, size);
    const text = Module.UTF8ToString(Module._hostelry_page_export(page.session, word));
    Module._free(word);
    return text;
  };

  $('copy-markdown').addEventListener('click', async () => {
    const markdown = page.exportInn('markdown');
    if (markdown === null) return;
    try {
      await navigator.clipboard.writeText(markdown);
    } catch (error) {
      const area = document.createElement('textarea');
      area.value = markdown;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    notice('The inn is on the clipboard as Markdown.');
  });

  // Saves text or bytes as a file.
  function download(contents, fileName, type) {
    const url = URL.createObjectURL(new Blob([contents], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }
  $('download-json').addEventListener('click', () => {
    const json = page.exportInn('json');
    if (json === null) return;
    const seed = new URLSearchParams(page.address).get('seed') || 'inn';
    download(json, `inn-${seed}.json`, 'application/json');
  });
  // The maps: the battle map for virtual tabletops, its image alone (which
  // the battle map carries in base64, so the image needs no binary export),
  // and the drawing to print, each as --print writes it.
  function mapFileName(extension) {
    return `inn-${new URLSearchParams(page.address).get('seed') || 'inn'}.${extension}`;
  }
  $('download-battle-map').addEventListener('click', () => {
    const battleMap = page.exportInn('uvtt');
    if (battleMap !== null) download(battleMap, mapFileName('dd2vtt'), 'application/json');
  });
  $('download-map-png').addEventListener('click', () => {
    const battleMap = page.exportInn('uvtt');
    if (battleMap === null) return;
    const image = Uint8Array.from(atob(JSON.parse(battleMap).image), (c) => c.charCodeAt(0));
    download(image, mapFileName('png'), 'image/png');
  });
  $('download-map-svg').addEventListener('click', () => {
    const drawing = page.exportInn('svg');
    if (drawing !== null) download(drawing, mapFileName('svg'), 'image/svg+xml');
  });
  // The handout is a page of its own (no script, its own policy), opened
  // from memory in a new tab for reading and printing.
  $('handout').addEventListener('click', () => {
    const html = page.exportInn('html');
    if (html === null) return;
    const url = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
    if (!window.open(url, '_blank')) {
      const seed = new URLSearchParams(page.address).get('seed') || 'inn';
      download(html, `inn-${seed}.html`, 'text/html');
    }
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });

  // --- Saved inns ------------------------------------------------------------
  function savedInns() {
    try {
      const list = JSON.parse(localStorage.getItem(SAVED_KEY) || '[]');
      return Array.isArray(list) ? list : [];
    } catch (error) {
      return [];
    }
  }
  function showSaved() {
    const list = $('saved');
    list.replaceChildren();
    savedInns().forEach((inn, index) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = `#${inn.address}`;
      link.textContent = inn.name || '(no name)';
      link.title = describe(inn.address);
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'remove';
      remove.addEventListener('click', () => {
        const inns = savedInns();
        inns.splice(index, 1);
        localStorage.setItem(SAVED_KEY, JSON.stringify(inns));
        showSaved();
      });
      item.append(link, remove);
      list.append(item);
    });
  }
  // Keeps the inn on screen in this browser; the number of inns now saved.
  page.saveInn = function () {
    const inns = savedInns();
    inns.push({ name: page.name, address: page.address, saved: new Date().toISOString() });
    localStorage.setItem(SAVED_KEY, JSON.stringify(inns));
    showSaved();
    return inns.length;
  };
  $('save').addEventListener('click', () => {
    if (!page.address) return;
    page.saveInn();
    notice(`Saved ${page.name || 'the inn'}.`);
  });
  window.addEventListener('storage', showSaved);
  showSaved();

  // --- The user's own data files -----------------------------------------
  const toBinary = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return text;
  };
  const fromBinary = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

  function storedOwnData() {
    try {
      const data = JSON.parse(sessionStorage.getItem(OWN_DATA_KEY) || 'null');
      return data && typeof data.innname === 'string' && typeof data.menu === 'string' ? data : null;
    } catch (error) {
      return null;
    }
  }

  function showProblems(problems, refusal) {
    const list = $('data-problems');
    list.replaceChildren();
    if (refusal) {
      const item = document.createElement('li');
      item.className = 'refused';
      item.textContent = refusal;
      list.append(item);
    }
    for (const problem of problems) {
      const item = document.createElement('li');
      item.textContent = problem;
      list.append(item);
    }
  }

  function checkData(directory) {
    const size = Module.lengthBytesUTF8(directory) + 1;
    const name = Module._malloc(size);
    Module.stringToUTF8(directory, name, size);
    const resultPointer = Module._hostelry_page_check_data(name);
    Module._free(name);
    const [verdict, ...lines] = Module.UTF8ToString(resultPointer).split('\n');
    Module._free(resultPointer);
    return { errors: verdict !== 'ok', lines };
  }

  $('data-files').addEventListener('change', async (event) => {
    const input = event.target;
    const picked = {};
    const strangers = [];
    for (const file of input.files) {
      const key = Object.keys(DATA_FILES).find((k) => DATA_FILES[k].toLowerCase() === file.name.toLowerCase());
      if (key) picked[key] = new Uint8Array(await file.arrayBuffer());
      else strangers.push(file.name);
    }
    input.value = '';
    if (!picked.innname && !picked.menu) {
      showProblems([], `${strangers.join(', ') || 'No file'}: the program reads only innname.txt and Menu.txt.`);
      return;
    }
    const FS = Module.FS;
    if (!FS.analyzePath(UPLOAD_DIR).exists) FS.mkdir(UPLOAD_DIR);
    const files = {};
    for (const key of Object.keys(DATA_FILES)) {
      files[key] = picked[key] || FS.readFile(`${SHIPPED_DIR}/${DATA_FILES[key]}`);
      FS.writeFile(`${UPLOAD_DIR}/${DATA_FILES[key]}`, files[key]);
    }
    const result = checkData(UPLOAD_DIR);
    if (result.errors) {
      showProblems(result.lines, 'Refused: these files have errors that would end the program on some inn. ' +
        'The inn on screen stays.');
      return;
    }
    sessionStorage.setItem(OWN_DATA_KEY, JSON.stringify({
      innname: toBinary(files.innname),
      menu: toBinary(files.menu),
      names: Object.keys(picked).map((k) => DATA_FILES[k]),
      problems: result.lines,
    }));
    // The same recipe, rolled again from the user's files.
    const parts = new URLSearchParams(page.address);
    parts.set('data', 'own');
    history.replaceState(null, '', `#${parts.toString().replace(/%2C/g, ',').replace(/%2A/g, '*')}`);
    location.reload();
  });

  $('shipped-data').addEventListener('click', () => {
    sessionStorage.removeItem(OWN_DATA_KEY);
    const parts = new URLSearchParams(page.address);
    parts.delete('data');
    history.replaceState(null, '', `#${parts.toString().replace(/%2C/g, ',').replace(/%2A/g, '*')}`);
    location.reload();
  });

  // --- Start ---------------------------------------------------------------
  let address = location.hash.slice(1);
  const own = storedOwnData();
  const wantsOwn = new URLSearchParams(address).get('data') === 'own';
  const ownDataInUse = wantsOwn && own !== null;
  if (wantsOwn && !ownDataInUse) {
    notice('This link was made with its author\u2019s own data files, which this browser does not hold: ' +
      'the inn was rolled from the shipped data files instead.');
    const parts = new URLSearchParams(address);
    parts.delete('data');
    address = parts.toString().replace(/%2C/g, ',').replace(/%2A/g, '*');
  }
  if (ownDataInUse) {
    $('data-in-use').textContent = `Your own data files are in use (${own.names.join(', ')}; ` +
      'the shipped files for the rest).';
    $('shipped-data').hidden = false;
    if (own.problems && own.problems.length) showProblems(own.problems, '');
  }

  window.hostelryPage = page;
  window.Module = {
    arguments: [address, ownDataInUse ? OWN_DIR : ''],
    hostelryPage: page,
    preRun: [function () {
      if (!ownDataInUse) return;
      Module.FS.mkdir(OWN_DIR);
      Module.FS.writeFile(`${OWN_DIR}/${DATA_FILES.innname}`, fromBinary(own.innname));
      Module.FS.writeFile(`${OWN_DIR}/${DATA_FILES.menu}`, fromBinary(own.menu));
    }],
    print: () => {},
    printErr: (text) => console.warn(text),
  };
  screenEl.focus();
})();
