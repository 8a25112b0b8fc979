/*
 * Ties one transfer to its received bytes; the service client variant adds request type, record
 * and caller count.
 */
#include "service/ConnectionStorage.h"

ConnectionStorage::ConnectionStorage(std::unique_ptr<UrlConnection> connection)
    : m_connection(std::move(connection)) {}

// Destroying the storage cancels a transfer it still owns.
ConnectionStorage::~ConnectionStorage() {
    if (m_connection)
        m_connection->cancel();
}

RedireConnection::RedireConnection(int type, std::unique_ptr<UrlConnection> connection,
                                   const QVariantMap& record)
    : ConnectionStorage(std::move(connection))
    , m_type(type)
    , m_record(record) {}
