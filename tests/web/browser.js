// A headless Chromium driven over the DevTools protocol, for the page tests.
//
// Chromium is started with --remote-debugging-pipe: it reads protocol
// messages (JSON, each ended by a NUL byte) on file descriptor 3 and writes
// its replies and events on 4, so no port is opened and no package is
// needed. Debian's /usr/bin/chromium is used (HOSTELRY_CHROMIUM names
// another); it is told to stay off the network and gets a fresh profile.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const KEY_CODES = {
  ArrowUp: 38, ArrowDown: 40, ArrowLeft: 37, ArrowRight: 39, Enter: 13, Escape: 27, Backspace: 8, Tab: 9,
  Home: 36, End: 35, PageUp: 33, PageDown: 34, Insert: 45, Delete: 46,
};

class Browser {
  static launch() {
    const executable = process.env.HOSTELRY_CHROMIUM || '/usr/bin/chromium';
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hostelry-chromium-'));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-default-browser-check', '--disable-extensions',
      '--mute-audio', `--user-data-dir=${profile}`, '--remote-debugging-pipe', '--window-size=1400,900'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    // A process group of its own, so that its helper processes end with it.
    const child = spawn(executable, [...args, 'about:blank'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    let buffer = Buffer.alloc(0);
    child.stdio[2].on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0;) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.on('exit', () => {
      for (const { reject } of this.pending.values()) reject(new Error(`chromium ended: ${this.stderr}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(`${JSON.stringify(message)}\0`);
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // A new tab, attached, with the page, runtime and network domains on.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Network.enable');
    await page.send('Log.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 2000))]);
    } catch (error) {
      // already gone
    }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch (error) {
      // the group has ended already
    }
    // Chromium's helper processes may still be writing to the profile for a
    // moment after the browser has ended.
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch (error) {
      console.error(`could not remove ${this.profile}: ${error.message}`);
    }
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.requests = [];   // every request the page made: { url, type }
    this.dialogs = [];    // alert(), confirm() ... texts
    this.errors = [];     // uncaught exceptions, console errors and the browser's errors
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      const p = message.params;
      if (message.method === 'Network.requestWillBeSent') this.requests.push({ url: p.request.url, type: p.type });
      if (message.method === 'Page.javascriptDialogOpening') {
        this.dialogs.push(p.message);
        this.send('Page.handleJavaScriptDialog', { accept: true }).catch(() => {});
      }
      if (message.method === 'Runtime.exceptionThrown') this.errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
      if (message.method === 'Runtime.consoleAPICalled' && p.type === 'error') this.errors.push(p.args.map((a) => a.value).join(' '));
      // The browser's own errors: a blocked request, a policy violation.
      if (message.method === 'Log.entryAdded' && p.entry.level === 'error') this.errors.push(p.entry.text);
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async goto(url) {
    const loaded = new Promise((resolve) => {
      const listener = (m) => {
        if (m.sessionId === this.sessionId && m.method === 'Page.loadEventFired') {
          this.browser.listeners.splice(this.browser.listeners.indexOf(listener), 1);
          resolve();
        }
      };
      this.browser.listeners.push(listener);
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }

  // The value of a JavaScript expression in the page (promises awaited).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async waitFor(expression, timeoutMs = 10000, what = expression) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // A key as the keyboard sends it: a DOM key name ("ArrowDown", "F5",
  // "Enter") or one character.
  async press(key) {
    let code = KEY_CODES[key];
    const fKey = /^F(\d+)$/.exec(key);
    if (fKey) code = 111 + Number(fKey[1]);
    const event = { key, windowsVirtualKeyCode: code };
    if (code === undefined) {
      event.text = key;
      event.windowsVirtualKeyCode = /[a-z0-9]/i.test(key) ? key.toUpperCase().charCodeAt(0) : key.charCodeAt(0);
    } else if (key === 'Enter') {
      event.text = '\r';
    }
    await this.send('Input.dispatchKeyEvent', { type: event.text ? 'keyDown' : 'rawKeyDown', ...event });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key, windowsVirtualKeyCode: event.windowsVirtualKeyCode });
  }

  // A click at the centre of an element, found by a CSS selector, scrolled
  // into view first.
  async click(selector) {
    const box = await this.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      e.scrollIntoView({ block: 'center', inline: 'center' });
      const r = e.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x: box.x, y: box.y, button: 'left', clickCount: 1 });
    }
  }

  // The page as a device of this size shows it: a phone or tablet is
  // mobile, with a touch screen; null returns to the desktop window.
  async emulate(device) {
    if (!device) {
      await this.send('Emulation.clearDeviceMetricsOverride');
      await this.send('Emulation.setTouchEmulationEnabled', { enabled: false });
      return;
    }
    await this.send('Emulation.setDeviceMetricsOverride',
      { width: device.width, height: device.height, deviceScaleFactor: device.touch ? 2 : 1, mobile: !!device.touch });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: !!device.touch, maxTouchPoints: device.touch ? 5 : 1 });
  }

  // Puts files into an <input type=file>, as picking them in the dialog does.
  async setFiles(selector, files) {
    const { result } = await this.send('Runtime.evaluate', { expression: `document.querySelector(${JSON.stringify(selector)})` });
    await this.send('DOM.enable');
    await this.send('DOM.setFileInputFiles', { files, objectId: result.objectId });
  }
}

module.exports = { Browser };
