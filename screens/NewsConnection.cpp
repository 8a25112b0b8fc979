/*
 * Owns one picture download and holds its button through a QPointer, so a button deleted elsewhere
 * reads as null.
 */
#include "screens/NewsConnection.h"

#include "platform/core/UrlConnection.h"
#include "platform/widgets/PictureButton.h"

NewsConnection::NewsConnection(UrlConnection* connection, PictureButton* button)
    : m_connection(connection)
    , m_button(button) {}

NewsConnection::~NewsConnection() {
    releaseButton();
}

void NewsConnection::setConnection(UrlConnection* connection) {
    // Resetting to the pointer already held would delete the live connection.
    if (connection != m_connection.get())
        m_connection.reset(connection);
}

void NewsConnection::setButton(PictureButton* button) {
    if (button == m_button)
        return;
    releaseButton();
    m_button = button;
}

// A button already placed in the column belongs to it.
void NewsConnection::releaseButton() {
    if (m_button && !m_button->parent())
        delete m_button;
}
