#pragma once

class QObject;
class QWebEngineProfile;

// The web profile of the live preview: kept in memory only, with its own
// cookies and cache, apart from the editor's, and with the preview's request
// filter and settings. Pages of a blog may run scripts there but can reach no
// local file.
QWebEngineProfile* makePreviewProfile(QObject* parent);
