// The web page's sizes (gzipped too) and its time to the first full screen
// in headless Chromium: the page opened from disk RUNS times, each in a
// fresh tab, the time taken from the start of its load to the moment the
// program first waits for a key (the first screen drawn), once as the
// machine runs it and once with the CPU throttled 4 times, as a slow phone
// would, and the slowest link within the page's bounds so throttled. Then
// the memory over 1,000 keys: the JavaScript heap and the
// WebAssembly memory after 1,000 keys against after the first 100, the
// difference to set beside what the undo history holds. Prints key=value
// lines.
//
//   node bench/web_page.js PAGE_HTML [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { Browser } = require('../tests/web/browser');

const [pagePath, runsText] = process.argv.slice(2);
const runs = Number(runsText || 21);
const html = fs.readFileSync(pagePath, 'utf8');
const wasmBase64 = /<script type="application\/octet-stream" id="program-wasm">([A-Za-z0-9+/=]+)</.exec(html)[1];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The slowest link the page opens: every choice it replays a whole new
// inn, from near the last draw it starts after (the address reader's
// bounds, kMostPageChoices and kMostPageDraws).
const SLOWEST_LINK = 'draws=9900000&class=high&size=very-large&locality=tarkhe&time=vespers&then=new-inn*500';

async function firstScreens(browser, throttle, recipe = '') {
  const times = [];
  const loads = [];
  for (let i = 0; i < runs; i++) {
    const page = await browser.newPage();
    if (throttle > 1) await page.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.goto(`file://${path.resolve(pagePath)}#seed=${i + 1}${recipe ? `&${recipe}` : ''}`);
    await page.waitFor('window.hostelryPage && hostelryPage.firstScreenMs !== null', 30000);
    times.push(await page.evaluate('hostelryPage.firstScreenMs'));
    loads.push(await page.evaluate('performance.getEntriesByType("navigation")[0].responseEnd'));
    await browser.send('Target.closeTarget', { targetId: page.targetId });
  }
  return { times, loads };
}

// Keys that roll, step and undo, typed once the program waits for each.
const KEYS = ['3', '5', 'ArrowDown', '2', 'u', '4', '1', 'u', 'ArrowUp', '+'];
async function memoryOverKeys(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.resolve(pagePath)}#seed=7`);
  await page.waitFor('window.hostelryPage && hostelryPage.waiting', 10000);
  await page.send('HeapProfiler.enable');
  const measure = async () => {
    await page.send('HeapProfiler.collectGarbage');
    const { usedSize } = await page.send('Runtime.getHeapUsage');
    return { heap: usedSize, wasm: await page.evaluate('Module.HEAPU8.length') };
  };
  let at100 = null;
  for (let i = 0; i < 1000; i++) {
    const before = await page.evaluate('hostelryPage.waits');
    await page.evaluate(`hostelryPage.sendKey(${JSON.stringify(KEYS[i % KEYS.length])}), 1`);
    await page.waitFor(`hostelryPage.waiting && hostelryPage.waits > ${before}`, 20000);
    if (i === 99) at100 = await measure();
  }
  const at1000 = await measure();
  await browser.send('Target.closeTarget', { targetId: page.targetId });
  return { at100, at1000 };
}

(async () => {
  const browser = Browser.launch();
  const plain = await firstScreens(browser, 1);
  const slow = await firstScreens(browser, 4);
  const slowest = await firstScreens(browser, 4, SLOWEST_LINK);
  const memory = await memoryOverKeys(browser);
  await browser.close();
  console.log(`page_bytes=${fs.statSync(pagePath).size}`);
  console.log(`page_gzip_bytes=${zlib.gzipSync(fs.readFileSync(pagePath), { level: 9 }).length}`);
  console.log(`wasm_bytes=${zlib.gunzipSync(Buffer.from(wasmBase64, 'base64')).length}`);
  console.log(`wasm_gzip_bytes=${Buffer.from(wasmBase64, 'base64').length}`);
  console.log(`wasm_base64_bytes=${wasmBase64.length}`);
  console.log(`first_screen_ms=${median(plain.times).toFixed(1)}`);
  console.log(`first_screen_max_ms=${Math.max(...plain.times).toFixed(1)}`);
  console.log(`first_screen_throttled_ms=${median(slow.times).toFixed(1)}`);
  console.log(`slowest_link_throttled_ms=${median(slowest.times).toFixed(1)}`);
  console.log(`page_read_ms=${median(plain.loads).toFixed(1)}`);
  console.log(`heap_100_keys=${memory.at100.heap}`);
  console.log(`heap_1000_keys=${memory.at1000.heap}`);
  console.log(`wasm_memory_100_keys=${memory.at100.wasm}`);
  console.log(`wasm_memory_1000_keys=${memory.at1000.wasm}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
