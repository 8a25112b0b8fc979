// The operators' dashboard against the running push backend: it starts from scripts/push-backend without
// printing a key or the login, refuses everything before a login and a wrong password, serves the app with
// a master key that works after the stored login, and, in headless Chromium, shows a push sent by
// scripts/send-push with its two counters after a person types the login into its form.
//
//   node dashboard.js BUILD_DIR      (the backend of BUILD_DIR/push-backend, or of PUSH_BACKEND_DIR)
'use strict';

const assert = require('assert/strict');
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const repo = path.join(__dirname, '..', '..');
const dir = process.env.PUSH_BACKEND_DIR || path.join(process.argv[2], 'push-backend');
const env = { ...process.env, PUSH_BACKEND_DIR: dir };
const skipCode = 77;
const required = !!process.env.CI || process.env.KORVO_PUSH_BACKEND_REQUIRED === '1';

function pushBackend(...args) {
    return execFileSync(path.join(repo, 'scripts', 'push-backend'), args, { env, encoding: 'utf8' });
}

function dashboardRunning() {
    try {
        pushBackend('dashboard-status');
        return true;
    } catch {
        return false;
    }
}

async function runningBackend() {
    try {
        const backend = JSON.parse(fs.readFileSync(path.join(dir, 'backend.json'), 'utf8'));
        const health = await (await fetch(`${backend.serverUrl}/health`)).json();
        return health.status === 'ok' ? backend : null;
    } catch {
        return null;
    }
}

// A browser's cookie jar for one site, as much of it as the dashboard's session needs.
class Session {
    constructor(base) {
        this.base = base;
        this.cookies = new Map();
    }

    async request(route, options = {}) {
        const cookie = [...this.cookies].map(([name, value]) => `${name}=${value}`).join('; ');
        const response = await fetch(new URL(route, this.base), {
            ...options,
            redirect: 'manual',
            headers: { ...(options.headers || {}), ...(cookie ? { Cookie: cookie } : {}) },
        });
        for (const line of response.headers.getSetCookie()) {
            const [pair] = line.split(';');
            const at = pair.indexOf('=');
            this.cookies.set(pair.slice(0, at), pair.slice(at + 1));
        }
        return response;
    }

    // The login form's way: the page's CSRF token, then the form's fields.
    async logIn(user, password) {
        const page = await (await this.request('login')).text();
        const csrf = JSON.parse(/<script id="csrf" type="application\/json">(.*?)<\/script>/.exec(page)[1]);
        const response = await this.request('login', {
            method: 'POST',
            headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
            body: new URLSearchParams({ username: user, password, _csrf: csrf }).toString(),
        });
        assert.equal(response.status, 302, 'the login answers with a redirect');
        return new URL(response.headers.get('location'), this.base).pathname;
    }

    config() {
        return this.request('parse-dashboard-config.json');
    }
}

async function checkOverHttp(url, backend, login) {
    const stranger = new Session(url);
    assert.equal((await stranger.config()).status, 401, 'the configuration without a login is refused');
    const apps = await stranger.request('apps');
    assert.equal(apps.status, 302);
    assert.match(apps.headers.get('location'), /\/dashboard\/login/, 'the dashboard sends a stranger to its login');

    const guesser = new Session(url);
    assert.equal(await guesser.logIn(login.user, `${login.password}x`), '/dashboard/login',
        'a wrong password leads back to the login');
    assert.equal((await guesser.config()).status, 401, 'a wrong password gets no configuration');
    assert.equal(await guesser.logIn('admin', login.password), '/dashboard/login', 'another user is refused');

    const operator = new Session(url);
    assert.equal(await operator.logIn(login.user, login.password), '/dashboard/apps');
    const answer = await operator.config();
    assert.equal(answer.status, 200);
    const config = await answer.json();
    assert.equal(config.apps.length, 1);
    const [app] = config.apps;
    assert.equal(app.appName, 'Korvo Store');
    assert.equal(app.appId, backend.applicationId);
    assert.equal(app.serverURL, backend.serverUrl);
    // The page reads the backend with what it was served: those keys must open the classes it shows.
    const headers = { 'X-Parse-Application-Id': app.appId, 'X-Parse-Master-Key': app.masterKey };
    const schemas = await (await fetch(`${app.serverURL}/schemas`, { headers })).json();
    const fields = Object.fromEntries((schemas.results || []).map((schema) => [schema.className, schema.fields]));
    // The installations' class exists once the first app registered; listing them is what a key must allow.
    const installations = await fetch(`${app.serverURL}/classes/_Installation?limit=0&count=1`, { headers });
    assert.equal(installations.status, 200, 'installations are listed');
    assert.ok(fields.Push && fields.Push.pushOpensCount && fields.Push.pushOpensDirectCount,
        'pushes with both counters');
    assert.ok(fields.AnalyticsEvent && fields.AnalyticsEvent.name, 'the analytics events');
    console.log(`over HTTP: no login 401, wrong password and wrong user back to the login, the stored login ` +
        `serves app "${app.appName}" (${app.appId}) at ${app.serverURL} whose key reads ` +
        `installations, Push.pushOpensCount/pushOpensDirectCount and AnalyticsEvent`);
}

// Chrome's DevTools protocol over the pipe Chromium opens with --remote-debugging-pipe (file descriptors
// 3 and 4, messages ending in a NUL): no package and no port.
class Chromium {
    constructor() {
        this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvo-dashboard-chromium-'));
        this.process = spawn('chromium', [
            '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-dev-shm-usage',
            `--user-data-dir=${this.profile}`, '--remote-debugging-pipe', 'about:blank',
        ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        this.log = '';
        this.process.stderr.on('data', (data) => { this.log += data; });
        this.pending = new Map();
        this.nextId = 1;
        let buffer = Buffer.alloc(0);
        this.process.stdio[4].on('data', (data) => {
            buffer = Buffer.concat([buffer, data]);
            for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
                const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
                buffer = buffer.subarray(end + 1);
                const waiting = this.pending.get(message.id);
                if (!waiting) continue;
                this.pending.delete(message.id);
                if (message.error) waiting.reject(new Error(JSON.stringify(message.error)));
                else waiting.resolve(message.result);
            }
        });
    }

    send(method, params = {}, sessionId = undefined) {
        const id = this.nextId++;
        this.process.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
        return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
    }

    async open(url) {
        const { targetId } = await this.send('Target.createTarget', { url });
        const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
        const page = {
            evaluate: async (expression) => {
                const { result, exceptionDetails } =
                    await this.send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
                if (exceptionDetails) throw new Error(exceptionDetails.text);
                return result.value;
            },
            type: (text) => this.send('Input.insertText', { text }, sessionId),
            // Polls the page until the expression is true, and says what the page showed when it was not.
            waitFor: async (expression, what) => {
                const until = Date.now() + 20000;
                while (Date.now() < until) {
                    if (await page.evaluate(expression).catch(() => false)) return;
                    await new Promise((resolve) => setTimeout(resolve, 200));
                }
                const shown = await page.evaluate('location.href + "\\n" + document.body.innerText').catch(String);
                throw new Error(`the dashboard never showed ${what}; it showed:\n${shown.slice(0, 2000)}`);
            },
        };
        return page;
    }

    // Chromium's helper processes write into the profile a little after the browser has gone.
    async close() {
        if (this.process.exitCode === null && this.process.signalCode === null) {
            const exited = new Promise((resolve) => this.process.once('exit', resolve));
            this.send('Browser.close').catch(() => {});
            const killer = setTimeout(() => this.process.kill('SIGKILL'), 5000);
            await exited;
            clearTimeout(killer);
        }
        fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    }
}

async function checkInChromium(url, backend, login) {
    const channel = `dashboard-test-${process.pid}-${Date.now()}`;
    const alert = `Dashboard test ${Date.now()}`;
    // A channel nobody listens on: the app's tests running beside this one receive nothing.
    const sent = execFileSync(path.join(repo, 'scripts', 'send-push'), ['--channel', channel, alert],
        { env, encoding: 'utf8' });
    const pushId = /sent push (\w+)/.exec(sent)[1];
    const counts = { pushOpensCount: 7, pushOpensDirectCount: 4 };
    const update = await fetch(`${backend.serverUrl}/classes/Push/${pushId}`, {
        method: 'PUT',
        headers: {
            'X-Parse-Application-Id': backend.applicationId,
            'X-Parse-Master-Key': backend.masterKey,
            'Content-Type': 'application/json',
        },
        body: JSON.stringify(counts),
    });
    assert.equal(update.status, 200);

    const browser = new Chromium();
    try {
        const page = await browser.open(`${url}login`);
        await page.waitFor('!!document.querySelector("input[name=username]")', 'its login form');
        await page.evaluate('document.querySelector("input[name=username]").focus()');
        await page.type(login.user);
        await page.evaluate('document.querySelector("input[name=password]").focus()');
        await page.type(login.password);
        await page.evaluate('document.querySelector("form").requestSubmit()');
        await page.waitFor('location.pathname.startsWith("/dashboard/apps")', 'the apps after the login');
        await page.evaluate(`location.href = ${JSON.stringify(`${url}apps/Korvo Store/browser/Push`)}`);
        await page.waitFor(`document.body.innerText.includes(${JSON.stringify(pushId)})`,
            `the push ${pushId} in the Push class`);
        // Each column's cell in the push's row, found under the column's header: the grid draws a row as
        // one element per column, in the order of its header's cells.
        const cells = await page.evaluate(`(() => {
            const leaf = (text) => [...document.querySelectorAll('*')]
                .find((element) => element.children.length === 0 && element.textContent === text);
            const row = leaf(${JSON.stringify(pushId)}).parentElement;
            const cell = (column) => {
                let header = leaf(column);
                while (header && header.parentElement.children.length < row.children.length)
                    header = header.parentElement;
                return row.children[[...header.parentElement.children].indexOf(header)].textContent;
            };
            return Object.fromEntries(['alert', 'channel', 'pushOpensCount', 'pushOpensDirectCount']
                .map((column) => [column, cell(column)]));
        })()`);
        assert.deepEqual(cells, { alert, channel, pushOpensCount: String(counts.pushOpensCount),
            pushOpensDirectCount: String(counts.pushOpensDirectCount) });
        const row = JSON.stringify(cells);
        console.log(`in Chromium: typed the login, opened the Push class, saw push ${pushId} on ${channel}: ${row}`);
    } catch (error) {
        console.error(`chromium's log:\n${browser.log.slice(-1500)}`);
        throw error;
    } finally {
        await browser.close();
    }
}

async function main() {
    const backend = await runningBackend();
    if (!backend) {
        const message = `the push backend does not run (${dir}/backend.json missing or not answering): start it ` +
            'with scripts/push-backend start, or run scripts/test';
        if (required) throw new Error(message);
        console.log(`SKIP: ${message}`);
        process.exit(skipCode);
    }
    const wasRunning = dashboardRunning();
    try {
        const started = pushBackend('dashboard');
        assert.ok(!started.includes(backend.masterKey), 'starting the dashboard does not print the master key');
        const loginFile = path.join(dir, 'dashboard', 'login.json');
        const login = JSON.parse(fs.readFileSync(loginFile, 'utf8'));
        assert.ok(login.password.length >= 20, 'a long password');
        assert.ok(!started.includes(login.password), 'starting the dashboard does not print the password');
        assert.equal(fs.statSync(loginFile).mode & 0o777, 0o600, 'the login is its owner\'s alone');
        assert.equal(fs.statSync(path.dirname(loginFile)).mode & 0o777, 0o700, 'in a folder of its owner\'s');
        const shown = pushBackend('dashboard', '--show-login');
        assert.ok(shown.includes(login.user) && shown.includes(login.password), '--show-login shows the login');
        const url = /dashboard at (\S+)/.exec(started)[1];
        assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/dashboard\/$/, 'on loopback');
        console.log(`started: ${started.trim()}`);

        await checkOverHttp(url, backend, login);
        if (fs.existsSync('/usr/bin/chromium')) {
            await checkInChromium(url, backend, login);
        } else if (required) {
            throw new Error('chromium is not installed (scripts/install-deps installs it)');
        } else {
            console.log('chromium is not installed: the check in the browser is left out');
        }
    } finally {
        if (!wasRunning) pushBackend('dashboard-stop');
    }
    if (!wasRunning) assert.ok(!dashboardRunning(), 'dashboard-stop stops the dashboard');
}

main().catch((error) => {
    console.error(`FAIL: ${error.stack || error.message}`);
    process.exit(1);
});
