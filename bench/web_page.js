// The web page's sizes and its time to the first full screen in headless
// Chromium: the page opened from disk RUNS times, each in a fresh tab, the
// time taken from the start of its load to the moment the program first
// waits for a key (the first screen drawn). Prints key=value lines.
//
//   node bench/web_page.js PAGE_HTML [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('../tests/web/browser');

const [pagePath, runsText] = process.argv.slice(2);
const runs = Number(runsText || 21);
const html = fs.readFileSync(pagePath, 'utf8');
const wasmBase64 = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(html)[1];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const browser = Browser.launch();
  const times = [];
  const loads = [];
  for (let i = 0; i < runs; i++) {
    const page = await browser.newPage();
    await page.goto(`file://${path.resolve(pagePath)}#seed=${i + 1}`);
    await page.waitFor('window.hostelryPage && hostelryPage.firstScreenMs !== null', 10000);
    times.push(await page.evaluate('hostelryPage.firstScreenMs'));
    loads.push(await page.evaluate('performance.getEntriesByType("navigation")[0].responseEnd'));
    await browser.send('Target.closeTarget', { targetId: page.targetId });
  }
  await browser.close();
  console.log(`page_bytes=${fs.statSync(pagePath).size}`);
  console.log(`wasm_bytes=${Buffer.from(wasmBase64, 'base64').length}`);
  console.log(`wasm_base64_bytes=${wasmBase64.length}`);
  console.log(`first_screen_ms=${median(times).toFixed(1)}`);
  console.log(`first_screen_max_ms=${Math.max(...times).toFixed(1)}`);
  console.log(`page_read_ms=${median(loads).toFixed(1)}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
