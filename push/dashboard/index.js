// The operators' dashboard of the push backend: parse-dashboard as middleware of our own small server, on
// loopback, behind the one login of login.json. The keys come from the environment, not the command line,
// so that no other user sees them in the process list; parse-dashboard's own command line is not used, as
// it would also read a default configuration file and development switches from the environment.
'use strict';

const fs = require('fs');
const express = require('express');
const ParseDashboard = require('parse-dashboard');

const port = Number(process.env.PUSH_DASHBOARD_PORT);
const login = JSON.parse(fs.readFileSync(process.env.PUSH_DASHBOARD_LOGIN_FILE, 'utf8'));

const dashboard = new ParseDashboard({
    apps: [
        {
            appName: process.env.PUSH_DASHBOARD_APP_NAME,
            appId: process.env.PUSH_BACKEND_APPLICATION_ID,
            serverURL: process.env.PUSH_BACKEND_SERVER_URL,
            masterKey: process.env.PUSH_BACKEND_MASTER_KEY,
            // The app registers every installation in channel "ALL"; a push to another channel is found by
            // the same filter with another name.
            classPreference: {
                _Installation: {
                    filters: [{
                        name: 'Channel ALL',
                        filter: [{ field: 'channels', constraint: 'containsAny', compareTo: ['ALL'] }],
                    }],
                },
            },
        },
    ],
    users: [{ user: login.user, pass: login.password }],
}, {
    // A fresh secret at each start: a restart logs everybody out, and no secret is kept on disk.
    cookieSessionSecret: require('crypto').randomBytes(32).toString('hex'),
    allowInsecureHTTP: false,
});

// Mounted under a path of its own as the dashboard's documentation shows; the root leads there.
const app = express();
app.use('/dashboard', dashboard);
app.get('/', (request, response) => response.redirect('/dashboard/'));

const server = app.listen(port, '127.0.0.1', () => {
    console.log(`dashboard at http://127.0.0.1:${port}/dashboard/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => server.close(() => process.exit(0)));
}
