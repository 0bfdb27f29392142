#include "site_address.h"

SiteAddress::SiteAddress(quint16 port)
    : m_root(QStringLiteral("http://127.0.0.1:%1/").arg(port))
{
}

QString SiteAddress::endpoint() const
{
    return m_root + QStringLiteral("RPC2");
}

QString SiteAddress::blog(const QString& blogId) const
{
    return m_root + QStringLiteral("blogs/%1/").arg(blogId);
}

QString SiteAddress::post(const QString& blogId, int postId) const
{
    return blog(blogId) + QStringLiteral("posts/%1.html").arg(postId);
}

QString SiteAddress::archiveIndex(const QString& blogId) const
{
    return blog(blogId) + QStringLiteral("archive.html");
}

QString SiteAddress::month(const QString& blogId, const QString& month) const
{
    return blog(blogId) + QStringLiteral("archive/%1.html").arg(month);
}
