#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Readers of the two documents that announce a blog's XML-RPC endpoint. Both
// treat what they read as data: no script runs, nothing is fetched, no
// entity of a document type declaration is expanded.

// The href of the home page's first <link rel="EditURI"> whose type is
// "application/rsd+xml" (or not given), read with an HTML parser that
// recovers from broken markup as browsers do.
std::optional<QString> editUriLink(const QByteArray& page);

// The apiLink of the RSD document's api entry named "Blogger" (in any
// letter case); nothing when there is none or the document is not XML.
std::optional<QString> bloggerApiLink(const QByteArray& rsd);
