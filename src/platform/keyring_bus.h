#pragma once

#include <chrono>

// What the session bus tells about the desktop keyring, beyond what the
// keyring library reports.

// True when a keyring service (the Secret Service or a wallet daemon) is on
// the session bus or can be started by it. Without one the keyring is absent,
// not merely failing.
bool keyringServiceOnBus();

// True when the Secret Service's default collection is locked. The keyring
// library answers a lookup or removal there whose unlock prompt was dismissed
// as if nothing were stored, so such an answer only counts while it is not.
bool defaultCollectionLocked(std::chrono::milliseconds timeLimit);
