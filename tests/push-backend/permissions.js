// What the client key, which ships in every copy of the app, can do to the running push backend: each call
// the app needs succeeds, every other call is refused and leaves the data as it was. Also checks that the
// backend's folder is owner-only and that the master key is printed only when asked for. Prints every call
// it tried with its answer.
//
//   node permissions.js BUILD_DIR      (the backend of BUILD_DIR/push-backend, or of PUSH_BACKEND_DIR)
'use strict';

const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const repo = path.join(__dirname, '..', '..');
const dir = process.env.PUSH_BACKEND_DIR || path.join(process.argv[2], 'push-backend');
const skipCode = 77;
const required = !!process.env.CI || process.env.KORVO_PUSH_BACKEND_REQUIRED === '1';
const unique = crypto.randomBytes(6).toString('hex');

async function runningBackend() {
    try {
        const backend = JSON.parse(fs.readFileSync(path.join(dir, 'backend.json'), 'utf8'));
        const health = await (await fetch(`${backend.serverUrl}/health`)).json();
        return health.status === 'ok' ? backend : null;
    } catch {
        return null;
    }
}

// parse-server closes the connection after some of its refusals (the 403 of a master-key route) once the
// answer is out; a request already sent on that kept-alive connection fails on the way, seen as a closed
// socket or, when the close overtakes the request, a reset, and is sent again.
const closedConnection = new Set(['UND_ERR_SOCKET', 'ECONNRESET', 'EPIPE']);
async function fetchAgainOnClosedConnection(url, options) {
    try {
        return await fetch(url, options);
    } catch (error) {
        if (!closedConnection.has(error.cause?.code)) throw error;
        return fetch(url, options);
    }
}

function client(backend, installationId) {
    return async (method, route, body, extraHeaders = {}) => {
        const response = await fetchAgainOnClosedConnection(`${backend.serverUrl}${route}`, {
            method,
            headers: {
                'X-Parse-Application-Id': backend.applicationId,
                'X-Parse-Client-Key': backend.clientKey,
                'X-Parse-Installation-Id': installationId,
                'Content-Type': 'application/json',
                ...extraHeaders,
            },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const text = await response.text();
        let json = null;
        try {
            json = JSON.parse(text);
        } catch {
            // reported below as the raw text
        }
        return { status: response.status, json, text, headers: response.headers };
    };
}

function master(backend) {
    return async (method, route, body) => {
        const response = await fetchAgainOnClosedConnection(`${backend.serverUrl}${route}`, {
            method,
            headers: {
                'X-Parse-Application-Id': backend.applicationId,
                'X-Parse-Master-Key': backend.masterKey,
                'Content-Type': 'application/json',
            },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const json = await response.json();
        if (!response.ok) throw new Error(`${method} ${route} with the master key: ${JSON.stringify(json)}`);
        return json;
    };
}

const tried = [];

function describe(answer) {
    return answer.json ? JSON.stringify(answer.json).slice(0, 90) : answer.text.slice(0, 90);
}

// A batch answers 200 with one result per request; refused means every one of them failed.
function refused(answer) {
    if (answer.status >= 400) return true;
    return Array.isArray(answer.json) && answer.json.every((result) => result.error);
}

async function expectRefused(name, call) {
    const answer = await call();
    tried.push(`refused  ${refused(answer) ? 'ok  ' : 'FAIL'} ${name}: ${answer.status} ${describe(answer)}`);
    assert.ok(refused(answer), `${name} must be refused, got ${answer.status} ${answer.text}`);
}

async function expectAllowed(name, call) {
    const answer = await call();
    const ok = answer.status >= 200 && answer.status < 300;
    tried.push(`allowed  ${ok ? 'ok  ' : 'FAIL'} ${name}: ${answer.status} ${describe(answer)}`);
    assert.ok(ok, `${name} must succeed, got ${answer.status} ${answer.text}`);
    return answer;
}

function checkOwnerOnly() {
    const stack = [dir];
    while (stack.length) {
        const item = stack.pop();
        const stat = fs.lstatSync(item);
        if (stat.isSymbolicLink()) continue;
        assert.equal(stat.mode & 0o077, 0, `${item} is open to others (${(stat.mode & 0o777).toString(8)})`);
        if (stat.isDirectory()) for (const name of fs.readdirSync(item)) stack.push(path.join(item, name));
    }
}

function checkKeyPrinting(backend) {
    const env = { ...process.env, PUSH_BACKEND_DIR: dir };
    const script = path.join(repo, 'scripts', 'push-backend');
    const started = execFileSync(script, ['start'], { env, encoding: 'utf8' });
    assert.ok(!started.includes(backend.masterKey), 'start prints the master key');
    assert.ok(started.includes(backend.clientKey), 'start prints the client key the app needs');
    const shown = execFileSync(script, ['show-keys'], { env, encoding: 'utf8' });
    assert.ok(shown.includes(backend.masterKey), 'show-keys prints the master key');
}

async function main() {
    const backend = await runningBackend();
    if (!backend) {
        console.log(`no push backend runs for ${dir} (scripts/push-backend start)`);
        process.exit(required ? 1 : skipCode);
    }
    const asMaster = master(backend);
    const mine = `perm-${unique}-mine`;
    const other = `perm-${unique}-other`;
    const asMine = client(backend, mine);
    const asOther = client(backend, other);
    const mineToken = `${unique}aa`;
    const otherToken = `${unique}bb`;

    const push = await asMaster('POST', '/classes/Push', { alert: 'Ny kupong', channel: 'ALL' });
    const pushPath = `/classes/Push/${push.objectId}`;
    const increment = (field, amount = 1) => ({ [field]: { __op: 'Increment', amount } });

    // What the app does.
    await expectAllowed('create own installation', () => asOther('POST', '/installations',
        { installationId: other, deviceType: 'desktop', deviceToken: otherToken, channels: ['ALL'] }));
    await expectAllowed('create own installation', () => asMine('POST', '/installations',
        { installationId: mine, deviceType: 'desktop', deviceToken: mineToken, channels: ['ALL'] }));
    await expectAllowed('update own installation channels', () => asMine('POST', '/installations',
        { installationId: mine, deviceType: 'desktop', deviceToken: mineToken, channels: ['ALL', 'member'] }));
    await expectAllowed('reset own installation badge', () => asMine('POST', '/installations',
        { installationId: mine, deviceType: 'desktop', badge: 0 }));
    const counted = await expectAllowed('add 1 to pushOpensCount', () =>
        asMine('PUT', pushPath, increment('pushOpensCount'), { 'X-Parse-Request-Id': `${unique}-open-1` }));
    assert.ok(counted.headers.get('x-ratelimit-limit'), 'the counting path has no rate limit');
    await expectAllowed('add 1 to pushOpensDirectCount', () =>
        asMine('PUT', pushPath, increment('pushOpensDirectCount'), { 'X-Parse-Request-Id': `${unique}-open-2` }));
    await expectAllowed('read own deliveries by device token', () =>
        asMine('GET', `/classes/PushDelivery?where=${encodeURIComponent(JSON.stringify({ deviceToken: mineToken }))}`));
    const retry = await asMine('PUT', pushPath, increment('pushOpensCount'), { 'X-Parse-Request-Id': `${unique}-open-1` });
    tried.push(`once     ${retry.json?.code === 159 ? 'ok  ' : 'FAIL'} the same open sent again: ${retry.status} ${describe(retry)}`);
    assert.equal(retry.json?.code, 159, 'a retry of an applied open is not answered "duplicate request"');

    const otherInstallation = (await asMaster('GET', `/classes/_Installation?where=${encodeURIComponent(
        JSON.stringify({ installationId: other }))}`)).results[0];
    const mineInstallation = (await asMaster('GET', `/classes/_Installation?where=${encodeURIComponent(
        JSON.stringify({ installationId: mine }))}`)).results[0];

    // The push's statistics and text.
    const forbiddenPushChanges = [
        ['set a counter and rewrite the alert', { pushOpensDirectCount: 1000, alert: 'changed by a client' }],
        ['add 1 000 000 to a counter', increment('pushOpensCount', 1000000)],
        ['add 2 to a counter', increment('pushOpensDirectCount', 2)],
        ['subtract 1 from a counter', increment('pushOpensCount', -1)],
        ['set a counter to -5', { pushOpensCount: -5 }],
        ['delete a counter field', { pushOpensCount: { __op: 'Delete' } }],
        ['add 1 to both counters at once', { ...increment('pushOpensCount'), ...increment('pushOpensDirectCount') }],
        ['rewrite the alert', { alert: 'changed by a client' }],
        ['rewrite the channel', { channel: 'other' }],
        ['add 1 to another field', increment('alertCount')],
        ['set the push ACL', { ACL: { '*': { read: true, write: true } } }],
    ];
    for (const [name, body] of forbiddenPushChanges) await expectRefused(name, () => asMine('PUT', pushPath, body));
    await expectRefused('create a push', () => asMine('POST', '/classes/Push', { alert: 'fake', channel: 'ALL' }));
    await expectRefused('delete a push', () => asMine('DELETE', pushPath));
    await expectRefused('list pushes', () => asMine('GET', '/classes/Push'));
    await expectRefused('read a push', () => asMine('GET', pushPath));
    await expectRefused('rewrite a push inside a batch', () => asMine('POST', '/batch', {
        requests: [{ method: 'PUT', path: `/parse${pushPath}`, body: { alert: 'changed by a client' } }],
    }));
    await expectRefused('send a push', () => asMine('POST', '/push', { channels: ['ALL'], data: { alert: 'x' } }));

    // Installations.
    await expectRefused('list installations', () => asMine('GET', '/installations'));
    await expectRefused('list installations as a class', () => asMine('GET', '/classes/_Installation'));
    await expectRefused('read another installation', () => asMine('GET', `/installations/${otherInstallation.objectId}`));
    await expectRefused('update another installation by object id', () =>
        asMine('PUT', `/installations/${otherInstallation.objectId}`, { channels: ['hijacked'] }));
    await expectRefused('update another installation by installation id', () => asMine('POST', '/installations',
        { installationId: other, deviceType: 'desktop', channels: ['hijacked'] }));
    await expectRefused('take over another device token', () =>
        client(backend, `perm-${unique}-thief`)('POST', '/installations',
            { installationId: `perm-${unique}-thief`, deviceType: 'desktop', deviceToken: otherToken, channels: ['ALL'] }));
    await expectRefused('move own installation to another device token', () => asMine('POST', '/installations',
        { installationId: mine, deviceType: 'desktop', deviceToken: otherToken }));
    await expectRefused('set a field the app does not use', () => asMine('POST', '/installations',
        { installationId: mine, deviceType: 'desktop', note: 'x' }));
    await expectRefused('set the own installation ACL', () => asMine('POST', '/installations',
        { installationId: mine, deviceType: 'desktop', ACL: { '*': { read: true } } }));
    await expectRefused('delete own installation', () => asMine('DELETE', `/installations/${mineInstallation.objectId}`));

    // Accounts, roles, classes, schemas and the backend's own records.
    await expectRefused('sign up a user', () => asMine('POST', '/users', { username: `u${unique}`, password: 'p' }));
    await expectRefused('create the role "admin"', () =>
        asMine('POST', '/roles', { name: 'admin', ACL: { '*': { read: true } } }));
    await expectRefused('create a class', () => asMine('POST', `/classes/Made${unique}`, { a: 1 }));
    await expectRefused('read the schemas', () => asMine('GET', '/schemas'));
    await expectRefused('change a schema', () => asMine('PUT', '/schemas/Push', { classLevelPermissions: {} }));
    await expectRefused('list deliveries without a device token', () => asMine('GET', '/classes/PushDelivery'));
    await expectRefused('read analytics events', () => asMine('GET', '/classes/AnalyticsEvent'));
    await expectRefused('read request ids', () => asMine('GET', '/classes/_Idempotency'));

    // Nothing refused left a trace.
    const after = await asMaster('GET', pushPath);
    assert.equal(after.alert, 'Ny kupong');
    assert.equal(after.channel, 'ALL');
    assert.equal(after.pushOpensCount, 1);
    assert.equal(after.pushOpensDirectCount, 1);
    const otherAfter = await asMaster('GET', `/classes/_Installation/${otherInstallation.objectId}`);
    assert.deepEqual(otherAfter.channels, ['ALL']);
    assert.equal(otherAfter.deviceToken, otherToken);
    assert.equal((await asMaster('GET', `/classes/_Installation?where=${encodeURIComponent(
        JSON.stringify({ installationId: `perm-${unique}-thief` }))}`)).results.length, 0);
    const mineAfter = await asMaster('GET', `/classes/_Installation/${mineInstallation.objectId}`);
    assert.equal(mineAfter.deviceToken, mineToken);
    assert.equal(mineAfter.badge, 0);

    checkOwnerOnly();
    checkKeyPrinting(backend);

    for (const installation of [otherInstallation, mineInstallation])
        await asMaster('DELETE', `/classes/_Installation/${installation.objectId}`);
    await asMaster('DELETE', pushPath);
}

main()
    .then(() => {
        console.log(`calls tried with the client key:\n${tried.join('\n')}`);
    })
    .catch((error) => {
        console.log(`calls tried with the client key:\n${tried.join('\n')}`);
        console.error(error);
        process.exit(1);
    });
