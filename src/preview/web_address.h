#pragma once

class QUrl;

// True for the addresses the preview may open: plain web pages (http and
// https), never local files or other schemes.
bool isWebAddress(const QUrl& url);
