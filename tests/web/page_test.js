// The web page in a real browser (headless Chromium), against the terminal
// program: the same screens for the same seeds and keys, the same inns for
// the same recipes, links, clicks, the user's data files, no network and no
// markup from a data file.
//
//   node tests/web/page_test.js PAGE_HTML PROGRAM SOURCE_DIR SCREENS_DIR
//
// SCREENS_DIR holds the terminal's screens for screen_cases.txt, made by
// terminal_screens.sh. Prints one line per test, "ok" or "not ok" with the
// reason; the exit status is 1 when any failed.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser } = require('./browser');

const [pagePath, program, sourceDir, screensDir] = process.argv.slice(2);
const pageUrl = `file://${path.resolve(pagePath)}`;
const dataDir = path.join(sourceDir, 'data');

// --- Helpers -----------------------------------------------------------------
function assert(condition, message) {
  if (!condition) throw new Error(message);
}
function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n    expected ${e}\n    got      ${a}`);
}

// The command-line options an address part stands for.
function optionsOf(address) {
  const args = [];
  for (const [name, value] of new URLSearchParams(address)) args.push(`--${name}`, value);
  return args;
}
// The program finds the shipped files beside itself (build/share/hostelry),
// as an installed program does, so its recipe names no --data-dir, as the
// page's does not: it runs where no other data files are found first.
const emptyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-empty-'));
process.on('exit', () => fs.rmSync(emptyDir, { recursive: true, force: true }));
const printEnvironment = { ...process.env, XDG_DATA_HOME: emptyDir, XDG_DATA_DIRS: emptyDir, HOME: emptyDir };
delete printEnvironment.HOSTELRY_DATA_DIR;
function printedJson(address) {
  return JSON.parse(execFileSync(program, [...optionsOf(address), '--print', '--format', 'json'],
    { encoding: 'utf8', cwd: emptyDir, env: printEnvironment }));
}

async function open(page, address) {
  await page.goto(`${pageUrl}#${address}`);
  await page.waitFor('window.hostelryPage && hostelryPage.waiting', 10000, 'the first screen');
}
// Keys and clicks only once the program waits for a key: keys typed while it
// prints are dropped, in the terminal as on the page. "tap:N" clicks item N
// on the screen, "roll:N" the roll control beside it in the page's text
// ("PAGE|KEYS": what the terminal types instead follows the bar). F5, F11
// and F12 are the browser's: they reach the program through its own way in.
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
async function act(page, action) {
  const before = await page.evaluate('hostelryPage.waits');
  const step = action.split('|')[0];
  if (step.startsWith('tap:')) {
    const row = Number(step.slice(4)) + 2;
    await page.click(`#screen span[data-cell="${(row - 1) * 80 + 3}"]`);
  } else if (step.startsWith('look:')) {
    await page.click(`#twin-menu li[data-item="${step.slice(5)}"] .look`);
  } else if (step.startsWith('roll:')) {
    await page.click(`#twin-menu li[data-item="${step.slice(5)}"] .roll`);
  } else if (BROWSER_KEYS.has(step)) {
    await page.evaluate(`hostelryPage.sendKey(${JSON.stringify(step)}), 1`);
  } else {
    await page.press(DOM_KEYS[step] || step);
  }
  await page.waitFor(`hostelryPage.waiting && hostelryPage.waits > ${before}`, 20000, `the screen after ${action}`);
}
const DOM_KEYS = { Down: 'ArrowDown', Up: 'ArrowUp', Left: 'ArrowLeft', Right: 'ArrowRight', BSpace: 'Backspace', Space: ' ' };

// The PC colour of each colour number of the 256-colour terminal.
const PC_OF_256 = new Map([[16, 0], [19, 1], [34, 2], [37, 3], [124, 4], [127, 5], [130, 6], [248, 7],
  [240, 8], [63, 9], [83, 10], [87, 11], [203, 12], [207, 13], [227, 14], [231, 15]]);

// A tmux capture with colours (capture-pane -e -N) as 25 rows of 80 cells.
function terminalCells(capture) {
  let foreground = 7;
  let background = 0;
  let blink = false;
  const rows = [];
  for (const line of capture.replace(/\n$/, '').split('\n')) {
    const row = [];
    for (let i = 0; i < line.length;) {
      if (line[i] === '\x1b') {
        const match = /^\x1b\[([0-9;]*)m/.exec(line.slice(i));
        assert(match, `unexpected escape in the capture: ${JSON.stringify(line.slice(i, i + 10))}`);
        const params = match[1] === '' ? [0] : match[1].split(';').map(Number);
        for (let k = 0; k < params.length; k++) {
          const p = params[k];
          if (p === 0) { foreground = 7; background = 0; blink = false; }
          else if (p === 5) blink = true;
          else if (p === 25) blink = false;
          else if (p === 38 || p === 48) {
            const colour = PC_OF_256.get(params[k + 2]);
            assert(colour !== undefined, `colour ${params[k + 2]} is no PC colour`);
            if (p === 38) foreground = colour; else background = colour;
            k += 2;
          }
        }
        i += match[0].length;
        continue;
      }
      const character = String.fromCodePoint(line.codePointAt(i));
      i += character.length;
      row.push({ character, foreground: foreground + (blink ? 16 : 0), background });
    }
    while (row.length < 80) row.push({ character: ' ', foreground, background });
    rows.push(row);
  }
  while (rows.length < 25) rows.push(Array.from({ length: 80 }, () => ({ character: ' ', foreground: 7, background: 0 })));
  return rows;
}

// Compares cell by cell: the character and the background everywhere, the
// foreground where a glyph shows it (a blank's foreground is invisible, and
// the terminal backend gives blanks the colour of their neighbours).
function compareScreens(pageRows, terminalRows) {
  const differences = [];
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      const t = terminalRows[r][c];
      const p = { character: pageRows[r].text[c], foreground: pageRows[r].foreground[c], background: pageRows[r].background[c] };
      const blank = t.character === ' ';
      if (p.character !== t.character || p.background !== t.background || (!blank && p.foreground !== t.foreground)) {
        differences.push(`row ${r + 1} column ${c + 1}: page ${JSON.stringify(p)}, terminal ${JSON.stringify(t)}`);
      }
    }
  }
  if (differences.length) {
    throw new Error(`${differences.length} cells differ, first ${differences.slice(0, 5).join('; ')}\n` +
      `    page row: ${pageRows[Number(/row (\d+)/.exec(differences[0])[1]) - 1].text}`);
  }
}

function screenCases() {
  return fs.readFileSync(path.join(__dirname, 'screen_cases.txt'), 'utf8').split('\n')
    .map((line) => line.trim()).filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [name, address, ...keys] = line.split(/\s+/);
      return { name, address, keys };
    });
}

// The shipped innname.txt with one locality's section replaced.
function namesWithSection(locality, entries) {
  const text = fs.readFileSync(path.join(dataDir, 'innname.txt'), 'latin1');
  const start = text.indexOf(`${locality}\r\n`);
  const next = text.slice(start).search(/\r\n(?=[A-Z][a-z]+( [A-Z][a-z]+)?\r\n\d+\r\n)/);
  const end = start + next + 2;
  return `${text.slice(0, start)}${locality}\r\n${entries.length}\r\n${entries.map((e) => `${e}\r\n`).join('')}${text.slice(end)}`;
}

// Picks the user's own data files in the page and waits for the page to
// roll the inn again from them.
async function useOwnFiles(page, files) {
  const loaded = await page.evaluate('performance.timeOrigin');
  await page.setFiles('#data-files', files);
  await page.waitFor(`performance.timeOrigin !== ${loaded} && window.hostelryPage && hostelryPage.waiting`, 10000, 'the page with the own files');
}

// The lines of --check-data on a directory, as the user would see them.
function checkerLines(dir) {
  let out;
  try {
    out = execFileSync(program, ['--check-data', '--data-dir', '.'], { cwd: dir, encoding: 'utf8' });
  } catch (error) {
    out = error.stdout;
  }
  return out.split('\n').filter(Boolean);
}

// --- Tests ---------------------------------------------------------------
const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('the page loads from file:// and shows the first screen', async (page) => {
  await open(page, '');
  const rows = await page.evaluate('hostelryPage.readScreen().map((r) => r.text)');
  assert(rows[2].startsWith(' 1. Entrance'), `row 3: ${rows[2]}`);
  assert(rows[13].startsWith(' 12. Quit'), `row 14: ${rows[13]}`);
  const address = await page.evaluate('location.hash');
  assert(/^#seed=\d+&class=\w+&size=[\w-]+&locality=[\w-]+&time=\w+$/.test(address), `a drawn seed in the address: ${address}`);
  assertEqual(page.errors, [], 'errors on the page');
});

for (const c of screenCases()) {
  test(`screen "${c.name}" equals the terminal's (${c.address} ${c.keys.join(' ')})`, async (page) => {
    await open(page, c.address);
    for (const key of c.keys) await act(page, key);
    const terminal = terminalCells(fs.readFileSync(path.join(screensDir, `${c.name}.ansi`), 'utf8'));
    compareScreens(await page.evaluate('hostelryPage.readScreen()'), terminal);
  });
}

const jsonRecipes = [
  'seed=42&class=middle&size=medium&locality=kaledia&time=vespers',
  'seed=42&class=middle&size=medium&locality=kaledia&time=vespers&then=layout,food,class,new-inn*2,gossip',
  'seed=4000000000&class=high&size=very-large&locality=drekmir&time=matins',
  'seed=7&class=low&size=small&locality=no-locale&time=tierce',
  'seed=2147483648&class=high&size=large&locality=tarkhe&time=compline',
];
for (const recipe of jsonRecipes) {
  test(`JSON of ${recipe} equals --print --format json`, async (page) => {
    await open(page, recipe);
    const fromPage = JSON.parse(await page.evaluate('hostelryPage.exportInn("json")'));
    const printed = printedJson(recipe);
    assertEqual(Object.keys(fromPage).sort(), Object.keys(printed).sort(), 'the keys');
    for (const key of Object.keys(printed)) assertEqual(fromPage[key], printed[key], `field ${key}`);
  });
}

test('Download JSON saves the --format json line, Copy as Markdown copies the --format markdown page', async (page) => {
  const recipe = 'seed=2024&class=low&size=small&locality=allacia&time=nones&then=gossip,new-inn';
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-download-'));
  try {
    await open(page, recipe);
    await page.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    const done = new Promise((resolve) => page.browser.listeners.push((m) => {
      if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') resolve();
    }));
    await page.click('#download-json');
    await Promise.race([done, new Promise((r) => setTimeout(r, 5000))]);
    assertEqual(fs.readdirSync(dir), ['inn-2024.json'], 'the downloaded file');
    assertEqual(JSON.parse(fs.readFileSync(path.join(dir, 'inn-2024.json'), 'utf8')), printedJson(recipe), 'the JSON');
    await page.evaluate('window.copied = null; navigator.clipboard.writeText = async (text) => { window.copied = text; }; 1');
    await page.click('#copy-markdown');
    const copied = await page.waitFor('window.copied', 5000, 'the copy');
    const printed = execFileSync(program, [...optionsOf(recipe), '--print', '--format', 'markdown'],
      { encoding: 'utf8', cwd: emptyDir, env: printEnvironment });
    assertEqual(copied, printed, 'the Markdown');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the map buttons save the --format uvtt, png and svg files of the inn', async (page) => {
  const recipe = 'seed=42&class=high&size=large&locality=tarkhe&time=vespers';
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-maps-'));
  try {
    await open(page, recipe);
    await page.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    const cases = [['#download-battle-map', 'inn-42.dd2vtt', 'uvtt'], ['#download-map-png', 'inn-42.png', 'png'],
      ['#download-map-svg', 'inn-42.svg', 'svg']];
    for (const [button, file, format] of cases) {
      const done = new Promise((resolve) => page.browser.listeners.push((m) => {
        if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') resolve();
      }));
      await page.click(button);
      await Promise.race([done, new Promise((r) => setTimeout(r, 5000))]);
      const printed = execFileSync(program, [...optionsOf(recipe), '--print', '--format', format],
        { cwd: emptyDir, env: printEnvironment });
      assert(fs.existsSync(path.join(dir, file)), `no ${file} saved`);
      assert(fs.readFileSync(path.join(dir, file)).equals(printed), `${file} is not what --print --format ${format} writes`);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the floor chooser offers the inn\'s floors and the map buttons save the floor chosen', async (page) => {
  const recipe = 'seed=5&class=high&size=large&locality=kaledia&time=vespers';
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-floors-'));
  try {
    await open(page, recipe);
    const json = JSON.parse(execFileSync(program, [...optionsOf(recipe), '--print', '--format', 'json'],
      { encoding: 'utf8', cwd: emptyDir, env: printEnvironment }));
    const offered = await page.evaluate('[...document.querySelectorAll("#map-floor option")].map((o) => o.textContent)');
    assertEqual(offered.length, json.document.floors.length, 'the floors offered');
    assertEqual(offered[0], 'Ground', 'the first floor offered');
    await page.evaluate('(() => { const s = document.querySelector("#map-floor"); s.value = "1"; return 1; })()');
    await page.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    for (const [button, file, format] of [['#download-battle-map', 'inn-5-floor-1.dd2vtt', 'uvtt'],
      ['#download-map-svg', 'inn-5-floor-1.svg', 'svg']]) {
      const done = new Promise((resolve) => page.browser.listeners.push((m) => {
        if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') resolve();
      }));
      await page.click(button);
      await Promise.race([done, new Promise((r) => setTimeout(r, 5000))]);
      const printed = execFileSync(program, [...optionsOf(recipe), '--print', '--format', format, '--floor', '1'],
        { cwd: emptyDir, env: printEnvironment });
      assert(fs.existsSync(path.join(dir, file)), `no ${file} saved`);
      assert(fs.readFileSync(path.join(dir, file)).equals(printed), `${file} is not what --print --floor 1 writes`);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the handout button opens the --format html page of the inn', async (page) => {
  const recipe = 'seed=12&class=high&size=large&locality=greycloak&time=sext&then=food';
  await open(page, recipe);
  const printed = execFileSync(program, [...optionsOf(recipe), '--print', '--format', 'html'],
    { encoding: 'utf8', cwd: emptyDir, env: printEnvironment });
  assertEqual(await page.evaluate('hostelryPage.exportInn("html")'), printed, 'the handout');
  await page.browser.send('Target.setDiscoverTargets', { discover: true });
  const opened = new Promise((resolve) => page.browser.listeners.push((m) => {
    if (m.method === 'Target.targetCreated' && m.params.targetInfo.openerId === page.targetId) resolve(m.params.targetInfo);
  }));
  await page.click('#handout');
  const target = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 5000))]);
  assert(target, 'no new tab opened');
  const { sessionId } = await page.browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const title = async () => (await page.browser.send('Runtime.evaluate',
    { expression: 'document.readyState === "complete" && document.title', returnByValue: true }, sessionId)).result.value;
  let shown = await title();
  for (let i = 0; i < 100 && !shown; i++) { await new Promise((r) => setTimeout(r, 50)); shown = await title(); }
  assertEqual(shown, /<title>(.*)<\/title>/.exec(printed)[1].replace(/&#39;/g, "'").replace(/&amp;/g, '&'), 'the handout\'s title');
  await page.browser.send('Target.closeTarget', { targetId: target.targetId });
});

test('the players\' handout button opens the --handout players page, its map in place of the plan', async (page) => {
  const recipe = 'seed=42&class=high&size=large&locality=tarkhe&time=vespers';
  await open(page, recipe);
  const printed = execFileSync(program, [...optionsOf(recipe), '--print', '--handout', 'players'],
    { encoding: 'utf8', cwd: emptyDir, env: printEnvironment });
  assertEqual(await page.evaluate('hostelryPage.exportInn("players-handout")'), printed, 'the players\' handout');
  assert(/<section class="map">\n<h2>Layout<\/h2>\n(<div class="storeys">\n)?<svg/.test(printed) &&
    !printed.includes('<pre class="plan">'), 'the map stands for the plan');
  await page.browser.send('Target.setDiscoverTargets', { discover: true });
  const opened = new Promise((resolve) => page.browser.listeners.push((m) => {
    if (m.method === 'Target.targetCreated' && m.params.targetInfo.openerId === page.targetId) resolve(m.params.targetInfo);
  }));
  await page.click('#players-handout');
  const target = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 5000))]);
  assert(target, 'no new tab opened');
  const { sessionId } = await page.browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const svgs = async () => (await page.browser.send('Runtime.evaluate',
    { expression: 'document.readyState === "complete" && document.querySelectorAll("section.map svg").length',
      returnByValue: true }, sessionId)).result.value;
  let shown = await svgs();
  for (let i = 0; i < 100 && !shown; i++) { await new Promise((r) => setTimeout(r, 50)); shown = await svgs(); }
  const floors = JSON.parse(execFileSync(program, [...optionsOf(recipe), '--print', '--format', 'json'],
    { encoding: 'utf8', cwd: emptyDir, env: printEnvironment })).document.floors.length;
  assertEqual(shown, floors, 'maps shown in the players\' handout, one a floor');
  // Nothing of the game master's: no recipe, no settings line, no gossip.
  const text = (await page.browser.send('Runtime.evaluate',
    { expression: 'document.body.innerText', returnByValue: true }, sessionId)).result.value;
  assert(!/roll again|--seed|High class|Gossip/.test(text), 'the players\' handout shows the game master\'s parts');
  await page.browser.send('Target.closeTarget', { targetId: target.targetId });
});

test('a link with a recipe opens that inn, and the address keeps it', async (page) => {
  const recipe = 'seed=31337&class=high&size=large&locality=tarkhe&time=vespers';
  await open(page, recipe);
  assertEqual(await page.evaluate('location.hash'), `#${recipe}`, 'the address');
  const title = (await page.evaluate('hostelryPage.readScreen()[0].text')).trim();
  assertEqual(title, printedJson(recipe).innName.replace(/#[A-OZ]/g, ''), 'the title');
  assertEqual(await page.evaluate('document.getElementById("recipe-link").getAttribute("href")'), `#${recipe}`, 'the link');
});

test('a link with choices opens on the last choice\'s item; choices and undo follow in the address', async (page) => {
  const recipe = 'seed=8&class=low&size=large&locality=volokon&time=sext&then=food,lodging';
  await open(page, recipe);
  assertEqual(await page.evaluate('location.hash'), `#${recipe}`, 'the address');
  assertEqual((await page.evaluate('hostelryPage.readScreen()'))[5].background[1], 6, 'the highlight on Lodging');
  assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')).lodgingText, printedJson(recipe).lodgingText, 'the lodging');
  await act(page, '2');
  assertEqual(await page.evaluate('location.hash'), `#${recipe},layout`, 'the address after 2');
  await act(page, 'u');
  assertEqual(await page.evaluate('location.hash'), `#${recipe}`, 'the address after u');
  await act(page, 'u');
  await act(page, 'u');
  assertEqual(await page.evaluate('location.hash'), `#${recipe.replace('&then=food,lodging', '')}`, 'the address at start-up');
});

test('the S key saves the inn in the browser and says so on row 25', async (page) => {
  await open(page, 'seed=77&class=high&size=very-large');
  await act(page, 's');
  assertEqual((await page.evaluate('hostelryPage.readScreen()[24].text')).trimEnd(), 'Saved inn 1 in this browser', 'row 25');
  const saved = await page.evaluate('JSON.parse(localStorage.getItem("hostelry-saved-inns"))');
  assertEqual(saved.map((inn) => inn.address), [(await page.evaluate('location.hash')).slice(1)], 'the saved recipe');
  assertEqual(await page.evaluate('document.querySelector("#saved li:last-child a").getAttribute("href")'), await page.evaluate('location.hash'), 'the saved link');
});

test('a recipe typed into the address of an open page opens that inn', async (page) => {
  await open(page, 'seed=42');
  const loaded = await page.evaluate('performance.timeOrigin');
  const recipe = 'seed=9&class=high&size=very-large&locality=farhaven&time=prime&then=new-inn';
  await page.evaluate(`location.hash = ${JSON.stringify(recipe)}; 1`);
  await page.waitFor(`performance.timeOrigin !== ${loaded} && window.hostelryPage && hostelryPage.waiting`, 10000, 'the new inn');
  assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')), printedJson(recipe), 'the inn');
});

test('after Quit a key starts a new inn with a new seed', async (page) => {
  await open(page, 'seed=42');
  await page.evaluate('hostelryPage.sendKey("F12"), 1');
  await page.waitFor('hostelryPage.finished', 10000, 'the end');
  assert(/ended/.test(await page.evaluate('document.getElementById("notice").textContent')), 'the notice');
  const loaded = await page.evaluate('performance.timeOrigin');
  await page.press('Enter');
  await page.waitFor(`performance.timeOrigin !== ${loaded} && window.hostelryPage && hostelryPage.waiting`, 10000, 'the new inn');
  assert(!/^#seed=42&/.test(await page.evaluate('location.hash')), 'a new seed');
});

test('F5, F11 and F12 and the scroll keys away from the screen stay the browser\'s', async (page) => {
  await open(page, 'seed=42');
  await page.evaluate(`window.seenKeys = [];
    window.addEventListener('keydown', (e) => window.seenKeys.push([e.key, e.defaultPrevented])); 1`);
  const waits = await page.evaluate('hostelryPage.waits');
  const screen = await page.evaluate('hostelryPage.readScreen()');
  for (const key of ['F12', 'F11', 'F5']) await page.press(key);
  // Away from the screen the arrows and PageDown scroll; on it Down moves the highlight.
  await page.evaluate('document.getElementById("screen-frame").blur(), 1');
  for (const key of ['ArrowDown', 'PageDown']) await page.press(key);
  await new Promise((r) => setTimeout(r, 300));
  assertEqual(await page.evaluate('window.seenKeys'),
    [['F12', false], ['F11', false], ['F5', false], ['ArrowDown', false], ['PageDown', false]], 'the keys and whether the page kept them');
  assertEqual(await page.evaluate('hostelryPage.waits'), waits, 'waits for a key');
  assertEqual(await page.evaluate('hostelryPage.finished'), false, 'the program ended');
  assertEqual(await page.evaluate('hostelryPage.readScreen()'), screen, 'the screen');
  await page.evaluate('document.getElementById("screen-frame").focus(), 1');
  await act(page, 'Down');
  assertEqual((await page.evaluate('hostelryPage.readScreen()'))[3].background[1], 6, 'the highlight on Layout');
});

test('the page\'s buttons act as the program\'s keys: recipe, undo, quit', async (page) => {
  const recipe = 'seed=8&class=low&size=large&locality=volokon&time=sext&then=food';
  await open(page, recipe);
  const act2 = async (id) => {
    const before = await page.evaluate('hostelryPage.waits');
    await page.click(`#${id}`);
    await page.waitFor(`hostelryPage.finished || (hostelryPage.waiting && hostelryPage.waits > ${before})`, 10000, id);
  };
  await act2('key-recipe');
  assert(/seed 8/.test(await page.evaluate('hostelryPage.readScreen()[24].text')), 'the recipe on row 25');
  await act2('key-undo');
  assertEqual(await page.evaluate('location.hash'), `#${recipe.replace('&then=food', '')}`, 'the address after Undo');
  await act2('key-quit');
  assert(await page.evaluate('hostelryPage.finished'), 'the program ended');
});

test('the accessibility tree holds the inn\'s name as a heading and the pane\'s text, not the cells', async (page) => {
  const recipe = 'seed=2024&class=low&size=small&locality=allacia&time=nones';
  await open(page, recipe);
  await act(page, 'tap:4');
  const name = printedJson(recipe).document.title;
  const { nodes } = await page.send('Accessibility.getFullAXTree');
  const named = (role) => nodes.filter((n) => !n.ignored && n.role && n.role.value === role).map((n) => n.name && n.name.value);
  assert(named('heading').includes(name), `no heading "${name}" in ${JSON.stringify(named('heading'))}`);
  const texts = named('StaticText').join('\n');
  const first = printedJson(recipe).document.sections.lodging[0];
  assert(texts.includes(first), `the pane's text "${first}" is not in the tree`);
  // Once: the section shown in the pane is not read again below it.
  assertEqual(named('StaticText').filter((t) => t === first).length, 1, 'the pane\'s first line in the tree');
  assert(named('StaticText').length < 400, `${named('StaticText').length} texts: the screen's cells are in the tree`);
  const current = nodes.filter((n) => !n.ignored && n.role && n.role.value === 'button' && n.name && n.name.value === '4. Lodging');
  assertEqual(current.length, 1, 'the item as a button');
});

test('a full storage gives its notice and the program goes on; S saves once there is room', async (page) => {
  await open(page, 'seed=77&class=high&size=very-large');
  const saved = await page.evaluate('JSON.parse(localStorage.getItem("hostelry-saved-inns") || "[]").length');
  // Fill the store until the browser refuses a single byte more.
  await page.evaluate(`(() => {
    let chunk = 'x'.repeat(1 << 20);
    for (let i = 0; chunk.length > 0; ) {
      try { localStorage.setItem('filler-' + i++, chunk); } catch (e) { chunk = chunk.slice(chunk.length / 2 | 0 || chunk.length); if (chunk.length === 1) { try { localStorage.setItem('filler-last', chunk); } catch (e2) { break; } } }
    }
    return 1; })()`);
  await act(page, 's');
  assertEqual((await page.evaluate('hostelryPage.readScreen()[24].text')).trimEnd(), 'Not saved: the browser\'s storage for this page is full', 'row 25');
  assertEqual(await page.evaluate('document.getElementById("notice").textContent'),
    `Your browser's storage for this page is full: ${saved} inns saved; remove some or export them`, 'the notice');
  await act(page, 'Down');
  await page.evaluate('Object.keys(localStorage).filter((k) => k.startsWith("filler")).forEach((k) => localStorage.removeItem(k)), 1');
  await act(page, 's');
  assertEqual((await page.evaluate('hostelryPage.readScreen()[24].text')).trimEnd(), 'Saved inn 1 in this browser', 'row 25 once there is room');
  assertEqual(await page.evaluate('JSON.parse(localStorage.getItem("hostelry-saved-inns")).length'), saved + 1, 'the inns saved');
});

test('the saved inns are exported as one JSON file and imported again', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-saved-'));
  try {
    await open(page, 'seed=5&class=high');
    await page.evaluate('localStorage.clear(), 1');
    await act(page, 's');
    await act(page, '3');
    await act(page, 's');
    const saved = await page.evaluate('localStorage.getItem("hostelry-saved-inns")');
    await page.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    const done = new Promise((resolve) => page.browser.listeners.push((m) => {
      if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') resolve();
    }));
    await page.click('#export-saved');
    await Promise.race([done, new Promise((r) => setTimeout(r, 5000))]);
    const file = path.join(dir, 'hostelry-saved-inns.json');
    assertEqual(JSON.parse(fs.readFileSync(file, 'utf8')).hostelrySavedInns, JSON.parse(saved), 'the exported inns');
    await page.evaluate('localStorage.removeItem("hostelry-saved-inns"), 1');
    await page.setFiles('#import-saved', [file]);
    await page.waitFor('/Imported|no saved inns|full/.test(document.getElementById("notice").textContent)', 5000, 'the import');
    assertEqual(await page.evaluate('document.getElementById("notice").textContent'), 'Imported 2 inns from hostelry-saved-inns.json.', 'the notice');
    assertEqual(await page.evaluate('localStorage.getItem("hostelry-saved-inns")'), saved, 'the inns imported');
    assertEqual(await page.evaluate('document.querySelectorAll("#saved li").length'), 2, 'the list');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('own data files over the page\'s limit are refused with their size', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  try {
    const menu = fs.readFileSync(path.join(dataDir, 'Menu.txt'), 'latin1');
    fs.writeFileSync(path.join(dir, 'Menu.txt'), menu + ' '.repeat(3 * 1024 * 1024), 'latin1');
    const size = fs.statSync(path.join(dir, 'Menu.txt')).size;
    await open(page, 'seed=42');
    const hash = await page.evaluate('location.hash');
    await page.setFiles('#data-files', [path.join(dir, 'Menu.txt')]);
    await page.waitFor('document.querySelectorAll("#data-problems li").length > 0', 10000, 'the refusal');
    const refusal = await page.evaluate('document.querySelector("#data-problems li").textContent');
    assert(refusal.startsWith('Refused: Menu.txt is ') && refusal.includes(`${size.toLocaleString('en')} bytes`), `the refusal: ${refusal}`);
    assertEqual(await page.evaluate('location.hash'), hash, 'the address');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('an address part the program does not understand is named and the rest of the recipe kept', async (page) => {
  await open(page, 'seed=42&class=royal&time=matins&x=1');
  const notice = await page.evaluate('document.getElementById("notice").textContent');
  assert(/'class=royal' \(bad value for --class: 'royal'/.test(notice), `notice: ${notice}`);
  assert(/'x=1' \(the parts of a recipe are /.test(notice), `notice: ${notice}`);
  assert(/^#seed=42&class=(low|middle)&size=[a-z-]+&locality=kaledia&time=matins$/.test(
    await page.evaluate('location.hash')), 'the good parts kept');
});

// A tap shows, a roll control rolls: on the desktop, a tablet and a phone,
// where the screen gives way to the text and its items are tapped there.
const DEVICES = [
  { name: 'desktop', device: null, tap: 'tap' },
  { name: 'tablet 820x1180', device: { width: 820, height: 1180, touch: true }, tap: 'tap' },
  { name: 'phone 390x844', device: { width: 390, height: 844, touch: true }, tap: 'look' },
];
for (const d of DEVICES) {
  test(`${d.name}: a tap on an item shows its text without rolling; its roll control rolls`, async (page) => {
    await page.emulate(d.device);
    await open(page, 'seed=99&class=middle');
    const address = await page.evaluate('location.hash');
    const food = JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')).foodText;
    await act(page, `${d.tap}:3`);
    assertEqual(await page.evaluate('location.hash'), address, 'the address after the tap');
    assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')).foodText, food, 'the food after the tap');
    const screen = await page.evaluate('hostelryPage.readScreen()');
    assertEqual(screen[4].background[1], 6, 'the highlight on Food');
    assertEqual(await page.evaluate('document.querySelector("#twin-menu [aria-current=true]").textContent'), '3. Food', 'the current item');
    const pane = await page.evaluate('document.getElementById("twin-pane").textContent');
    assert(pane.startsWith('Food') && pane.includes('The establishment offers'), `the pane: ${pane}`);
    await act(page, 'roll:3');
    assertEqual(await page.evaluate('location.hash'), `${address}&then=food`, 'the address after the roll');
    assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')).foodText, printedJson(`${address.slice(1)}&then=food`).foodText, 'the rolled food');
    const overflow = await page.evaluate('document.documentElement.scrollWidth - document.documentElement.clientWidth');
    assertEqual(overflow, 0, 'the page\'s horizontal overflow');
    if (d.device && d.device.touch) {
      const short = await page.evaluate(`[...document.querySelectorAll('button, .file, summary')].filter((b) => b.offsetParent)
        .map((b) => [b.textContent.trim(), b.getBoundingClientRect().height]).filter(([, h]) => h < 24)`);
      assertEqual(short, [], 'controls under 24 px tall');
    }
    if (d.device && d.tap === 'tap') {
      const cell = await page.evaluate('parseFloat(getComputedStyle(document.querySelector("#screen span")).height)');
      assert(cell >= 24, `a cell of the screen is ${cell} px tall`);
    }
  });
}

test('an option\'s select sets it at once and rolls a new inn, with a short recipe', async (page) => {
  await open(page, 'seed=42&class=low&size=small&locality=kaledia&time=vespers&then=food');
  const before = await page.evaluate('hostelryPage.waits');
  await page.evaluate(`(() => { const select = document.querySelector('#twin-menu li[data-item="8"] select');
    select.value = [...select.options].find((o) => o.textContent === 'Drekmir').value;
    select.dispatchEvent(new Event('change')); return 1; })()`);
  await page.waitFor(`hostelryPage.waiting && hostelryPage.waits > ${before}`, 20000, 'the new inn');
  const address = (await page.evaluate('location.hash')).slice(1);
  assert(/^seed=42&draws=\d+&class=low&size=small&locality=drekmir&time=vespers$/.test(address), `the address: ${address}`);
  assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')), printedJson(address), 'the inn');
  assert((await page.evaluate('hostelryPage.readScreen()'))[9].text.startsWith(' 8. Drekmir'), 'item 8 on the screen');
  assertEqual(await page.evaluate('document.querySelector(\'#twin-menu li[data-item="8"] select\').selectedOptions[0].textContent'), 'Drekmir', 'the select');
});

test('after 20 New Inns and two re-rolls the address holds the draws and the re-rolls only, and reopens the inn', async (page) => {
  await open(page, 'seed=3&class=middle');
  for (let i = 0; i < 20; i++) await act(page, 'roll:11');
  await act(page, 'roll:3');
  await act(page, 'roll:5');
  const address = (await page.evaluate('location.hash')).slice(1);
  assert(/^seed=3&draws=\d+&class=middle&size=[a-z-]+&locality=kaledia&time=vespers&then=food,gossip$/.test(address), `the address: ${address}`);
  assert(address.length < 300, `${address.length} characters`);
  const inn = await page.evaluate('hostelryPage.exportInn("json")');
  const again = await page.browser.newPage();
  try {
    await open(again, address);
    assertEqual(await again.evaluate('hostelryPage.exportInn("json")'), inn, 'the inn reopened');
  } finally {
    await page.browser.send('Target.closeTarget', { targetId: again.targetId }).catch(() => {});
  }
});

test('asked for more contrast, every colour of the screen reaches 4.5:1 on black; forced colours are honoured', async (page) => {
  await page.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
  await open(page, 'seed=42');
  const ratios = await page.evaluate(`(() => {
    const luminance = (rgb) => rgb.match(/\\d+/g).slice(0, 3).map((v) => v / 255)
      .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const probe = document.createElement('span');
    document.getElementById('screen').append(probe);
    const out = {};
    for (let f = 1; f < 16; f++) {
      probe.className = 'f' + f + ' b0';
      out[f] = Math.round(((luminance(getComputedStyle(probe).color) + 0.05) / 0.05) * 100) / 100;
    }
    probe.remove();
    return out;
  })()`);
  const low = Object.entries(ratios).filter(([, r]) => r < 4.5);
  assertEqual(low, [], 'colours under 4.5:1 on black');
  await page.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  const border = await page.evaluate('getComputedStyle(document.querySelector("#twin-menu .look")).borderTopStyle');
  assertEqual(border, 'solid', 'the menu buttons\' border under forced colours');
});

// axe-core, pinned in tests/web/package-lock.json, checks the page as a
// desktop, a tablet and a phone show it, with the pane showing a section.
// The screen is left out of the colour-contrast rule alone: it is the PC's
// text screen in the PC's own palette (brown on black is 4.0:1), hidden from
// assistive technology, and its text is on the page again in the text twin,
// which the rule does check; every other rule checks it too.
const AXE = path.join(__dirname, 'node_modules', 'axe-core', 'axe.min.js');
for (const d of DEVICES) {
  test(`${d.name}: axe-core finds no problem`, async (page) => {
    assert(fs.existsSync(AXE), `${AXE} is missing: HOSTELRY_WITH_BROWSER=1 scripts/setup installs it`);
    await page.emulate(d.device);
    await open(page, 'seed=31337&class=high&size=large&locality=tarkhe&time=vespers');
    await act(page, d.tap === 'look' ? 'look:3' : 'tap:3');
    await page.evaluate(`${fs.readFileSync(AXE, 'utf8')}; 1`);
    const problems = await page.evaluate(`(async () => {
      const everyRule = await axe.run(document, { rules: { 'color-contrast': { enabled: false } } });
      const contrast = await axe.run({ exclude: [['#screen']] }, { runOnly: ['color-contrast'] });
      return [...everyRule.violations, ...contrast.violations]
        .map((v) => v.id + ' (' + v.impact + '): ' + v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', '));
    })()`);
    assertEqual(problems, [], 'problems of any kind');
  });
}

test('faulty data files are refused with the checker\'s lines, keeping the inn on screen', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  try {
    const menu = fs.readFileSync(path.join(dataDir, 'Menu.txt'), 'latin1').replace('SOUP\r\nhigh class', 'SOUP\r\nhigh klass');
    fs.writeFileSync(path.join(dir, 'Menu.txt'), menu, 'latin1');
    fs.copyFileSync(path.join(dataDir, 'innname.txt'), path.join(dir, 'innname.txt'));
    const expected = checkerLines(dir);
    assert(expected.length > 0, 'the checker finds the fault');
    await open(page, 'seed=42');
    const hash = await page.evaluate('location.hash');
    const screen = await page.evaluate('hostelryPage.readScreen()');
    await page.setFiles('#data-files', [path.join(dir, 'Menu.txt')]);
    await page.waitFor('document.querySelectorAll("#data-problems li").length > 0', 10000, 'the problems');
    const items = await page.evaluate('[...document.querySelectorAll("#data-problems li")].map((li) => li.textContent)');
    assert(/^Refused: these files have errors/.test(items[0]), `refusal: ${items[0]}`);
    assertEqual(items.slice(1), expected, 'the checker\'s lines');
    assertEqual(await page.evaluate('location.hash'), hash, 'the address');
    assertEqual(await page.evaluate('hostelryPage.readScreen()'), screen, 'the screen');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a name <img src=x onerror=alert(1)> from the user\'s data shows as text, everywhere', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  const name = '<img src=x onerror=alert(1)>';
  try {
    fs.writeFileSync(path.join(dir, 'innname.txt'), namesWithSection('Kaledia', [name]), 'latin1');
    await open(page, 'seed=5&class=high&size=very-large&locality=kaledia&time=vespers');
    await useOwnFiles(page, [path.join(dir, 'innname.txt')]);
    assert(/&data=own$/.test(await page.evaluate('location.hash')), 'the address says data=own');
    assertEqual((await page.evaluate('hostelryPage.readScreen()[0].text')).trim(), name, 'the title');
    await page.click('#save');
    assertEqual(await page.evaluate('document.querySelector("#saved li:last-child a").textContent'), name, 'the saved inn');
    assertEqual(await page.evaluate('document.querySelectorAll("img, script[src], iframe").length'), 0, 'elements made from the name');
    const markdown = await page.evaluate('hostelryPage.exportInn("markdown")');
    assert(markdown.includes('img src=x onerror=alert(1)'), 'the markdown holds the name');
    assertEqual(page.dialogs, [], 'dialogs opened');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a colour code of 16 or more blinks on the page as on the screen', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  try {
    // "#Q" is colour 17: blue, blinking.
    fs.writeFileSync(path.join(dir, 'innname.txt'), namesWithSection('Kaledia', ['#QBlinking#Z Barrel']), 'latin1');
    await open(page, 'seed=5&class=high&size=very-large&locality=kaledia&time=vespers');
    await useOwnFiles(page, [path.join(dir, 'innname.txt')]);
    const title = (await page.evaluate('hostelryPage.readScreen()'))[0];
    const at = title.text.indexOf('Blinking');
    assert(at > 0, `the title: ${title.text}`);
    assertEqual(title.foreground.slice(at, at + 8), Array(8).fill(17), 'the colours of "Blinking"');
    assertEqual(title.foreground[at + 9], 14, 'the colour of "Barrel"');
    assertEqual(await page.evaluate(`getComputedStyle(document.querySelector('#screen span[data-cell="${at}"]')).animationName`), 'blink', 'the animation');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a link marked data=own, opened without those files, says the shipped files were used', async (page) => {
  await open(page, 'seed=5&class=high&size=very-large&locality=kaledia&time=vespers&data=own');
  const notice = await page.evaluate('document.getElementById("notice").textContent');
  assert(/shipped data files instead/.test(notice), `notice: ${notice}`);
  assertEqual(await page.evaluate('location.hash'), '#seed=5&class=high&size=very-large&locality=kaledia&time=vespers', 'the address');
});

test('the content security policy allows no outside connection', async (page) => {
  await open(page, 'seed=42');
  const policy = await page.evaluate('document.querySelector(\'meta[http-equiv="Content-Security-Policy"]\').content');
  for (const rule of ["default-src 'none'", "connect-src 'none'", "img-src 'none'"]) assert(policy.includes(rule), `policy lacks ${rule}: ${policy}`);
  assert(/script-src 'sha256-[^;]*'wasm-unsafe-eval'/.test(policy) && !/script-src[^;]*unsafe-inline/.test(policy),
    `scripts by their hashes only: ${policy}`);
  const blocked = await page.evaluate(`new Promise((resolve) => {
    document.addEventListener('securitypolicyviolation', (e) => resolve(e.violatedDirective), { once: true });
    fetch('http://127.0.0.1:9/').catch(() => {});
  })`);
  assertEqual(blocked, 'connect-src', 'the blocked directive');
});

test('a picked menu.txt with warnings only is taken, as the terminal takes it, and its warnings are shown', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  try {
    // Text after a Ctrl-Z is never read: a warning, no error.
    const menu = `${fs.readFileSync(path.join(dataDir, 'Menu.txt'), 'latin1')}\x1aleft over\r\n`;
    fs.writeFileSync(path.join(dir, 'menu.txt'), menu, 'latin1');
    fs.writeFileSync(path.join(dir, 'Menu.txt'), menu, 'latin1');
    fs.copyFileSync(path.join(dataDir, 'innname.txt'), path.join(dir, 'innname.txt'));
    const expected = checkerLines(dir);
    assert(expected.some((line) => /: warning: /.test(line)) && !expected.some((line) => /: error: /.test(line)),
      `the checker finds warnings only: ${expected.join(' | ')}`);
    await open(page, 'seed=42&class=middle&size=medium&locality=kaledia&time=vespers');
    await useOwnFiles(page, [path.join(dir, 'menu.txt')]);
    assertEqual(await page.evaluate('location.hash'), '#seed=42&class=middle&size=medium&locality=kaledia&time=vespers&data=own', 'the address');
    assert(/own data files are in use \(Menu\.txt;/.test(await page.evaluate('document.getElementById("data-in-use").textContent')),
      'the panel names the own Menu.txt');
    const items = await page.evaluate('[...document.querySelectorAll("#data-problems li")].map((li) => li.textContent)');
    assertEqual(items, expected, 'the checker\'s lines, with no refusal');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a click on item 12 quits, and the key that starts the next inn keeps the own data files', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  try {
    fs.writeFileSync(path.join(dir, 'innname.txt'), namesWithSection('Kaledia', ['The Own Lantern']), 'latin1');
    await open(page, 'seed=5&class=high&size=very-large&locality=kaledia&time=vespers');
    await useOwnFiles(page, [path.join(dir, 'innname.txt')]);
    await page.click(`#screen span[data-cell="${13 * 80 + 3}"]`);
    await page.waitFor('hostelryPage.finished', 10000, 'the end after the click on Quit');
    const loaded = await page.evaluate('performance.timeOrigin');
    await page.press('Enter');
    await page.waitFor(`performance.timeOrigin !== ${loaded} && window.hostelryPage && hostelryPage.waiting`, 10000, 'the new inn');
    const address = await page.evaluate('location.hash');
    assert(/^#seed=\d+&.*&data=own$/.test(address) && !address.startsWith('#seed=5&'), `a new seed with data=own: ${address}`);
    assert(/own data files are in use \(innname\.txt;/.test(await page.evaluate('document.getElementById("data-in-use").textContent')),
      'the panel says the own innname.txt is in use');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('Tab moves the focus from the screen to the page\'s controls, and the program gets no key', async (page) => {
  await open(page, 'seed=42');
  assertEqual(await page.evaluate('document.activeElement.id'), 'screen-frame', 'the focus at the start');
  const screen = await page.evaluate('hostelryPage.readScreen()');
  const waits = await page.evaluate('hostelryPage.waits');
  await page.press('Tab');
  assertEqual(await page.evaluate('document.activeElement.id'), 'recipe-link', 'the focus after Tab');
  await page.press('Tab');
  assertEqual(await page.evaluate('document.activeElement.id'), 'key-undo', 'the focus after a second Tab');
  await new Promise((resolve) => setTimeout(resolve, 200));
  assertEqual(await page.evaluate('hostelryPage.waits'), waits, 'the waits for a key');
  assertEqual(await page.evaluate('hostelryPage.readScreen()'), screen, 'the screen');
});

test('removing one of three saved inns removes that one only', async (page) => {
  await open(page, 'seed=42');
  const inns = ['seed=1', 'seed=2', 'seed=3'].map((address, i) => ({ name: `Inn ${i + 1}`, address, saved: '2026-01-01T00:00:00.000Z' }));
  try {
    // As another tab of the page would have saved them.
    await page.evaluate(`localStorage.setItem('hostelry-saved-inns', ${JSON.stringify(JSON.stringify(inns))});
      window.dispatchEvent(new StorageEvent('storage')); 1`);
    assertEqual(await page.evaluate('[...document.querySelectorAll("#saved a")].map((a) => a.textContent)'), ['Inn 1', 'Inn 2', 'Inn 3'], 'the list');
    await page.click('#saved li:nth-child(2) button');
    assertEqual(await page.evaluate('[...document.querySelectorAll("#saved a")].map((a) => a.getAttribute("href"))'), ['#seed=1', '#seed=3'], 'the list after the removal');
    assertEqual(await page.evaluate('JSON.parse(localStorage.getItem("hostelry-saved-inns")).map((inn) => inn.name)'), ['Inn 1', 'Inn 3'], 'the stored inns');
  } finally {
    await page.evaluate('localStorage.removeItem("hostelry-saved-inns"); 1');
  }
});

test('text printed after the page sat idle is typed letter by letter, not shown at once', async (page) => {
  await open(page, 'seed=42');
  // The speed keys print their message letter by letter: how much of it
  // each look at row 3 finds, until the program waits again.
  const typedLengths = async (key, text) => {
    const before = await page.evaluate('hostelryPage.waits');
    await page.press(key);
    const typed = new Set();
    for (;;) {
      const [done, row] = await page.evaluate(`[hostelryPage.waiting && hostelryPage.waits > ${before}, hostelryPage.readScreen()[2].text]`);
      if (done) return typed;
      let n = 0;
      while (n < text.length && row[n] === text[n]) n++;
      if (n > 0) typed.add(n);
    }
  };
  const letterByLetter = (typed, text) => [...typed].some((n) => n < text.length / 2) && [...typed].some((n) => n >= text.length / 2);
  const shownAs = (typed, text) => [...typed].sort((a, b) => a - b).map((n) => text.slice(0, n)).join(' | ') || 'none';
  const slower = await typedLengths('-', 'decreasing speed');
  assert(letterByLetter(slower, 'decreasing speed'), `the first text while it printed: ${shownAs(slower, 'decreasing speed')}`);
  // The time spent waiting for the next key is no typing time waited for.
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const faster = await typedLengths('+', 'increasing speed...');
  assert(letterByLetter(faster, 'increasing speed...'), `the text after the pause while it printed: ${shownAs(faster, 'increasing speed...')}`);
});

// --- Links of a bounded cost, addresses as people paste them ---------------
const FULL = 'seed=42&class=high&size=large&locality=tarkhe&time=vespers';
const noticeText = (page) => page.evaluate('document.getElementById("notice").textContent');

test('a link past the page\'s bound in choices gives its notice within 2 s and opens the same seed without them', async (page) => {
  const started = Date.now();
  await page.goto(`${pageUrl}#${FULL}&then=food*1000000`);
  await page.waitFor('window.hostelryPage && hostelryPage.waiting', 2000, 'the first screen within 2 s');
  assert(Date.now() - started < 2000, `${Date.now() - started} ms to the first screen`);
  assert(/'then=food\*1000000' \(1000000 choices; a link opens at most \d+ on this page\)/.test(await noticeText(page)),
    `the notice: ${await noticeText(page)}`);
  assertEqual(await page.evaluate('location.hash'), `#${FULL}`, 'the address');
  assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')), printedJson(FULL), 'the inn');
  await act(page, 'roll:3');
  assertEqual(await page.evaluate('location.hash'), `#${FULL}&then=food`, 'the page goes on');
});

test('every pasted address gives its inn, or a notice that names the fault', async (page) => {
  const cases = [
    // [what is opened, the recipe of the inn expected, the notice expected]
    [`#${FULL}%20`, FULL, /^$/],
    [`#%20${FULL}`, FULL, /^$/],
    [`#${FULL.replace('seed=', 'SEED=').replace('class=', 'Class=')}`, FULL, /^$/],
    [`#${FULL}&then=layout,%20food`, `${FULL}&then=layout,food`, /^$/],
    [`#${encodeURIComponent(`${FULL}&then=gossip`)}`, `${FULL}&then=gossip`, /^$/],
    [`?${FULL}`, FULL, /^$/],
    [`#seed=1&${FULL}`, FULL, /'seed=1' \(seed is given again later, as 'seed=42', which was used\)/],
    ['#seed=4', 'seed=4', /names no class, size, locality or time \(was the link cut short\?\)/],
  ];
  for (const [opened, recipe, expected] of cases) {
    await page.goto(`${pageUrl}${opened}`);
    await page.waitFor('window.hostelryPage && hostelryPage.waiting', 10000, `the first screen of ${opened}`);
    const notice = await noticeText(page);
    assert(expected.test(notice), `${opened}: the notice ${JSON.stringify(notice)}`);
    const printed = printedJson(recipe);
    assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')).innName, printed.innName, `${opened}: the inn`);
    assertEqual(JSON.parse(await page.evaluate('hostelryPage.exportInn("json")')).foodText, printed.foodText, `${opened}: the food`);
    if (!recipe.startsWith('seed=4&') && recipe !== 'seed=4') {
      assertEqual(await page.evaluate('location.hash'), `#${recipe}`, `${opened}: the address written back`);
    }
    assertEqual(await page.evaluate('location.search'), '', `${opened}: the query`);
  }
});

test('the recipe link\'s text names the draws and the time of day, so no two inns read the same', async (page) => {
  const recipe = 'seed=42&draws=500&class=high&size=large&locality=tarkhe&time=matins&then=food';
  await open(page, recipe);
  assertEqual(await page.evaluate('document.getElementById("recipe-link").textContent'),
    'seed 42 \u00b7 draws 500 \u00b7 high \u00b7 large \u00b7 tarkhe \u00b7 matins \u00b7 then food', 'the link\'s text');
});

// --- Nothing lost by a tap -----------------------------------------------------
// The inn the page shows, from its own export: the same inn is the same JSON.
const shownInn = async (page) => JSON.parse(await page.evaluate('hostelryPage.exportInn("json")'));
async function reloaded(page, step) {
  const loaded = await page.evaluate('performance.timeOrigin');
  await step();
  await page.waitFor(`performance.timeOrigin !== ${loaded} && window.hostelryPage && hostelryPage.waiting`, 10000, 'the page again');
}

test('Quit then Undo, or its notice\'s "Back to the inn", brings back the same inn', async (page) => {
  await open(page, FULL);
  await act(page, 'roll:3');
  const inn = await shownInn(page);
  const address = await page.evaluate('location.hash');
  await page.click('#key-quit');
  await page.waitFor('hostelryPage.finished', 10000, 'the end');
  assert(/Undo or .Back to the inn. brings this inn back/.test(await noticeText(page)), `the notice: ${await noticeText(page)}`);
  const noticeTop = await page.evaluate('document.getElementById("notices").getBoundingClientRect().top');
  assert(noticeTop < 100, `the notice stands ${noticeTop} px down`);
  await reloaded(page, () => page.click('#key-undo'));
  assertEqual(await page.evaluate('location.hash'), address, 'the address after Undo');
  assertEqual(await shownInn(page), inn, 'the inn after Undo');
  // The phone's Quit in the text, then the notice's button.
  await page.emulate({ width: 390, height: 844, touch: true });
  await page.waitFor('document.body.classList.contains("narrow")', 5000, 'the narrow layout');
  // Quit, which ends the program, looks unlike the items that only show.
  const look = (item) => page.evaluate(`(() => { const s = getComputedStyle(document.querySelector('#twin-menu li[data-item="${item}"] .look'));
    return [s.borderTopStyle, s.color]; })()`);
  const [quitLook, foodLook] = [await look(12), await look(3)];
  assert(quitLook[0] !== foodLook[0] && quitLook[1] !== foodLook[1], `Quit looks as Food does: ${quitLook} against ${foodLook}`);
  await page.click('#twin-menu li[data-item="12"] .look');
  await page.waitFor('hostelryPage.finished', 10000, 'the end after the tap on Quit');
  // A tap on an item or a typing key after the end rolls nothing.
  await page.click('#twin-menu li[data-item="3"] .look');
  await page.click('#key-faster');
  await new Promise((r) => setTimeout(r, 200));
  assertEqual(await page.evaluate('location.hash'), address, 'the address after a tap past the end');
  await reloaded(page, () => page.click('#notice-actions button'));
  assertEqual(await shownInn(page), inn, 'the inn after "Back to the inn"');
});

test('each new inn is a step in the history: Back returns to the inn before', async (page) => {
  await open(page, FULL);
  const first = await shownInn(page);
  await act(page, 'roll:3');
  const second = await shownInn(page);
  await act(page, 'roll:11');
  await reloaded(page, () => page.evaluate('history.back(), 1'));
  assertEqual(await page.evaluate('location.hash'), `#${FULL}&then=food`, 'the address after Back');
  assertEqual(await shownInn(page), second, 'the inn after Back');
  await reloaded(page, () => page.evaluate('history.back(), 1'));
  assertEqual(await shownInn(page), first, 'the inn after Back again');
  // After Quit a key rolls a fresh inn, and Back still finds this one.
  await page.evaluate(`hostelryPage.sendKey(${JSON.stringify('F12')}), 1`);
  await page.waitFor('hostelryPage.finished', 10000, 'the end');
  await reloaded(page, () => page.press('Enter'));
  assert((await page.evaluate('location.hash')) !== `#${FULL}`, 'a fresh inn');
  await reloaded(page, () => page.evaluate('history.back(), 1'));
  assertEqual(await shownInn(page), first, 'the inn before the fresh one');
});

test('buttons pressed while a text is typed out act in the order they were pressed', async (page) => {
  await open(page, FULL);
  const before = await page.evaluate('hostelryPage.waits');
  // "-" types its message slowly; the two rolls wait their turn behind it.
  const waiting = await page.evaluate(`(() => { hostelryPage.sendKey('-');
    const waitingThen = hostelryPage.waiting;
    document.querySelector('#twin-menu li[data-item="3"] .roll').click();
    document.querySelector('#twin-menu li[data-item="5"] .roll').click();
    return waitingThen; })()`);
  assertEqual(waiting, false, 'the program waiting while the buttons were pressed');
  // Both taken from the queue as the program asks for its next key, with
  // no wait between them.
  await page.waitFor(`hostelryPage.waiting && hostelryPage.waits > ${before} && location.hash.includes('gossip')`, 20000, 'the two rolls');
  assertEqual(await page.evaluate('location.hash'), `#${FULL}&then=food,gossip`, 'the address');
});

test('a start that fails shows a notice with "Roll a fresh inn", not the screen\'s report', async (page) => {
  await open(page, 'seed=1');
  // Own files the checker never saw, as a stale or tampered session store
  // could hold them: a Menu.txt without its sections.
  const innname = fs.readFileSync(path.join(dataDir, 'innname.txt'), 'latin1');
  await page.evaluate(`sessionStorage.setItem('hostelry-own-data', ${JSON.stringify(JSON.stringify(
    { innname, menu: 'nothing here\r\nEND!\r\n', names: ['Menu.txt'], problems: [] }))}); 1`);
  await page.goto(`${pageUrl}#${FULL}&data=own`);
  await page.waitFor('window.hostelryPage && hostelryPage.finished', 10000, 'the failed start');
  assert(/^The program could not open this inn: /.test(await noticeText(page)), `the notice: ${await noticeText(page)}`);
  assertEqual(await page.evaluate('[...document.querySelectorAll("#notice-actions button")].map((b) => b.textContent)'),
    ['Roll a fresh inn', 'Roll one from the shipped files'], 'the buttons');
  assertEqual(await page.evaluate('getComputedStyle(document.getElementById("screen-frame")).display'), 'none', 'the screen');
  await reloaded(page, () => page.click('#notice-actions button:nth-child(2)'));
  assertEqual(await shownInn(page), printedJson(FULL), 'the inn from the shipped files');
  assertEqual(page.errors, [], 'errors on the page');
});

// --- Saved inns ------------------------------------------------------------------
async function withSavedInns(page, inns, fn) {
  try {
    await page.evaluate(`localStorage.setItem('hostelry-saved-inns', ${JSON.stringify(JSON.stringify(inns))});
      window.dispatchEvent(new StorageEvent('storage')); 1`);
    await fn();
  } finally {
    await page.evaluate('localStorage.removeItem("hostelry-saved-inns"); 1');
  }
}
const savedTexts = (page) => page.evaluate('[...document.querySelectorAll("#saved li")].map((li) => [li.querySelector("a").textContent, li.querySelector(".saved-recipe").textContent, li.querySelector("a").title])');

test('saved inns show their recipe in text, the time of day in it; a nameless one its locality and seed', async (page) => {
  await open(page, 'seed=42');
  const inns = [
    { name: 'The Rook\'s Nest', address: 'seed=5&draws=900&class=high&size=large&locality=tarkhe&time=matins', saved: '2026-01-01T00:00:00.000Z' },
    { name: '(This inn has no name; locals simply call it \'The inn\')', address: 'seed=6&class=low&size=small&locality=no-locale&time=nones', saved: '2026-01-01T00:00:00.000Z', nameless: true },
    { name: '(This tavern has no name; locals simply call it \'The tavern\')', address: 'seed=7&class=low&size=small&locality=greycloak&time=prime', saved: '2026-01-01T00:00:00.000Z' },
  ];
  await withSavedInns(page, inns, async () => {
    assertEqual(await savedTexts(page), [
      ['The Rook\'s Nest', 'seed 5 \u00b7 draws 900 \u00b7 high \u00b7 large \u00b7 tarkhe \u00b7 matins', 'seed 5 \u00b7 draws 900 \u00b7 high \u00b7 large \u00b7 tarkhe \u00b7 matins'],
      ['Nameless inn, No Locale, seed 6', 'seed 6 \u00b7 low \u00b7 small \u00b7 no-locale \u00b7 nones', 'seed 6 \u00b7 low \u00b7 small \u00b7 no-locale \u00b7 nones'],
      ['Nameless inn, Greycloak, seed 7', 'seed 7 \u00b7 low \u00b7 small \u00b7 greycloak \u00b7 prime', 'seed 7 \u00b7 low \u00b7 small \u00b7 greycloak \u00b7 prime'],
    ], 'the saved inns');
  });
  // Saving a nameless inn keeps it as nameless.
  await open(page, 'seed=1&class=low&size=small&locality=kaledia&time=vespers');
  assertEqual(printedJson('seed=1&class=low&size=small&locality=kaledia&time=vespers').document.name, null, 'a nameless inn');
  await page.evaluate('localStorage.removeItem("hostelry-saved-inns"), 1');
  await page.click('#save');
  try {
    assertEqual((await savedTexts(page))[0][0], 'Nameless inn, Kaledia, seed 1', 'the inn saved');
  } finally {
    await page.evaluate('localStorage.removeItem("hostelry-saved-inns"); 1');
  }
});

test('a removed saved inn comes back where it stood with the notice\'s Undo', async (page) => {
  await open(page, 'seed=42');
  const inns = ['seed=1', 'seed=2', 'seed=3'].map((address, i) => ({ name: `Inn ${i + 1}`, address, saved: '2026-01-01T00:00:00.000Z' }));
  await withSavedInns(page, inns, async () => {
    await page.click('#saved li:nth-child(2) button');
    assertEqual((await savedTexts(page)).map((t) => t[0]), ['Inn 1', 'Inn 3'], 'the list after the removal');
    assertEqual(await noticeText(page), 'Removed Inn 2.', 'the notice');
    await page.click('#notice-actions button');
    assertEqual((await savedTexts(page)).map((t) => t[0]), ['Inn 1', 'Inn 2', 'Inn 3'], 'the list after Undo');
    assertEqual(await page.evaluate('localStorage.getItem("hostelry-saved-inns")'), JSON.stringify(inns), 'the stored inns');
  });
});

test('an import adds only the saved inns the list does not hold yet', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-import-'));
  try {
    await open(page, 'seed=42');
    const a = { name: 'Inn A', address: 'seed=1', saved: '2026-01-01T00:00:00.000Z' };
    const b = { name: 'Inn B', address: 'seed=2', saved: '2026-01-02T00:00:00.000Z' };
    const file = path.join(dir, 'inns.json');
    fs.writeFileSync(file, JSON.stringify({ hostelrySavedInns: [a, b, a] }));
    await withSavedInns(page, [a], async () => {
      await page.setFiles('#import-saved', [file]);
      await page.waitFor('/Imported/.test(document.getElementById("notice").textContent)', 5000, 'the import');
      assertEqual(await noticeText(page), 'Imported 1 inn from inns.json.', 'the notice');
      assertEqual(await page.evaluate('JSON.parse(localStorage.getItem("hostelry-saved-inns"))'), [a, b], 'the stored inns');
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('own data files of exactly the page\'s limit are taken', async (page) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-data-'));
  try {
    const menu = fs.readFileSync(path.join(dataDir, 'Menu.txt'), 'latin1');
    const limit = 2 * 1024 * 1024;
    // Blank lines after the end, which the reader never reaches.
    fs.writeFileSync(path.join(dir, 'Menu.txt'), menu + '\r\n'.repeat((limit - menu.length) / 2), 'latin1');
    assertEqual(fs.statSync(path.join(dir, 'Menu.txt')).size, limit, 'the file\'s size');
    await open(page, FULL);
    await useOwnFiles(page, [path.join(dir, 'Menu.txt')]);
    assertEqual(await page.evaluate('location.hash'), `#${FULL}&data=own`, 'the address');
    assert(/own data files are in use \(Menu\.txt;/.test(await page.evaluate('document.getElementById("data-in-use").textContent')), 'the panel');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// --- Narrow windows and phones ---------------------------------------------------
test('phone: row 25\'s messages show in the notice at the top; Save and the downloads follow the pane', async (page) => {
  await page.emulate({ width: 390, height: 844, touch: true });
  await open(page, FULL);
  await act(page, 'look:2');
  const before = await page.evaluate('hostelryPage.waits');
  await page.click('#key-recipe');
  await page.waitFor(`hostelryPage.waiting && hostelryPage.waits > ${before}`, 10000, 'the recipe');
  assert(/seed 42/.test(await noticeText(page)), `the notice: ${await noticeText(page)}`);
  const top = await page.evaluate('document.getElementById("notice").getBoundingClientRect().top + scrollY');
  assert(top < 100, `the notice stands ${top} px down the page`);
  await page.click('#key-faster');
  assertEqual(await noticeText(page), 'Typing faster.', 'the notice after Faster');
  const place = await page.evaluate(`(() => {
    const pane = document.getElementById('twin-pane').getBoundingClientRect();
    const save = document.getElementById('save').getBoundingClientRect();
    const plan = document.querySelector('#twin-pane .plan').getBoundingClientRect();
    return { afterPane: save.top - pane.bottom, afterPlan: save.top - plan.bottom, top: save.top + scrollY };
  })()`);
  assert(place.afterPane >= 0 && place.afterPane < 40, `Save stands ${place.afterPane} px below the pane`);
  assert(place.afterPlan >= 0 && place.afterPlan < 80, `Save stands ${place.afterPlan} px below the plan`);
  await page.emulate(null);
  await page.evaluate('window.dispatchEvent(new Event("resize")), 1');
  assertEqual(await page.evaluate('document.getElementById("save").closest("#side") !== null'), true, 'Save back in the panel on a desktop');
});

test('phone held sideways (844x390): the inn as text, nothing cut off', async (page) => {
  await page.emulate({ width: 844, height: 390, touch: true });
  await open(page, FULL);
  assertEqual(await page.evaluate('document.body.classList.contains("narrow")'), true, 'the text in place of the screen');
  assertEqual(await page.evaluate('document.documentElement.scrollWidth - document.documentElement.clientWidth'), 0, 'the horizontal overflow');
  const tall = await page.evaluate('document.querySelector("details summary").getBoundingClientRect().height');
  assert(tall >= 44, `the Keys disclosure is ${tall} px tall`);
});

test('forced colours keep the screen\'s focus ring', async (page) => {
  await page.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  await open(page, 'seed=42');
  await page.press('Tab');
  await page.press('Tab');
  await page.evaluate('document.getElementById("screen-frame").focus(), 1');
  const ring = await page.evaluate(`(() => { const s = getComputedStyle(document.getElementById('screen-frame'));
    return [document.getElementById('screen-frame').matches(':focus-visible'), s.outlineStyle, parseFloat(s.outlineWidth)]; })()`);
  assertEqual(ring.slice(0, 2), [true, 'solid'], 'the focus ring');
  assert(ring[2] >= 2, `an outline of ${ring[2]} px`);
});

test('a long recipe in the panel breaks between words, never inside one', async (page) => {
  await open(page, 'seed=42&class=high&size=very-large&locality=no-locale&time=vespers&then=layout,food,lodging,gossip,entrance');
  assertEqual(await page.evaluate('getComputedStyle(document.getElementById("recipe-link")).wordBreak'), 'normal', 'word-break');
});

// --- Handouts as they look ----------------------------------------------------------
// The page served over http as a static host serves it, for the tests that
// open it from a web address as well as from disk.
const http = require('http');
let httpOrigin = null;
async function servePage() {
  if (httpOrigin) return httpOrigin;
  const dir = path.dirname(path.resolve(pagePath));
  const types = { '.html': 'text/html; charset=utf-8', '.wasm': 'application/wasm', '.js': 'text/javascript' };
  const server = http.createServer((request, response) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.unref();
  httpOrigin = `http://127.0.0.1:${server.address().port}`;
  return httpOrigin;
}

// The pixels of a PNG as Chromium writes its screenshots: 8-bit RGB or
// RGBA, not interlaced, each row behind its filter byte.
function pngPixels(png) {
  const zlib = require('zlib');
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert(body[8] === 8 && (body[9] === 2 || body[9] === 6) && body[12] === 0, 'a PNG of another kind');
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? out[y * stride + x - channels] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out[y * stride + x] = (value + predicted) & 255;
    }
  }
  return { width, height, channels, pixel: (x, y) => [...out.subarray((y * width + x) * channels, (y * width + x) * channels + 3)] };
}

// What a handout shows in a tab of a fixed size: its computed styles, the
// errors the tab reported, its look whole, and the colours drawn in its map.
async function handoutLook(browser, targetId) {
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const errors = [];
  const listener = (m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') errors.push(m.params.entry.text);
    if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') errors.push('console error');
  };
  browser.listeners.push(listener);
  const send = (method, params = {}) => browser.send(method, params, sessionId);
  await send('Log.enable');
  await send('Runtime.enable');
  await send('Emulation.setDeviceMetricsOverride', { width: 900, height: 1200, deviceScaleFactor: 1, mobile: false });
  const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;
  for (let i = 0; i < 200 && !(await evaluate('document.readyState === "complete" && !!document.querySelector("section.map svg")')); i++) {
    await new Promise((r) => setTimeout(r, 25));
  }
  // The log's entries from before it was enabled arrive once it is.
  await new Promise((r) => setTimeout(r, 200));
  const styles = await evaluate(`(() => {
    const look = (selector, properties) => { const e = document.querySelector(selector);
      if (!e) return null; const s = getComputedStyle(e); return properties.map((p) => s.getPropertyValue(p)); };
    return {
      body: look('body', ['font-family', 'font-size', 'color', 'background-color', 'max-width', 'margin-left']),
      h1: look('h1', ['font-size', 'font-weight', 'color']),
      h2: look('h2', ['font-size', 'border-bottom-style']),
      plan: look('pre', ['font-family', 'white-space', 'line-height']),
      map: look('section.map svg', ['width', 'height', 'display']),
      wall: look('section.map svg [class~="wall"], section.map svg path, section.map svg line', ['stroke', 'stroke-width', 'fill']),
    }; })()`);
  const box = await evaluate(`(() => { const svg = document.querySelector('section.map svg'); svg.scrollIntoView();
    const r = svg.getBoundingClientRect(); return { x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height }; })()`);
  const page = await send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true,
    clip: { x: 0, y: 0, width: 900, height: await evaluate('document.documentElement.scrollHeight'), scale: 1 } });
  const map = await send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true, clip: { ...box, scale: 1 } });
  browser.listeners.splice(browser.listeners.indexOf(listener), 1);
  const pixels = pngPixels(Buffer.from(map.data, 'base64'));
  const colours = new Set();
  for (let y = 0; y < pixels.height; y += 2) for (let x = 0; x < pixels.width; x += 2) colours.add(pixels.pixel(x, y).join(','));
  return { styles, errors, page: page.data, map: map.data, mapColours: colours.size, mapSize: [pixels.width, pixels.height] };
}

async function openedTab(page, selector) {
  await page.browser.send('Target.setDiscoverTargets', { discover: true });
  const opened = new Promise((resolve) => {
    const listener = (m) => {
      if (m.method === 'Target.targetCreated' && m.params.targetInfo.openerId === page.targetId) {
        page.browser.listeners.splice(page.browser.listeners.indexOf(listener), 1);
        resolve(m.params.targetInfo);
      }
    };
    page.browser.listeners.push(listener);
  });
  await page.click(selector);
  const target = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 5000))]);
  assert(target, `no new tab opened by ${selector}`);
  return target.targetId;
}

for (const [button, options, suffix] of [['#handout', ['--format', 'html'], ''], ['#players-handout', ['--handout', 'players'], ' (players)']]) {
  test(`the handout${suffix} opened from the page looks as the native file does, from disk and over http`, async (page) => {
    const recipe = 'seed=42&class=high&size=large&locality=tarkhe&time=vespers&then=food';
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-page-handout-'));
    const opened = [];
    try {
      const file = path.join(dir, 'handout.html');
      fs.writeFileSync(file, execFileSync(program, [...optionsOf(recipe), '--print', ...options], { cwd: emptyDir, env: printEnvironment }));
      const { targetId: nativeId } = await page.browser.send('Target.createTarget', { url: 'about:blank' });
      opened.push(nativeId);
      const { sessionId } = await page.browser.send('Target.attachToTarget', { targetId: nativeId, flatten: true });
      await page.browser.send('Page.navigate', { url: `file://${file}` }, sessionId);
      const native = await handoutLook(page.browser, nativeId);
      assertEqual(native.errors, [], 'errors in the native file\'s tab');
      assert(native.mapColours > 3, `the native map shows ${native.mapColours} colours`);
      for (const origin of [pageUrl, `${await servePage()}/${path.basename(pagePath)}`]) {
        await page.goto(`${origin}#${recipe}`);
        await page.waitFor('window.hostelryPage && hostelryPage.waiting', 10000, `the page from ${origin}`);
        const id = await openedTab(page, button);
        opened.push(id);
        const fromPage = await handoutLook(page.browser, id);
        assertEqual(fromPage.errors, [], `errors in the handout's tab (${origin})`);
        assertEqual(fromPage.styles, native.styles, `the handout's computed styles (${origin})`);
        assert(fromPage.mapColours > 3, `the map from ${origin} shows ${fromPage.mapColours} colours (a blank box?)`);
        assertEqual(fromPage.mapSize, native.mapSize, `the map's size (${origin})`);
        assert(fromPage.map === native.map, `the map's pixels differ from the native file's (${origin})`);
        assert(fromPage.page === native.page, `the handout's screenshot differs from the native file's (${origin})`);
      }
    } finally {
      for (const id of opened) await page.browser.send('Target.closeTarget', { targetId: id }).catch(() => {});
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}

// --- Run -------------------------------------------------------------------
// HOSTELRY_PAGE_TESTS=REGEX runs only the tests whose names it matches.
const only = process.env.HOSTELRY_PAGE_TESTS ? new RegExp(process.env.HOSTELRY_PAGE_TESTS) : null;
(async () => {
  const browser = Browser.launch();
  const pages = [];
  let failed = 0;
  for (const t of tests.filter((t) => !only || only.test(t.name))) {
    const page = await browser.newPage();
    pages.push(page);
    try {
      await t.fn(page);
      console.log(`ok - ${t.name}`);
    } catch (error) {
      failed++;
      console.log(`not ok - ${t.name}\n    ${error.message}`);
    }
    await browser.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
  }
  // The CSP test's own fetch is refused before it leaves; everything else
  // the pages asked for is the page itself (from disk, or from the tests'
  // own server), or data the page made.
  const outside = pages.flatMap((p) => p.requests).filter((r) =>
    !r.url.startsWith(pageUrl) && !(httpOrigin && r.url.startsWith(httpOrigin)) && !r.url.startsWith('data:') &&
    !r.url.startsWith('blob:') && r.url !== 'http://127.0.0.1:9/');
  if (outside.length) {
    failed++;
    console.log(`not ok - no network request\n    ${outside.map((r) => r.url).join(', ')}`);
  } else {
    console.log(`ok - no network request (${pages.length} pages)`);
  }
  await browser.close();
  process.exit(failed ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
