#pragma once

#include "protocol/client_settings.h"
#include "protocol/tclientparser.h"

#include <QString>

class TFunction;

// The XML-RPC client of one server: builds the call document, posts it,
// screens the answer and decodes it.
class TCaller : public TClientParser {
public:
    // Connection values, set by the owner before calls.
    QString host;
    int port = 80;
    QString path;
    ClientSettings settings;

    // The answer of the call; it stays valid until the next call on this
    // client. Errors of the HTTP layer and of decoding are raised as
    // GeneralError. After a decoded answer the function is emptied.
    const TResult& CallMethod(TFunction& function);

    // "http://" + host (+ ":" + port unless 80) + path; "https://" when the
    // port is 443 or the host is written with "https://".
    QString EndpointUrl() const;

private:
    TResult m_screened;
};
