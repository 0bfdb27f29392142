#pragma once

#include <QString>

// The addresses under which the sandbox serves its endpoint and its blogs,
// for example http://127.0.0.1:8088/blogs/1/.
class SiteAddress {
public:
    explicit SiteAddress(quint16 port);

    QString root() const { return m_root; }
    QString endpoint() const;
    QString blog(const QString& blogId) const;
    QString post(const QString& blogId, int postId) const;
    QString archiveIndex(const QString& blogId) const;
    // month as yyyy-MM
    QString month(const QString& blogId, const QString& month) const;

private:
    QString m_root;
};
