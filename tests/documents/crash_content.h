#pragma once

// The contents the crash writer gives each generation of a file, so that the
// test can tell a whole file of some generation from a torn one.

#include <QByteArray>
#include <QString>

namespace crash {
const QString Account = QStringLiteral("Crash account");
constexpr int LocalDocuments = 5;
constexpr int RefreshedPosts = 40;

// Lengths differ from one generation to the next, so a file cut short or
// mixing two generations matches none.
inline QString body(qint64 generation)
{
    return QStringLiteral("<p>gen %1</p>").arg(generation) +
           QString(int(100 + generation % 3000), QLatin1Char('x')) +
           QStringLiteral("<p>end %1</p>").arg(generation);
}

// The body file's bytes as the store writes them.
inline QByteArray bodyBytes(qint64 generation)
{
    return body(generation).toLatin1() + "\r\n";
}

inline QByteArray serversIni(qint64 generation)
{
    QByteArray text = "[Crash account]\r\ngeneration=" + QByteArray::number(generation) + "\r\n";
    for (int i = 0; i < 60 + generation % 200; ++i)
        text += "key" + QByteArray::number(i) + "=value of generation " +
                QByteArray::number(generation) + "\r\n";
    return text + "end=" + QByteArray::number(generation) + "\r\n";
}
} // namespace crash
