#pragma once

#include "modal_driver.h"
#include "publish_test_host.h"
#include "support/ftp_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// Pictures on the local disk for an entry, and an account whose FTP space is
// a real FTP server of the test.
class ImageFixture {
public:
    // Writes a picture under the fixture's folder and returns its path.
    QString picture(const QString& relativePath, const QByteArray& bytes)
    {
        const QString path = m_pictures.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString folder() const { return m_pictures.path(); }

    // The address the editor reports for a local picture.
    static QString addressOf(const QString& path)
    {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

    // Makes the FTP folder "htdocs/img", seen on the web as
    // "http://pics.example.org/img", the account's FTP space.
    static void useFtpSpace(PublishTestHost& host, const TestFtpServer& ftp)
    {
        ftp.makeFolder("htdocs/img");
        AccountDetails& details = host.session.details;
        details.useFtp = "YES";
        details.ftpServer = ftp.address();
        details.ftpUsername = ftp.user();
        details.ftpPassword = ftp.password();
        details.ftpRemoteDir = "htdocs/img";
        details.baseUrl = "http://pics.example.org/img";
    }

private:
    QTemporaryDir m_pictures;
};
