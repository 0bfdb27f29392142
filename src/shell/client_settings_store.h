#pragma once

#include "protocol/client_settings.h"

// The client settings as the settings store holds them. `http_connect_timeout`,
// `http_timeout` and `http_max_answer` count only as positive whole numbers
// that fit (blanks around them allowed), `appkey` only when not empty; any
// other value leaves the default. `http_cafile` is taken as it stands. The
// proxy (`p_server`, `p_port`, `p_username` and the proxy password) is read
// only when `useproxy` says it is in use; a `p_port` that is not a decimal
// number then fails with a GeneralError.
ClientSettings readClientSettings();
// The same without the proxy, for transfers that never go through one.
ClientSettings readDirectClientSettings();
