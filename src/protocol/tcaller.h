#pragma once

#include "platform/http_transport.h"
#include "protocol/client_settings.h"
#include "protocol/tclientparser.h"

#include <QString>
#include <functional>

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
    // The answer of a call whose document comes from source as it is sent;
    // bodySent is told on the calling thread as it goes out.
    const TResult& CallStreamed(const HttpBodySource& source,
                                const std::function<void(qint64, qint64)>& bodySent);

    // "http://" + host (+ ":" + port unless 80) + path; "https://" when the
    // port is 443 or the host is written with "https://".
    QString EndpointUrl() const;

private:
    HttpPostRequest request() const;
    // The decoded answer, or an error for an empty or non-XML one.
    const TResult& screened(const QByteArray& answer);

    TResult m_screened;
};
