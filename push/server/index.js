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
// Behind a load balancer every process answers under the balancer's address.
const publicServerURL = process.env.PUSH_BACKEND_PUBLIC_URL || serverURL;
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

// Every delivery is for one device token and every app subscribes to its own: matched against all the
// process's subscriptions, as the live-query server does, each delivery cost time in proportion to the apps
// connected, which with thousands of them held deliveries back for seconds. A new delivery is matched only
// against the subscriptions that can take it: those for its token and any that do not name one.
function matchDeliveriesByToken() {
    const { ParseLiveQueryServer } = require('parse-server/lib/LiveQuery/ParseLiveQueryServer');
    const matchAll = ParseLiveQueryServer.prototype._onAfterSave;
    ParseLiveQueryServer.prototype._onAfterSave = function (message) {
        const delivery = message.currentParseObject;
        const all = this.subscriptions.get('PushDelivery');
        if (!all || message.originalParseObject || delivery.className !== 'PushDelivery')
            return matchAll.call(this, message);
        const token = delivery.get('deviceToken');
        const candidates = new Map();
        for (const [hash, subscription] of all) {
            const wanted = subscription.query && subscription.query.deviceToken;
            if (typeof wanted !== 'string' || wanted === token) candidates.set(hash, subscription);
        }
        // The subscriptions are read before the first await, so the narrowed view is undone on return.
        const subscriptions = this.subscriptions;
        this.subscriptions = new Map(subscriptions).set('PushDelivery', candidates);
        try {
            return matchAll.call(this, message);
        } finally {
            this.subscriptions = subscriptions;
        }
    };
}
matchDeliveriesByToken();

// Several processes share their live-query events over Redis, so that a delivery saved by one reaches the
// subscriptions held by the others: a URL (redis://...) or, on one machine, the path of Redis's socket.
function liveQueryRedis() {
    const url = process.env.PUSH_BACKEND_REDIS_URL;
    const socket = process.env.PUSH_BACKEND_REDIS_SOCKET;
    if (socket) return { redisURL: 'redis://localhost', redisOptions: { socket: { path: socket } } };
    if (url) return { redisURL: url };
    return {};
}

// Processes on several machines share one database server, named by its URL.
function sharedDatabase() {
    const uri = process.env.PUSH_BACKEND_DATABASE_URL;
    return uri ? { uri } : null;
}

// Only the balancer on this machine may speak for a client, so that per-client limits see the client.
function behindBalancer() {
    return process.env.PUSH_BACKEND_PUBLIC_URL ? { trustProxy: 'loopback' } : {};
}

// The cluster listens on a socket in its own folder only, which a database URI cannot name.
const databaseAdapter = new PostgresStorageAdapter(sharedDatabase() || {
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
    publicServerURL,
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
    liveQuery: { classNames: ['PushDelivery'], ...liveQueryRedis() },
    liveQueryServerOptions: liveQueryRedis(),
    ...behindBalancer(),
    logLevel: process.env.PUSH_BACKEND_LOG_LEVEL || 'warn',
});
