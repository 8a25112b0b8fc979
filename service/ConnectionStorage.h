#pragma once

#include "platform/core/UrlConnection.h"

#include <QByteArray>
#include <QVariantMap>

#include <memory>

// One transfer in flight and the bytes received for it. Destroying it abandons the transfer.
class ConnectionStorage {
public:
    explicit ConnectionStorage(std::unique_ptr<UrlConnection> connection);
    virtual ~ConnectionStorage();
    ConnectionStorage(const ConnectionStorage&) = delete;
    ConnectionStorage& operator=(const ConnectionStorage&) = delete;

    UrlConnection* conn() const { return m_connection.get(); }
    QByteArray& data() { return m_data; }

private:
    std::unique_ptr<UrlConnection> m_connection;
    QByteArray m_data;
};

// A transfer of the service client, with the request type that chooses how its answer is read, the request
// record it was sent for and how many calls of that same record wait for its answer.
class RedireConnection : public ConnectionStorage {
public:
    RedireConnection(int type, std::unique_ptr<UrlConnection> connection, const QVariantMap& record);

    int type() const { return m_type; }
    const QVariantMap& record() const { return m_record; }
    int callers() const { return m_callers; }
    void addCaller() { ++m_callers; }

private:
    int m_type;
    QVariantMap m_record;
    int m_callers = 1;
};
