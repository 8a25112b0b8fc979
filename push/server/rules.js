// What the client key, which ships inside every copy of the app, may do: save its own installation and
// add exactly 1 to one of the two open counters of an existing push. Everything else needs the master key.
// The class-level permissions (setup.js) close the classes; the triggers here check what an allowed
// write carries, which permissions cannot express.
'use strict';

const openCounters = ['pushOpensCount', 'pushOpensDirectCount'];

// What the app and the push service's own bookkeeping write on an installation; a client that sets an
// ACL or a field of its own choosing could hide the installation from the operators or grow the class.
const installationFields = [
    'installationId', 'deviceType', 'deviceToken', 'channels', 'badge', 'timeZone', 'localeIdentifier',
    'appIdentifier', 'appName', 'appVersion', 'parseVersion', 'pushType',
];

function forbidden(Parse, message) {
    return new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, message);
}

function checkCounting(Parse, request) {
    if (request.master) return;
    if (!request.original) throw forbidden(Parse, 'Pushes are created with the master key only.');
    const keys = request.object.dirtyKeys();
    if (keys.length > 1) throw forbidden(Parse, 'One open is counted at a time.');
    for (const key of keys) {
        const op = request.object.op(key);
        if (!openCounters.includes(key) || !(op instanceof Parse.Op.Increment) || op.toJSON().amount !== 1)
            throw forbidden(Parse, 'A client may only add 1 to pushOpensCount or pushOpensDirectCount.');
    }
}

// The installation id is the device's own: a client saves only the installation its requests name in
// X-Parse-Installation-Id, so one device cannot rewrite another's channels or token.
// A device token names where pushes go: one that another installation holds is not taken over, or that
// installation's pushes would reach this one.
async function checkInstallation(Parse, request) {
    if (request.master) return;
    const own = request.installationId;
    // An installation matched by its id arrives without its stored fields; one addressed by object id
    // arrives with them.
    const stored = request.original?.get('installationId') ?? request.object.get('installationId');
    if (!own || stored !== own)
        throw forbidden(Parse, 'An installation is saved only by the device it belongs to.');
    for (const key of request.object.dirtyKeys()) {
        if (!installationFields.includes(key)) throw forbidden(Parse, `The field ${key} is not the app's to set.`);
    }
    const token = request.object.get('deviceToken');
    if (request.object.dirty('deviceToken') && token) {
        const holder = await new Parse.Query(Parse.Installation)
            .equalTo('deviceToken', token)
            .notEqualTo('installationId', own)
            .first({ useMasterKey: true });
        if (holder) throw forbidden(Parse, 'This device token belongs to another installation.');
    }
}

function installRules(Parse) {
    Parse.Cloud.beforeSave('Push', (request) => checkCounting(Parse, request));
    Parse.Cloud.beforeDelete('Push', (request) => {
        if (!request.master) throw forbidden(Parse, 'Pushes are deleted with the master key only.');
    });
    Parse.Cloud.beforeSave(Parse.Installation, (request) => checkInstallation(Parse, request));
    Parse.Cloud.beforeDelete(Parse.Installation, (request) => {
        if (!request.master) throw forbidden(Parse, 'Installations are deleted with the master key only.');
    });
}

// parse-server's options that the rules above rely on.
function lockedDownOptions(env) {
    const perMinute = Number(env.PUSH_BACKEND_COUNTS_PER_MINUTE || 120);
    return {
        allowClientClassCreation: false,
        // An installation that arrives with another's device token would otherwise replace it as master;
        // under the caller's own rights the permissions refuse the deletion, and with it the take-over.
        installation: { duplicateDeviceTokenAction: 'delete', duplicateDeviceTokenActionEnforceAuth: true },
        // Each counted open carries its own X-Parse-Request-Id, the same on every retry: the counter is
        // raised once, and a retry is answered "duplicate request". Kept long enough for an app that stays
        // offline for weeks.
        idempotencyOptions: { paths: ['classes/Push/.*', 'installations.*'], ttl: 90 * 24 * 3600 },
        // Loopback requests are limited too: the backend's own clients and any proxy in front of it come
        // from there.
        rateLimit: [{
            requestPath: '/classes/Push/*objectId',
            requestMethods: ['PUT'],
            requestTimeWindow: 60 * 1000,
            requestCount: perMinute,
            includeInternalRequests: true,
            errorResponseMessage: 'Too many counts from this address; try again in a minute.',
        }],
    };
}

module.exports = { installRules, lockedDownOptions };
