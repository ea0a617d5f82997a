// The handouts as printed by headless Chromium over the DevTools protocol:
// for every class and size (and two seeds, at the busiest hour) the players'
// handout prints on one page and the game master's on at most two, on A4
// and on US Letter; the entrance stands in a box that is seen (its computed
// border and background in print); the players' page shows the map in the
// room left below its text and no character plan beside it.
//
// Usage: node handout_pages.js PROGRAM DATA_DIR WORK_DIR
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Browser } = require('../../web/browser.js');

const [program, dataDir, work] = process.argv.slice(2);
// Paper sizes in inches, and the page margins of the handout's own style
// (14 mm top and bottom, 15 mm at the sides).
const PAPERS = { A4: [8.27, 11.69], Letter: [8.5, 11] };
const MARGIN_Y = 14 / 25.4;
const MARGIN_X = 15 / 25.4;
const CSS_PX_PER_INCH = 96;

let failures = 0;
function fail(message) {
  console.error(`FAIL: ${message}`);
  failures += 1;
}

function pages(pdf) {
  const file = path.join(work, 'page.pdf');
  fs.writeFileSync(file, pdf);
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  return Number(/^Pages:\s+(\d+)/m.exec(info)[1]);
}

function inn(options, format) {
  return execFileSync(program, ['--print', '--data-dir', dataDir, '--format', format, ...options], { encoding: 'utf8' });
}

// What is seen of the page in print at the paper's size: the entrance box's
// style, the plan and the map, and where the last text ends.
const LOOK = `(() => {
  const box = document.querySelector('.read-aloud');
  const style = box && getComputedStyle(box);
  const svg = document.querySelector('section.map svg');
  const sections = [...document.querySelectorAll('article > section')];
  const last = sections[sections.length - 1];
  return {
    boxIn: box && box.closest('section').querySelector('h2').textContent,
    boxParagraphs: box ? box.querySelectorAll('p:not(.label)').length : 0,
    border: style && [style.borderTopStyle, style.borderLeftStyle, parseFloat(style.borderLeftWidth)],
    background: style && style.backgroundColor,
    plan: document.querySelector('pre.plan') !== null,
    mapHeight: svg ? svg.getBoundingClientRect().height : 0,
    mapTop: svg ? svg.getBoundingClientRect().top : 0,
    bottom: Math.max(...sections.map((s) => s.getBoundingClientRect().bottom)),
    lastHeading: last.querySelector('h2').textContent,
  };
})()`;

async function main() {
  const browser = Browser.launch();
  let checked = 0;
  try {
    const page = await browser.newPage();
    for (const seed of [42, 7]) {
      for (const innClass of ['low', 'middle', 'high']) {
        for (const size of ['small', 'medium', 'large', 'very-large']) {
          const options = ['--seed', String(seed), '--class', innClass, '--size', size, '--time', 'vespers'];
          const label = `seed ${seed} ${innClass} ${size}`;
          const entrance = JSON.parse(inn(options, 'json')).document.sections.entrance.length;
          for (const [who, format, most] of [["players'", 'players-handout', 1], ["game master's", 'html', 2]]) {
            const file = path.join(work, `${format}.html`);
            fs.writeFileSync(file, inn(options, format));
            await page.goto(`file://${file}`);
            for (const [paper, [width, height]] of Object.entries(PAPERS)) {
              const { data } = await page.send('Page.printToPDF', {
                paperWidth: width, paperHeight: height, preferCSSPageSize: false,
                marginTop: MARGIN_Y, marginBottom: MARGIN_Y, marginLeft: MARGIN_X, marginRight: MARGIN_X,
              });
              const printed = pages(Buffer.from(data, 'base64'));
              if (printed < 1 || printed > most) fail(`${label}: the ${who} page prints on ${printed} pages on ${paper}`);
              checked += 1;
            }
            // The page as print lays it out, in a window of A4's printable area.
            await page.send('Emulation.setEmulatedMedia', { media: 'print' });
            const area = [(PAPERS.A4[0] - 2 * MARGIN_X) * CSS_PX_PER_INCH, (PAPERS.A4[1] - 2 * MARGIN_Y) * CSS_PX_PER_INCH];
            await page.send('Emulation.setDeviceMetricsOverride',
              { width: Math.round(area[0]), height: Math.round(area[1]), deviceScaleFactor: 1, mobile: false });
            const look = await page.evaluate(LOOK);
            await page.send('Emulation.clearDeviceMetricsOverride');
            await page.send('Emulation.setEmulatedMedia', { media: '' });
            if (look.boxIn !== 'Entrance' || look.boxParagraphs !== entrance)
              fail(`${label}: the ${who} entrance box is in ${look.boxIn} with ${look.boxParagraphs} of ${entrance} paragraphs`);
            if (!look.border || look.border[0] !== 'solid' || look.border[1] !== 'solid' || look.border[2] < 3)
              fail(`${label}: the ${who} entrance box has no border to see: ${JSON.stringify(look.border)}`);
            if (!look.background || /rgba\(0, 0, 0, 0\)|transparent|rgb\(255, 255, 255\)/.test(look.background))
              fail(`${label}: the ${who} entrance box has no background: ${look.background}`);
            if (format === 'players-handout') {
              if (look.plan) fail(`${label}: the players' page shows the character plan beside the map`);
              // The map takes the room the text leaves: at least a quarter of
              // the page, and everything ends within it.
              if (look.mapHeight < area[1] / 4) fail(`${label}: the players' map is ${look.mapHeight}px high of ${area[1]}`);
              if (look.bottom > area[1] + 1) fail(`${label}: the players' page runs ${look.bottom - area[1]}px past the page`);
            } else if (!look.plan || look.lastHeading !== 'Map') {
              fail(`${label}: the game master's page lacks the plan or does not end with the map (${look.lastHeading})`);
            }
          }
        }
      }
    }
  } finally {
    await browser.close();
  }
  if (failures === 0) console.log(`handout_pages: ${checked} prints checked, all ok`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
