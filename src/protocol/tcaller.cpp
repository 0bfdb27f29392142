/*
 * Turns a call into an HTTP POST to the endpoint built from the public fields and settings, sends
 * it through HttpTransport and screens the raw answer before the inherited Decode reads it.
 * Screened errors live in m_screened and decoded answers in the parser's result, both members, so
 * the returned reference lasts until the next call.
 */
#include "protocol/tcaller.h"

#include "platform/http_transport.h"
#include "protocol/tfunction.h"
#include "protocol/xmlrpc_text.h"

namespace {

const QString secureScheme = "https://";
// Offered as the HTTP user name to a server that asks for authentication.
const QString clientIdentification = "Vellumtext Quillora";

} // namespace

QString TCaller::EndpointUrl() const
{
    QString server = host;
    const bool schemeGiven = server.startsWith(secureScheme, Qt::CaseInsensitive);
    if (schemeGiven)
        server.remove(0, secureScheme.size());
    if (!schemeGiven && port != 443)
        return "http://" + server + (port == 80 ? QString() : ":" + QString::number(port)) + path;
    // 80 is what an account holds until its port is changed; over TLS it means the default.
    const bool defaultPort = port == 443 || port == 80;
    return secureScheme + server + (defaultPort ? QString() : ":" + QString::number(port)) + path;
}

HttpPostRequest TCaller::request() const
{
    HttpPostRequest request;
    request.url = EndpointUrl();
    request.headers = {
        {"Accept", "*/*"}, {"Content-Type", "text/xml"}, {"Connection", "Keep-Alive"}};
    request.userName = clientIdentification;
    // A proxy with an empty server name is left out, so the request goes direct.
    if (settings.proxy && !settings.proxy->server.isEmpty())
        request.proxy = settings.proxy;
    request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    request.totalTimeoutSeconds = settings.totalTimeoutSeconds;
    request.maxAnswerBytes = settings.maxAnswerBytes;
    request.caFile = settings.caFile;
    return request;
}

const TResult& TCaller::screened(const QByteArray& answer)
{
    // Screening fills m_screened and leaves the parser's result alone; an answer without the bytes
    // "xml" anywhere is rejected unparsed.
    if (isBlankText(answer)) {
        m_screened.SetError(600, "The xml-rpc server returned a empty response");
        return m_screened;
    }
    if (!answer.contains("xml")) {
        m_screened.SetError(601, "Invalid payload received from xml-rpc server");
        return m_screened;
    }
    return Decode(answer);
}

const TResult& TCaller::CallMethod(TFunction& function)
{
    HttpPostRequest call = request();
    call.body = function.BuildRequestDocument().toUtf8();
    const TResult& result = screened(HttpTransport::post(call));
    // Comparing addresses tells a decoded answer from a screened one; only a decoded answer
    // empties the function.
    if (&result != &m_screened)
        function.Clear();
    return result;
}

const TResult& TCaller::CallStreamed(const HttpBodySource& source,
                                     const std::function<void(qint64, qint64)>& bodySent)
{
    HttpPostRequest call = request();
    call.bodySource = source;
    call.bodySent = bodySent;
    return screened(HttpTransport::post(call));
}
