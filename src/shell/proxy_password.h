#pragma once

#include <QString>

// The proxy password `p_password`: the credential store first; when that holds
// nothing, a clear text left in the settings store by an older version or by
// hand.
QString readProxyPassword();

// Keeps the proxy password in the credential store; the settings store never
// receives it. A clear text found there is taken out once the credential
// store holds the password, or once it is no longer the password; it stays
// while it is the only copy that outlives this run. An empty password removes
// both.
void saveProxyPassword(const QString& password);
