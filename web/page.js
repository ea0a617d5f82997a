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
  // Keys that never reach the program: the browser's and the system's own
  // (reload, full screen, the developer tools). The page's buttons and the
  // items stand in for F5, F11 and F12: Gossip, New Inn and Quit.
  const PASSED_ON = new Set(['Tab', 'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock',
    'ScrollLock', 'Dead', 'Unidentified', 'OS', 'ContextMenu', 'Compose', 'F5', 'F11', 'F12']);
  // Keys that scroll the page when the screen does not have the focus.
  const SCROLL_KEYS = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home',
    'End', ' ']);
  // Below this width the inn is shown as text in place of the 80x25 screen.
  const NARROW = 600;
  const WIDE = 1000;
  // Items on a touch screen are at least this tall, so a finger can hit them.
  const TOUCH_ROW = 24;
  // The user's own data files, kept in this tab's session storage, together.
  const OWN_DATA_LIMIT = 2 * 1024 * 1024;
  // A removed saved inn can be brought back for this long.
  const UNDO_REMOVE_MS = 20000;

  const $ = (id) => document.getElementById(id);
  const screenEl = $('screen');
  const frameEl = $('screen-frame');
  const page = {
    session: 0,          // the program's session, for its exported functions
    waiting: false,      // the program waits for a key
    waits: 0,            // how many waits for a key have begun
    finished: false,     // the program has ended
    address: '',         // the recipe of the inn on screen
    name: '',
    firstScreenMs: null, // from the start of the page's load to the first wait for a key
    quitKey: 'F12',      // the key of the item that quits, as the text twin names it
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

  // Cells 80 wide and twice as high, as large as the space the page has
  // allows: the viewport's width, which the screen itself cannot widen (a
  // phone lays the page out at its own width). On a touch screen the rows
  // stay tall enough to tap and the screen scrolls sideways in its frame;
  // below NARROW the text twin takes the screen's place.
  const coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : { matches: false };
  function fit() {
    const viewport = window.visualViewport;
    const width = Math.min(document.documentElement.clientWidth || window.innerWidth,
      viewport ? viewport.width : window.innerWidth);
    const height = viewport ? viewport.height : window.innerHeight;
    // A touch screen too low for 25 rows a finger can hit (a phone held
    // sideways) reads the inn as text too.
    const narrow = width < NARROW || (coarse.matches && height < ROWS * TOUCH_ROW + 24);
    document.body.classList.toggle('narrow', narrow);
    document.body.classList.toggle('wide', width >= WIDE);
    const room = width - 24 - (width >= WIDE ? 340 : 0);
    let cell = Math.max(3, Math.floor(Math.min(room / COLUMNS, (height - 24) / ROWS / 2) * 4) / 4);
    if (coarse.matches) cell = Math.max(cell, TOUCH_ROW / 2);
    screenEl.style.setProperty('--cell-width', `${cell}px`);
    screenEl.style.setProperty('--cell-height', `${cell * 2}px`);
    screenEl.style.setProperty('--glyph-size', `${cell * 1.7}px`);
    placeInnButtons(narrow);
  }
  // On a narrow window Save and the downloads follow the pane, near the plan
  // it shows, instead of the side panel far below.
  const innButtons = $('inn-buttons');
  const innButtonsHome = innButtons.previousElementSibling;
  function placeInnButtons(narrow) {
    const pane = $('twin-pane');
    if (narrow && innButtons.previousElementSibling !== pane) pane.after(innButtons);
    if (!narrow && innButtons.previousElementSibling !== innButtonsHome) innButtonsHome.after(innButtons);
  }
  window.addEventListener('resize', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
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
  // What the page's buttons and a tap on an item ask: held until the
  // program waits for a key, so that none is lost while a text is typed out
  // (a key typed meanwhile is dropped, as in the terminal).
  const actions = [];
  function act(name) {
    if (page.finished) showEnd();
    else if (page.waiting) pushKey(name);
    else actions.push(name);
  }
  page.takeKey = () => (keys.length ? keys.shift() : null);
  page.keyArrived = function () {
    if (!keys.length && actions.length) keys.push(actions.shift());
    if (keys.length) return Promise.resolve();
    if (page.firstScreenMs === null) page.firstScreenMs = performance.now();
    page.waits++;
    page.waiting = true;
    showPane();
    showBottomRow();
    return new Promise((resolve) => { wake = resolve; });
  };
  // A key as if typed on the screen, the browser's own keys too: the way in
  // for a test of F5, F11 and F12, which the page leaves to the browser.
  page.sendKey = function (name) {
    if (page.finished) afterTheEnd(name);
    else pushKey(name);
  };

  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey || PASSED_ON.has(event.key)) return;
    const target = event.target;
    const onScreen = target === frameEl;
    // Away from the screen the scroll keys scroll the page, and a control
    // with the focus keeps its keys (Enter and space on a button or link);
    // every other key still goes to the program.
    if (!onScreen && SCROLL_KEYS.has(event.key)) return;
    if (target instanceof Element && !onScreen && target.closest('textarea, select, input')) return;
    if (target instanceof Element && !onScreen && event.key === 'Enter' &&
        target.closest('button, a, summary, label')) return;
    event.preventDefault();
    if (page.finished) afterTheEnd(event.key);
    else pushKey(event.key);
  });

  // What a tap on an item sends: it shows the item, but Quit, which shows
  // nothing, quits.
  function lookKey(item) {
    const quit = twin && twin.items.find((i) => i.kind === 'quit');
    return quit && quit.item === item ? `F${item}` : `Item ${item}`;
  }

  // The menu item drawn at a cell, as the program knows it; 0 for none.
  function itemAt(index) {
    if (!page.session) return 0;
    return Module._hostelry_page_item_at(page.session, Math.floor(index / COLUMNS) + 1, (index % COLUMNS) + 1);
  }
  // A click or tap on an item highlights it and shows its text, as the
  // arrow keys do; only a roll control rolls. Quit, which rolls nothing,
  // quits.
  screenEl.addEventListener('click', (event) => {
    frameEl.focus({ preventScroll: true });
    if (page.finished) {
      restart();
      return;
    }
    const span = event.target instanceof Element ? event.target.closest('span[data-cell]') : null;
    const item = span ? itemAt(Number(span.dataset.cell)) : 0;
    // Quit rolls nothing: a click on it quits.
    if (item) act(lookKey(item));
  });
  screenEl.addEventListener('mousemove', (event) => {
    const span = event.target instanceof Element ? event.target.closest('span[data-cell]') : null;
    screenEl.style.cursor = span && itemAt(Number(span.dataset.cell)) ? 'pointer' : 'default';
  });

  // --- The address and the panel -------------------------------------------
  // The notice at the top of the page: one text, and the buttons that act
  // on it ({ label, run }). The notices the program gives before its first
  // screen (a link it could not open whole) are kept together.
  let noticeTimer = null;
  function notice(text, actions = [], forMs = 0) {
    clearTimeout(noticeTimer);
    $('notice').textContent = text;
    const buttons = actions.map(({ label, run }) => {
      const button = element('button', label, { type: 'button' });
      button.addEventListener('click', run);
      return button;
    });
    $('notice-actions').replaceChildren(...buttons);
    if (forMs) noticeTimer = setTimeout(() => notice(''), forMs);
  }
  page.notice = function (text) {
    const before = $('notice').textContent;
    notice(page.firstScreenMs === null && before ? `${before} ${text}` : text);
  };

  // The recipe of an address in words, every part of it: two links never
  // read the same unless they open the same inn.
  function describe(address) {
    const parts = new URLSearchParams(address);
    const words = [];
    for (const name of ['seed', 'draws', 'class', 'size', 'locality', 'time']) {
      if (parts.has(name)) words.push(name === 'seed' || name === 'draws' ? `${name} ${parts.get(name)}` : parts.get(name));
    }
    if (parts.get('then')) words.push(`then ${parts.get('then').split(',').join(', ')}`);
    if (parts.get('data') === 'own') words.push('own data files');
    return words.join(' \u00b7 ');
  }

  page.attach = (session) => { page.session = session; };
  // Each new inn is a step in the browser's history, so that Back returns
  // to the inn before; the first one takes the place of the address the
  // page was opened with.
  page.innShown = function (address, name, named) {
    const first = !page.address;
    page.address = address;
    page.name = name;
    page.named = named;
    if (first) history.replaceState(null, '', `${location.pathname}#${address}`);
    else if (location.hash.slice(1) !== address) history.pushState(null, '', `#${address}`);
    $('recipe-link').href = `#${address}`;
    $('recipe-link').textContent = describe(address);
    document.title = name ? `${name} \u2014 hostelry` : 'hostelry';
    renderTwin();
    offerFloors();
  };

  // The end of the program: after Quit, the inn is one tap away (Undo, or
  // the button); a failure says what failed and offers a fresh inn, and one
  // at start-up shows no screen, which would hold only the report.
  let endNotice = null;
  page.ended = function (failure) {
    page.finished = true;
    const again = { label: 'Roll a fresh inn', run: restart };
    const back = { label: 'Back to the inn', run: backToTheInn };
    if (failure || !page.address) {
      failedToStart(failure || 'it ended before it showed an inn');
      return;
    }
    endNotice = () => notice('The program has ended (Quit). Undo or \u201cBack to the inn\u201d brings this inn ' +
      'back; any other key or a click on the screen rolls a new one.', [back, again]);
    endNotice();
  };
  function showEnd() {
    if (endNotice) endNotice();
    $('notices').scrollIntoView({ block: 'nearest' });
  }
  // A key after the end: Undo brings back the inn, any other a new one.
  function afterTheEnd(key) {
    if (!endNotice) return;
    if (key === 'u' || key === 'U') backToTheInn();
    else restart();
  }
  let startFailure = null;
  function failedToStart(reason) {
    if (startFailure !== null) return;
    startFailure = String(reason);
    page.finished = true;
    document.body.classList.add('failed');
    const actions = [{ label: 'Roll a fresh inn', run: restart }];
    if (ownDataInUse) actions.push({ label: 'Roll one from the shipped files', run: useShippedFiles });
    const where = page.address ? 'The program stopped' : 'The program could not open this inn';
    notice(`${where}: ${startFailure}.`, actions);
  }
  page.failedToStart = failedToStart;

  function backToTheInn() {
    location.hash = page.address;
    location.reload();
  }
  // A new inn with a new seed, the inn before one step back in the history.
  function restart() {
    const own = ownDataInUse ? 'data=own' : '';
    history.pushState(null, '', `${location.pathname}#${own}`);
    location.reload();
  }
  // A recipe typed or pasted into the address, a saved inn's link, or Back
  // and Forward: open it.
  window.addEventListener('hashchange', () => {
    if (location.hash.slice(1) !== page.address) location.reload();
  });

  // What the program writes on the screen's bottom row (the recipe, a
  // save), in the notice when the screen is not shown.
  let bottomRowShown = '';
  function showBottomRow() {
    if (!document.body.classList.contains('narrow')) return;
    let row = '';
    for (let c = 0; c < COLUMNS; c++) row += spans[(ROWS - 1) * COLUMNS + c].textContent;
    row = row.trim();
    if (row && row !== bottomRowShown) notice(row);
    bottomRowShown = row;
  }

  // --- The text twin ----------------------------------------------------------
  // The inn as text beside the screen: what a screen reader reads and what a
  // narrow window shows instead of the grid. The name is a heading, the menu
  // a list of buttons (the highlighted one marked as current) with a roll
  // control beside each section and New Inn, the pane one live region that
  // gets the highlighted item's text once the program has typed it out, and
  // every section of the inn below, the floor plan with its description.
  // All of it is put on the page as text.
  let twin = null;
  let paneShown = '';

  function element(tag, text, attributes = {}) {
    const node = document.createElement(tag);
    if (text !== undefined && text !== null) node.textContent = text;
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    return node;
  }
  function paragraphs(lines) {
    const nodes = [];
    for (const line of lines) if (line.trim()) nodes.push(element('p', line));
    return nodes;
  }
  function planFigure(item) {
    const figure = element('figure', null, { class: 'plan' });
    // The plan scrolls sideways on its own; a screen reader reads its
    // description instead of the drawing.
    const frame = element('div', null, { class: 'plan-frame', tabindex: '0', role: 'img', 'aria-label': twin.plan });
    frame.append(element('pre', item.lines.join('\n')));
    figure.append(frame, element('figcaption', twin.plan));
    return figure;
  }
  function itemText(item) {
    return item.picture ? [planFigure(item)] : paragraphs(item.lines);
  }

  function renderTwin() {
    if (!page.session) return;
    twin = JSON.parse(Module.UTF8ToString(Module._hostelry_page_twin(page.session)));
    const quit = twin.items.find((i) => i.kind === 'quit');
    if (quit) page.quitKey = `F${quit.item}`;
    $('twin-name').textContent = twin.name;
    $('twin-settings').textContent = twin.settings;
    const menu = $('twin-menu');
    // A rebuilt list keeps the focus on the control that had it.
    const focused = document.activeElement && menu.contains(document.activeElement)
      ? [document.activeElement.closest('li').dataset.item, document.activeElement.className] : null;

    menu.replaceChildren();
    for (const item of twin.items) {
      const row = element('li', null, { 'data-item': String(item.item) });
      const look = element('button', `${item.item}. ${item.label}`, { type: 'button', class: 'look' });
      look.addEventListener('click', () => act(lookKey(item.item)));
      row.append(look);
      if (item.kind === 'section' || item.kind === 'new-inn') {
        // The visible words begin the name, as speech input expects.
        const roll = element('button', item.kind === 'new-inn' ? 'Roll' : 'Roll again',
          { type: 'button', class: 'roll', 'aria-label': item.kind === 'new-inn' ? 'Roll a new inn' : `Roll again: ${item.label}` });
        roll.addEventListener('click', () => act(`F${item.item}`));
        row.append(roll);
      } else if (item.values) {
        // The option set at once, to any value: a new inn, as stepping
        // to it would roll.
        const select = element('select', null, { class: 'option', 'aria-label': `Set the ${item.option}: a new inn` });
        for (const value of item.values) {
          const option = element('option', value.label, { value: value.choice });
          option.selected = value.current;
          select.append(option);
        }
        select.addEventListener('change', () => act(`Choose ${select.value}`));
        row.append(select);
      } else if (item.kind === 'quit') {
        look.classList.add('quit');
      }
      menu.append(row);
    }
    if (focused) {
      const again = menu.querySelector(`li[data-item="${focused[0]}"] [class="${focused[1]}"]`);
      if (again) again.focus({ preventScroll: true });
    }
    const sections = $('twin-sections');
    sections.replaceChildren();
    for (const item of twin.items.filter((i) => i.kind === 'section')) {
      const section = element('section', null, { 'aria-labelledby': `twin-section-${item.item}`, 'data-item': String(item.item) });
      section.append(element('h3', item.label, { id: `twin-section-${item.item}` }), ...itemText(item));
      sections.append(section);
    }
    paneShown = '';
    showPane();
  }

  // The pane's text in the live region, and the current item marked: called
  // whenever the program waits for a key, so the text is complete.
  function showPane() {
    if (!twin || !page.session) return;
    const highlighted = Module._hostelry_page_highlighted(page.session);
    for (const row of $('twin-menu').children) {
      const look = row.querySelector('.look');
      if (Number(row.dataset.item) === highlighted) look.setAttribute('aria-current', 'true');
      else look.removeAttribute('aria-current');
    }
    const item = twin.items.find((i) => i.item === highlighted);
    // The section in the pane is not read a second time below it.
    for (const section of $('twin-sections').children) section.hidden = Number(section.dataset.item) === highlighted;
    const key = `${highlighted}:${twin.name}`;
    if (key === paneShown) return;
    paneShown = key;
    const pane = $('twin-pane');
    pane.replaceChildren();
    if (item && item.lines.length) pane.append(element('h3', item.label), ...itemText(item));
    else if (item) pane.append(element('p', item.label));
  }

  // --- The program's keys as buttons --------------------------------------
  // Held until the program waits (act) or, for the typing speed and the skip
  // that act while a text is typed, handed over at once.
  // On a narrow window, where the screen is not shown, the keys that change
  // only the typing say what they did.
  for (const [id, key, held, said] of [['key-undo', 'u', true], ['key-recipe', 'r', true], ['key-quit', null, true],
    ['key-faster', '+', false, 'Typing faster.'], ['key-slower', '-', false, 'Typing slower.'],
    ['key-skip', ' ', false, 'The typing skipped to its end.']]) {
    $(id).addEventListener('click', () => {
      // After the end Undo brings back the inn; the others only point to
      // the notice, which says what can be done.
      if (page.finished) {
        if (key === 'u' && endNotice) backToTheInn();
        else showEnd();
        return;
      }
      const sent = key || page.quitKey;
      if (held) act(sent);
      else page.sendKey(sent);
      if (said && document.body.classList.contains('narrow')) notice(said, [], 4000);
    });
  }

  // The inn on screen in a format, named by its --format word; a map shows
  // the floor asked for (0, the ground floor, unless asked).
  page.exportInn = function (format, floor = 0) {
    if (!page.session) return null;
    const size = Module.lengthBytesUTF8(format) + 1;
    const word = Module._malloc(size);
    Module.stringToUTF8(format, word, size);
    const text = Module.UTF8ToString(Module._hostelry_page_export(page.session, word, floor));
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
  // The floor chooser beside them picks the floor they map; a floor above
  // is named in the file's name (inn-42-floor-1.dd2vtt), as --out names it.
  function mapFloor() { return Number($('map-floor').value) || 0; }
  function mapFileName(extension) {
    const floor = mapFloor();
    return `inn-${new URLSearchParams(page.address).get('seed') || 'inn'}${floor ? `-floor-${floor}` : ''}.${extension}`;
  }
  // The chooser offers the floors of the inn on screen, keeping the floor
  // chosen while the inn still has it.
  function offerFloors() {
    const chooser = $('map-floor');
    const floors = page.session ? Module._hostelry_page_floors(page.session) : 1;
    const chosen = Math.min(mapFloor(), floors - 1);
    chooser.replaceChildren(...Array.from({ length: floors }, (_, level) =>
      element('option', level === 0 ? 'Ground' : `Floor ${level}`, { value: String(level) })));
    chooser.value = String(chosen);
  }
  $('download-battle-map').addEventListener('click', () => {
    const battleMap = page.exportInn('uvtt', mapFloor());
    if (battleMap !== null) download(battleMap, mapFileName('dd2vtt'), 'application/json');
  });
  $('download-map-png').addEventListener('click', () => {
    const battleMap = page.exportInn('uvtt', mapFloor());
    if (battleMap === null) return;
    const image = Uint8Array.from(atob(JSON.parse(battleMap).image), (c) => c.charCodeAt(0));
    download(image, mapFileName('png'), 'image/png');
  });
  $('download-map-svg').addEventListener('click', () => {
    const drawing = page.exportInn('svg', mapFloor());
    if (drawing !== null) download(drawing, mapFileName('svg'), 'image/svg+xml');
  });
  // A handout is a page of its own (no script, its own policy), opened
  // from memory in a new tab for reading and printing: the game master's,
  // or the players' (name, entrance, layout with its map, food, lodging).
  function openHandout(format, fileSuffix) {
    const html = page.exportInn(format);
    if (html === null) return;
    const url = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
    if (!window.open(url, '_blank')) {
      const seed = new URLSearchParams(page.address).get('seed') || 'inn';
      download(html, `inn-${seed}${fileSuffix}.html`, 'text/html');
    }
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  $('handout').addEventListener('click', () => openHandout('html', ''));
  $('players-handout').addEventListener('click', () => openHandout('players-handout', '-players'));

  // --- Saved inns ------------------------------------------------------------
  // Every write to the browser's storage is caught: a full store (or one the
  // browser refuses) leaves what was there and says so, and the program
  // goes on.
  function store(storage, key, value) {
    try {
      storage.setItem(key, value);
      return true;
    } catch (error) {
      return false;
    }
  }
  function storageFull() {
    notice(`Your browser's storage for this page is full: ${savedInns().length} inns saved; ` +
      'remove some or export them');
  }
  // A saved inn as the list keeps it: its name and its address, both text,
  // and whether the inn has a name of its own (a nameless inn's title is a
  // sentence, the same for many).
  function savedInn(entry) {
    if (!entry || typeof entry.address !== 'string') return null;
    const inn = {
      name: typeof entry.name === 'string' ? entry.name : '',
      address: entry.address.replace(/^#/, ''),
      saved: typeof entry.saved === 'string' ? entry.saved : '',
    };
    if (entry.nameless === true) inn.nameless = true;
    return inn;
  }
  // How the list shows a saved inn: its name, or for a nameless one its
  // locality and seed (inns saved before the flag was kept are known by
  // their title's sentence).
  function savedLabel(inn) {
    if (inn.nameless || /^\(This \w+ has no name/.test(inn.name)) {
      const parts = new URLSearchParams(inn.address);
      const locality = (parts.get('locality') || 'no locality').split('-')
        .map((w) => w.charAt(0).toUpperCase() + w.slice(1)).join(' ');
      return `Nameless inn, ${locality}, seed ${parts.get('seed') || '?'}`;
    }
    return inn.name || '(no name)';
  }
  function savedInns() {
    try {
      const list = JSON.parse(localStorage.getItem(SAVED_KEY) || '[]');
      return Array.isArray(list) ? list.map(savedInn).filter(Boolean) : [];
    } catch (error) {
      return [];
    }
  }
  // Each saved inn: its link, its recipe in words below it (what a touch
  // screen never shows as a hover title), and its remove button apart from
  // the link, at the end of the recipe's line.
  function showSaved() {
    const list = $('saved');
    list.replaceChildren();
    savedInns().forEach((inn, index) => {
      const item = document.createElement('li');
      const link = element('a', savedLabel(inn), { href: `#${inn.address}`, title: describe(inn.address) });
      const recipe = element('span', describe(inn.address), { class: 'saved-recipe' });
      const remove = element('button', 'remove', { type: 'button', 'aria-label': `Remove ${savedLabel(inn)}` });
      remove.addEventListener('click', () => removeSaved(index));
      const line = element('div', null, { class: 'saved-line' });
      line.append(recipe, remove);
      item.append(link, line);
      list.append(item);
    });
    $('export-saved').disabled = list.children.length === 0;
  }
  // Removes a saved inn; the notice's Undo puts it back where it stood, for
  // a while.
  function removeSaved(index) {
    const inns = savedInns();
    const [removed] = inns.splice(index, 1);
    if (!removed) return;
    if (!store(localStorage, SAVED_KEY, JSON.stringify(inns))) {
      storageFull();
      return;
    }
    showSaved();
    const undo = () => {
      const now = savedInns();
      if (!now.some((inn) => inn.address === removed.address && inn.saved === removed.saved)) {
        now.splice(Math.min(index, now.length), 0, removed);
        if (!store(localStorage, SAVED_KEY, JSON.stringify(now))) {
          storageFull();
          return;
        }
      }
      showSaved();
      notice(`${savedLabel(removed)} is back in the saved inns.`, [], 4000);
    };
    notice(`Removed ${savedLabel(removed)}.`, [{ label: 'Undo', run: undo }], UNDO_REMOVE_MS);
  }
  // Keeps the inn on screen in this browser; false when the storage is full.
  page.saveInn = function () {
    const inns = savedInns();
    const inn = { name: page.name, address: page.address, saved: new Date().toISOString() };
    if (page.named === false) inn.nameless = true;
    inns.push(inn);
    if (!store(localStorage, SAVED_KEY, JSON.stringify(inns))) {
      storageFull();
      return false;
    }
    showSaved();
    return true;
  };
  $('save').addEventListener('click', () => {
    if (!page.address) return;
    if (page.saveInn()) notice(`Saved ${page.named === false ? 'the inn' : page.name || 'the inn'}.`);
  });
  window.addEventListener('storage', showSaved);

  // The saved inns as one JSON file, and back: an import adds the inns the
  // list does not hold yet.
  $('export-saved').addEventListener('click', () => {
    download(`${JSON.stringify({ hostelrySavedInns: savedInns() }, null, 2)}\n`, 'hostelry-saved-inns.json',
      'application/json');
  });
  $('import-saved').addEventListener('change', async (event) => {
    const input = event.target;
    const file = input.files[0];
    input.value = '';
    if (!file) return;
    let entries;
    try {
      const data = JSON.parse(await file.text());
      entries = Array.isArray(data) ? data : data && data.hostelrySavedInns;
      if (!Array.isArray(entries)) throw new Error('no list of saved inns');
    } catch (error) {
      notice(`${file.name} holds no saved inns this page can read.`);
      return;
    }
    const inns = savedInns();
    const known = new Set(inns.map((inn) => inn.address));
    let added = 0;
    for (const inn of entries.map(savedInn).filter(Boolean)) {
      if (known.has(inn.address)) continue;
      known.add(inn.address);
      inns.push(inn);
      added++;
    }
    if (!store(localStorage, SAVED_KEY, JSON.stringify(inns))) {
      storageFull();
      return;
    }
    showSaved();
    notice(`Imported ${added} ${added === 1 ? 'inn' : 'inns'} from ${file.name}.`);
  });
  showSaved();

  // --- The user's own data files -----------------------------------------
  const toBinary = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return text;
  };
  const fromBinary = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
  const sizeText = (bytes) => (bytes < 1024 * 1024 ? `${bytes.toLocaleString('en')} bytes`
    : `${(bytes / 1024 / 1024).toFixed(1)} MB (${bytes.toLocaleString('en')} bytes)`);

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
    const sizes = [];
    let total = 0;
    for (const file of input.files) {
      const key = Object.keys(DATA_FILES).find((k) => DATA_FILES[k].toLowerCase() === file.name.toLowerCase());
      if (!key) {
        strangers.push(file.name);
        continue;
      }
      sizes.push(`${file.name} is ${sizeText(file.size)}`);
      total += file.size;
      if (total <= OWN_DATA_LIMIT) picked[key] = new Uint8Array(await file.arrayBuffer());
    }
    input.value = '';
    if (total > OWN_DATA_LIMIT) {
      showProblems([], `Refused: ${sizes.join(', ')}; this page keeps own data files of up to ` +
        `${sizeText(OWN_DATA_LIMIT)} together. The inn on screen stays.`);
      return;
    }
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
    const kept = store(sessionStorage, OWN_DATA_KEY, JSON.stringify({
      innname: toBinary(files.innname),
      menu: toBinary(files.menu),
      names: Object.keys(picked).map((k) => DATA_FILES[k]),
      problems: result.lines,
    }));
    if (!kept) {
      showProblems([], `Refused: the browser's storage for this page has no room for these files ` +
        `(${sizes.join(', ')}). The inn on screen stays.`);
      return;
    }
    // The same recipe, rolled again from the user's files.
    const parts = new URLSearchParams(page.address);
    parts.set('data', 'own');
    history.replaceState(null, '', `#${parts.toString().replace(/%2C/g, ',').replace(/%2A/g, '*')}`);
    location.reload();
  });

  $('shipped-data').addEventListener('click', useShippedFiles);
  function useShippedFiles() {
    try {
      sessionStorage.removeItem(OWN_DATA_KEY);
    } catch (error) {
      // storage the browser refuses holds nothing to remove
    }
    // The inn on screen, or the one the page could not open.
    const parts = new URLSearchParams(page.address || address);
    parts.delete('data');
    history.replaceState(null, '', `#${parts.toString().replace(/%2C/g, ',').replace(/%2A/g, '*')}`);
    location.reload();
  }

  // --- Start ---------------------------------------------------------------
  // The recipe after "#", or in a "?" query when there is no "#" (the
  // program reads either, its blanks and capitals too); the address then
  // keeps it after "#", where the page writes it.
  let address = location.hash.slice(1);
  if (!address && location.search.length > 1) {
    address = location.search.slice(1);
    history.replaceState(null, '', `${location.pathname}#${address}`);
  }
  const own = storedOwnData();
  const wantsOwn = /(^|&)\s*data\s*=\s*own\s*(&|$)/i.test((() => {
    try {
      return decodeURIComponent(address);
    } catch (error) {
      return address;
    }
  })());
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

  // The program's WebAssembly, from the page itself, gzipped: unpacked as a
  // stream straight into the compiler (off the main thread, while the
  // runtime's script is still being read) and handed to the runtime as a
  // module, so that it never tries to fetch it.
  function programWasm() {
    const text = atob($('program-wasm').textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function compileProgram() {
    if (typeof DecompressionStream !== 'function') {
      return Promise.reject(new Error('this browser cannot unpack it (no DecompressionStream); a newer one can'));
    }
    const unpacked = new Blob([programWasm()]).stream().pipeThrough(new DecompressionStream('gzip'));
    return WebAssembly.compileStreaming(new Response(unpacked, { headers: { 'Content-Type': 'application/wasm' } }));
  }
  const programModule = compileProgram();
  function instantiateWasm(imports, receive) {
    programModule.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => failedToStart(`the browser could not run it (${error})`));
    return {};
  }
  const stopped = (what) => {
    if (!page.finished) failedToStart(what);
  };
  window.addEventListener('error', (event) => stopped(`an error in the page (${event.message})`));
  window.addEventListener('unhandledrejection', (event) => stopped(`an error in the page (${event.reason})`));

  window.hostelryPage = page;
  window.Module = {
    arguments: [address, ownDataInUse ? OWN_DIR : ''],
    instantiateWasm,
    hostelryPage: page,
    preRun: [function () {
      if (!ownDataInUse) return;
      Module.FS.mkdir(OWN_DIR);
      Module.FS.writeFile(`${OWN_DIR}/${DATA_FILES.innname}`, fromBinary(own.innname));
      Module.FS.writeFile(`${OWN_DIR}/${DATA_FILES.menu}`, fromBinary(own.menu));
    }],
    print: () => {},
    printErr: (text) => console.warn(text),
    onAbort: (what) => stopped(`it ran out of room or stopped (${what})`),
  };
  frameEl.focus({ preventScroll: true });
})();
