#pragma once

#include <QMetaType>
#include <QString>

// One blog of the user, as the server lists it.
struct TBlog {
    QString blogName;
    // An integer id is held as its decimal text.
    QString blogid;
    QString url;
};

Q_DECLARE_METATYPE(TBlog)
