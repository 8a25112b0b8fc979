// scripts/push-report against the running push backend: a push sent by scripts/send-push, opened once
// directly and twice later through the client key, appears in the picture and the table with 0, 1 and 2.
//
//   node report.js BUILD_DIR      (the backend of BUILD_DIR/push-backend, or of PUSH_BACKEND_DIR)
'use strict';

const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const repo = path.join(__dirname, '..', '..');
const dir = process.env.PUSH_BACKEND_DIR || path.join(process.argv[2], 'push-backend');
const env = { ...process.env, PUSH_BACKEND_DIR: dir };
const required = !!process.env.CI || process.env.KORVO_PUSH_BACKEND_REQUIRED === '1';

function script(name, ...args) {
    return execFileSync(path.join(repo, 'scripts', name), args, { env, encoding: 'utf8' });
}

async function main() {
    let backend;
    try {
        backend = JSON.parse(fs.readFileSync(path.join(dir, 'backend.json'), 'utf8'));
        await fetch(`${backend.serverUrl}/health`);
    } catch {
        console.log(`no push backend runs for ${dir} (scripts/push-backend start)`);
        process.exit(required ? 1 : 77);
    }
    const alert = `Rapport <${process.pid}> & co`;
    // A channel no installation holds: nothing is delivered, and the push counts 0 sends.
    const sent = script('send-push', '--channel', `report${process.pid}`, alert);
    const pushId = /sent push (\w+)/.exec(sent)[1];
    for (const [field, times] of [['pushOpensDirectCount', 1], ['pushOpensCount', 2]]) {
        for (let i = 0; i < times; i++) {
            const response = await fetch(`${backend.serverUrl}/classes/Push/${pushId}`, {
                method: 'PUT',
                headers: {
                    'X-Parse-Application-Id': backend.applicationId,
                    'X-Parse-Client-Key': backend.clientKey,
                    'Content-Type': 'application/json',
                },
                body: JSON.stringify({ [field]: { __op: 'Increment', amount: 1 } }),
            });
            assert.equal(response.status, 200, await response.text());
        }
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'push-report-'));
    try {
        const picture = path.join(folder, 'report.svg');
        const table = script('push-report', '--limit', '5', picture);
        assert.match(table, new RegExp(`${pushId}\\s+0\\s+1\\s+2\\s+${alert.replace(/[<>&()]/g, '.')}`));
        const svg = fs.readFileSync(picture, 'utf8');
        assert.ok(svg.startsWith('<svg'), 'not an SVG picture');
        assert.ok(svg.includes('Rapport &lt;'), 'the alert is missing or not escaped');
        assert.ok(!svg.includes(alert), 'the alert went into the picture unescaped');
        assert.ok(svg.includes(pushId));
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
