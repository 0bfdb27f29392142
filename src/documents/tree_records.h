#pragma once

#include <QMetaType>
#include <QString>

// What a document node of the article tree carries: the body file to open
// (the record's `filename`), the text the node shows and the record's
// `location`.
struct Ttree_records {
    QString filename;
    QString title;
    QString location;

    friend bool operator==(const Ttree_records&, const Ttree_records&) = default;
};

Q_DECLARE_METATYPE(Ttree_records)
