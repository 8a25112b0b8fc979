// A short load run of the push backend with one process and with two, one of them killed on the way: every
// push reaches its client, and after the kill every push to a client that reconnected arrives. The run has
// a backend folder and ports of its own, so the backend the other tests use is not touched.
//
//   node load.js BUILD_DIR
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const skipCode = 77;
const required = !!process.env.CI || process.env.KORVO_PUSH_BACKEND_REQUIRED === '1';
const missing = ['redis-server', 'haproxy', 'node'].filter(
    (program) => spawnSync('sh', ['-c', `command -v ${program}`]).status !== 0);
if (missing.length) {
    console.log(`${missing.join(', ')} not installed (scripts/install-deps)`);
    process.exit(required ? 1 : skipCode);
}

// Like the other push tests it runs where the push backend runs, though with backends of its own.
async function backendRuns() {
    try {
        const dir = process.env.PUSH_BACKEND_DIR || path.join(process.argv[2], 'push-backend');
        const backend = JSON.parse(fs.readFileSync(path.join(dir, 'backend.json'), 'utf8'));
        return (await (await fetch(`${backend.serverUrl}/health`)).json()).status === 'ok';
    } catch {
        return false;
    }
}

(async () => {
    if (!required && !await backendRuns()) {
        console.log('the push backend does not run (scripts/push-backend start)');
        process.exit(skipCode);
    }
    const run = spawnSync(path.join(__dirname, '..', '..', 'scripts', 'push-load'),
        ['--clients', '300', '--pushes', '150', '--rate', '30', '--instances', '1,2', '--kill', '--check'],
        { env: { ...process.env, PUSH_LOAD_DIR: path.join(process.argv[2], 'push-load-test') }, stdio: 'inherit' });
    process.exit(run.status ?? 1);
})();
