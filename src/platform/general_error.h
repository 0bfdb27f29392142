#pragma once

#include <QString>
#include <stdexcept>

// The program's general error: a failure with a message meant for the user.
// Commands catch it where they expect it; the rest reaches the default error box.
class GeneralError : public std::runtime_error {
public:
    explicit GeneralError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
