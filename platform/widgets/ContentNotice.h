#pragma once

#include <QWidget>

#include <functional>

class ActivityIndicator;
class QLabel;
class QPushButton;

// What a screen's content area says while its content is not there: that it is on its way (a turning wheel
// and a line), or why it did not come, with a button that does something about it ("Prøv igjen", or
// whatever lets the person change the cause). An opaque panel, readable over whatever lies behind it.
class ContentNotice : public QWidget {
    Q_OBJECT
public:
    explicit ContentNotice(QWidget* parent = nullptr);

    void showLoading(const QString& message);
    // The action runs once per press, and only while the notice is shown.
    void showProblem(const QString& message, const QString& actionTitle, std::function<void()> action);
    // The common case: the action is trying again.
    void showFailure(const QString& message, std::function<void()> retry);

    QLabel* messageLabel() const { return m_message; }
    QPushButton* actionButton() const { return m_action; }
    ActivityIndicator* loadingIndicator() const { return m_loading; }

private:
    void showWith(const QString& message);

    QLabel* m_message;
    QPushButton* m_action;
    ActivityIndicator* m_loading;
    std::function<void()> m_onAction;
};
