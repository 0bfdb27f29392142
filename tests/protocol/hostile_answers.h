#pragma once

#include <QByteArray>

// Answers a hostile or broken server could send, generated to any size.

enum class Nesting { Arrays, Structs, Alternating };

// A whole answer whose value is depth containers, each inside the one before.
inline QByteArray nestedAnswer(int depth, Nesting nesting = Nesting::Arrays)
{
    static const QByteArray arrayOpen = "<value><array><data>";
    static const QByteArray arrayClose = "</data></array></value>";
    static const QByteArray structOpen = "<value><struct><member><name>m</name>";
    static const QByteArray structClose = "</member></struct></value>";
    QByteArray opening;
    QByteArray closing;
    opening.reserve(depth * structOpen.size());
    closing.reserve(depth * structClose.size());
    const auto isArray = [nesting](int level) {
        return nesting == Nesting::Arrays || (nesting == Nesting::Alternating && level % 2 == 0);
    };
    for (int level = 0; level < depth; ++level)
        opening += isArray(level) ? arrayOpen : structOpen;
    for (int level = depth - 1; level >= 0; --level)
        closing += isArray(level) ? arrayClose : structClose;
    return "<?xml version=\"1.0\"?>\n<methodResponse><params><param>" + opening + closing +
           "</param></params></methodResponse>";
}
