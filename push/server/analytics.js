// The app's analytics events through parse-server's own analytics interface (POST /parse/events/AppOpened
// and /parse/events/<name>): each event is stored once, as an "AnalyticsEvent" object written with the
// master key, whatever number of times the app sends it.
//
// parse-server answers whatever the adapter resolves with, and turns an adapter's failure into an empty
// answer; so the app learns the outcome from the answer's body: {"stored": true} when the event is held
// (also when it already was), {"code": ..., "error": ...} when it is refused for good, and anything else
// means "not stored, send it again later".
'use strict';

const className = 'AnalyticsEvent';
const refused = (message) => ({ code: 119, error: message });
const duplicateValue = 137;

class AnalyticsAdapter {
    constructor({ serverURL, applicationId, masterKey, analyticsKey, databaseAdapter }) {
        this.serverURL = serverURL;
        this.headers = {
            'X-Parse-Application-Id': applicationId,
            'X-Parse-Master-Key': masterKey,
            'Content-Type': 'application/json',
        };
        this.analyticsKey = analyticsKey;
        this.databaseAdapter = databaseAdapter;
        this.uniqueEventIds = null;
    }

    appOpened(parameters) {
        return this.store('AppOpened', parameters);
    }

    trackEvent(eventName, parameters) {
        return this.store(eventName, parameters);
    }

    async store(name, parameters) {
        if (parameters.analyticsKey !== this.analyticsKey) return refused('Wrong analytics key.');
        if (typeof parameters.eventId !== 'string' || parameters.eventId.length === 0)
            return refused('An event needs its eventId.');
        await this.ensureUniqueEventIds();
        const event = {
            eventId: parameters.eventId,
            name,
            at: parameters.at,
            analyticsKey: parameters.analyticsKey,
            installationId: parameters.installationId,
            dimensions: parameters.dimensions || {},
        };
        const response = await fetch(`${this.serverURL}/classes/${className}`, {
            method: 'POST',
            headers: this.headers,
            body: JSON.stringify(event),
        });
        if (response.ok) return { stored: true };
        const answer = await response.json();
        // A retry of an event the backend already holds: its answer was lost on the way back.
        if (answer.code === duplicateValue) return { stored: true };
        if (response.status >= 500) throw new Error(answer.error);
        return refused(answer.error);
    }

    // The class is made by setup.js, which may run after the first event: until the index exists, events
    // are not stored, and the app sends them again.
    ensureUniqueEventIds() {
        if (!this.uniqueEventIds) {
            this.uniqueEventIds = this.databaseAdapter
                .ensureUniqueness(className, { fields: {} }, ['eventId'])
                .catch((error) => {
                    this.uniqueEventIds = null;
                    throw error;
                });
        }
        return this.uniqueEventIds;
    }
}

module.exports = { AnalyticsAdapter };
