// Puts the page together: web/index.html with web/page.css, web/page.js, the
// compiled program's runtime script and its WebAssembly (gzipped, in base64,
// in a data block that is never run: page.js hands its bytes to the runtime)
// inlined, and a content security policy that allows exactly these: the two
// scripts by their hashes, WebAssembly compilation, inline styles (which
// the handouts opened from the page need), and nothing from anywhere else.
//
//   node web/assemble.js WEB_DIR PROGRAM_JS PROGRAM_WASM OUT_HTML
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const zlib = require('zlib');

const [webDir, programPath, wasmPath, outPath] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');
const template = read(path.join(webDir, 'index.html'));
const style = read(path.join(webDir, 'page.css'));
const pageScript = read(path.join(webDir, 'page.js'));
const programScript = read(programPath);
// Gzipped, which takes it to a third: page.js unpacks it as a stream into
// the compiler (DecompressionStream), so the page stays small and starts
// compiling before the bytes are all unpacked.
const programWasm = zlib.gzipSync(fs.readFileSync(wasmPath), { level: 9 }).toString('base64');

for (const [name, text] of [['page.js', pageScript], ['the program', programScript]]) {
  if (/<\/script/i.test(text)) throw new Error(`${name} holds "</script", which would end its inline script`);
}
if (/<\/style/i.test(style)) throw new Error('page.css holds "</style"');

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const csp = [
  "default-src 'none'",
  `script-src ${hash(pageScript)} ${hash(programScript)} 'wasm-unsafe-eval'`,
  // Inline styles: a handout the page opens (a document made from a blob of
  // this page) lives under this policy as well as its own, and its styles
  // and colours are inline. Nothing a style could fetch is allowed (no
  // images, fonts or connections), and scripts keep their hashes.
  "style-src 'unsafe-inline'",
  "img-src 'none'",
  "connect-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

// Function replacers: the scripts may hold "$&" and the like.
const page = template
  .replace('@CSP@', () => csp)
  .replace('@STYLE@', () => style)
  .replace('@PAGE_SCRIPT@', () => pageScript)
  .replace('@PROGRAM_WASM@', () => programWasm)
  .replace('@PROGRAM_SCRIPT@', () => programScript);
fs.writeFileSync(outPath, page);
