#pragma once

#include <QObject>
#include <QString>

// One part of the main window, found the way a user's script would: by its
// type and, where several parts share a type, by its object name. A missing
// part ends the test with the part it looked for.
template <class Part> Part& windowPart(const QObject& window, const QString& name = {})
{
    Part* part = window.findChild<Part*>(name);
    if (!part)
        qFatal("The window has no %s named \"%s\"", Part::staticMetaObject.className(),
               qPrintable(name));
    return *part;
}
