#pragma once

#include <QObject>
#include <QString>

// The object the control code in the page reports to over the web channel.
class PageNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    // A document finished parsing; token names the load that made it.
    void ready(const QString& token) { emit documentReady(token); }
    // Content, caret or selection changed.
    void changed() { emit displayChanged(); }

signals:
    void documentReady(const QString& token);
    void displayChanged();
};
