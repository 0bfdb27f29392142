#pragma once

class Session;

// Whether the active account's blog server stores pictures itself: it lists
// metaWeblog.newMediaObject among its methods (system.listMethods). The
// server is asked once per run for each account and address; a server that
// cannot list its methods counts as one without.
bool blogStoresPictures(const Session& session);
