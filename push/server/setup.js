// Waits until the backend answers, then creates the classes the app needs, with what a client key may do
// on each; run with the master key each time the backend starts (existing classes get their permissions
// set again). Arguments: the server's address and the pid of its process.
'use strict';

const [serverURL, serverPid] = process.argv.slice(2);
const headers = {
    'X-Parse-Application-Id': process.env.PUSH_BACKEND_APPLICATION_ID,
    'X-Parse-Master-Key': process.env.PUSH_BACKEND_MASTER_KEY,
    'Content-Type': 'application/json',
};
const nobody = {};
const everybody = { '*': true };

const classes = [
    {
        // One per push sent; the app only adds 1 to its open counters, which rules.js checks.
        className: 'Push',
        fields: {
            alert: { type: 'String' },
            channel: { type: 'String' },
            pushOpensCount: { type: 'Number', defaultValue: 0 },
            pushOpensDirectCount: { type: 'Number', defaultValue: 0 },
        },
        classLevelPermissions: {
            get: nobody, find: nobody, count: nobody, create: nobody, update: everybody, delete: nobody,
            addField: nobody, protectedFields: {},
        },
    },
    {
        // One per push and installation; read by the installation through its live-query subscription.
        className: 'PushDelivery',
        fields: { deviceToken: { type: 'String' }, payload: { type: 'Object' } },
        classLevelPermissions: {
            get: nobody, find: everybody, count: nobody, create: nobody, update: nobody, delete: nobody,
            addField: nobody, protectedFields: {},
        },
    },
    {
        // One per event of the app's analytics (a session start is "AppOpened"), written by the analytics
        // adapter with the master key; eventId is unique (an index the adapter makes).
        className: 'AnalyticsEvent',
        fields: {
            eventId: { type: 'String' },
            name: { type: 'String' },
            at: { type: 'Date' },
            analyticsKey: { type: 'String' },
            installationId: { type: 'String' },
            dimensions: { type: 'Object' },
        },
        classLevelPermissions: {
            get: nobody, find: nobody, count: nobody, create: nobody, update: nobody, delete: nobody,
            addField: nobody, protectedFields: {},
        },
    },
    {
        // Each device creates and saves its own (rules.js checks whose it is); nobody but the master key
        // lists, reads or deletes them.
        className: '_Installation',
        classLevelPermissions: {
            get: nobody, find: nobody, count: nobody, create: everybody, update: everybody, delete: nobody,
            addField: nobody, protectedFields: {},
        },
    },
    // The app has no accounts and no roles: nobody may sign up or make a role such as "admin".
    { className: '_User', classLevelPermissions: closed() },
    { className: '_Role', classLevelPermissions: closed() },
];

function closed() {
    return {
        get: nobody, find: nobody, count: nobody, create: nobody, update: nobody, delete: nobody,
        addField: nobody, protectedFields: {},
    };
}

async function request(method, path, body) {
    const response = await fetch(`${serverURL}${path}`, { method, headers, body: JSON.stringify(body) });
    return { status: response.status, json: await response.json() };
}

function running(pid) {
    try {
        process.kill(Number(pid), 0);
        return true;
    } catch {
        return false;
    }
}

async function waitUntilReady() {
    for (let waited = 0; waited < 30000; waited += 100) {
        try {
            if ((await fetch(`${serverURL}/health`)).ok) return;
        } catch {
            // not listening yet
        }
        if (!running(serverPid)) throw new Error('parse-server stopped');
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('parse-server did not answer within 30 s');
}

async function main() {
    await waitUntilReady();
    const existing = await request('GET', '/schemas');
    if (existing.status !== 200) throw new Error(JSON.stringify(existing.json));
    const names = existing.json.results.map((schema) => schema.className);
    for (const schema of classes) {
        const answer = names.includes(schema.className)
            ? await request('PUT', `/schemas/${schema.className}`,
                { classLevelPermissions: schema.classLevelPermissions })
            : await request('POST', `/schemas/${schema.className}`, schema);
        if (answer.status !== 200) throw new Error(`${schema.className}: ${JSON.stringify(answer.json)}`);
    }
}

main().catch((error) => {
    console.error(`push-backend: ${error.message}`);
    process.exit(1);
});
