// The Korvo push backend: parse-server on loopback, with its live-query server, and a push adapter that
// hands each push to its installations as a "PushDelivery" object, which the installation's live-query
// subscription (by its device token) receives at once; and the app's analytics events, stored once each.
'use strict';

const { FileSystemAdapter, ParseServer } = require('parse-server');
const PostgresStorageAdapter =
    require('parse-server/lib/Adapters/Storage/Postgres/PostgresStorageAdapter').default;
const { AnalyticsAdapter } = require('./analytics');
const { installRules, lockedDownOptions } = require('./rules');

const port = Number(process.env.PUSH_BACKEND_PORT);
const serverURL = `http://127.0.0.1:${port}/parse`;
const masterKey = process.env.PUSH_BACKEND_MASTER_KEY;
const applicationId = process.env.PUSH_BACKEND_APPLICATION_ID;

// The keys a phone's push service puts into its standard part of the payload; everything else stays
// beside it, as the app's own data ("pushObjectId").
const standardKeys = ['alert', 'badge', 'sound', 'content-available', 'category'];

function phonePayload(data) {
    const payload = { aps: {} };
    for (const [key, value] of Object.entries(data || {})) {
        if (standardKeys.includes(key)) payload.aps[key] = value;
        else payload[key] = value;
    }
    return payload;
}

class DeliveryAdapter {
    getValidPushTypes() {
        return ['desktop'];
    }

    async send(body, installations) {
        const payload = phonePayload(body.data);
        return Promise.all(installations.map(async (installation) => {
            const device = { deviceToken: installation.deviceToken, deviceType: installation.deviceType };
            try {
                const response = await fetch(`${serverURL}/classes/PushDelivery`, {
                    method: 'POST',
                    headers: {
                        'X-Parse-Application-Id': applicationId,
                        'X-Parse-Master-Key': masterKey,
                        'Content-Type': 'application/json',
                    },
                    body: JSON.stringify({ deviceToken: installation.deviceToken, payload }),
                });
                return { device, transmitted: response.ok };
            } catch (error) {
                return { device, transmitted: false, response: { error: String(error) } };
            }
        }));
    }
}

// A delivery is read only by the installation it is meant for: whoever asks must name its device token.
function cloud(Parse) {
    const requireOwnToken = (request) => {
        if (request.master) return;
        const where = request.query.toJSON().where || {};
        if (typeof where.deviceToken !== 'string' || where.deviceToken.length === 0)
            throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Pushes are read by device token only.');
    };
    Parse.Cloud.beforeFind('PushDelivery', requireOwnToken);
    Parse.Cloud.beforeSubscribe('PushDelivery', requireOwnToken);
    installRules(Parse);
}

// The cluster listens on a socket in its own folder only, which a database URI cannot name.
const databaseAdapter = new PostgresStorageAdapter({
    uri: 'postgres://postgres@localhost/korvo',
    databaseOptions: { host: process.env.PUSH_BACKEND_DATABASE_SOCKET },
});

ParseServer.startApp({
    appId: applicationId,
    clientKey: process.env.PUSH_BACKEND_CLIENT_KEY,
    masterKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    databaseAdapter,
    filesAdapter: new FileSystemAdapter(),
    port,
    // Loopback unless the operator puts the backend on a network on purpose.
    host: process.env.PUSH_BACKEND_HOST || '127.0.0.1',
    mountPath: '/parse',
    serverURL,
    publicServerURL: serverURL,
    ...lockedDownOptions(process.env),
    cloud,
    push: { adapter: new DeliveryAdapter() },
    analyticsAdapter: new AnalyticsAdapter({
        serverURL,
        applicationId,
        masterKey,
        analyticsKey: process.env.PUSH_BACKEND_ANALYTICS_KEY,
        databaseAdapter,
    }),
    startLiveQueryServer: true,
    liveQuery: { classNames: ['PushDelivery'] },
    logLevel: process.env.PUSH_BACKEND_LOG_LEVEL || 'warn',
});
