/*
 * Finds the entry's local images, gives each a unique name on the server and a web address, and
 * rewrites the HTML so its references point at those addresses. localImages filters and
 * de-duplicates the editor's addresses, then runs NameChooser over all their file names.
 * rewriteReferences turns each image into its reference forms and substitutes them in one
 * left-to-right pass per line. The LocalImage list is all the two steps share.
 */
#include "publishing/image_rewrite.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

namespace {

const QString FileScheme = QStringLiteral("file://");

QString percentDecoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// "photo.png" becomes "photo-2.png"; a name without extension gets the number at its end.
QString numberedName(const QString& name, int number)
{
    // dot > 0 leaves a leading dot alone, so ".bashrc" with 2 becomes ".bashrc-2", not
    // "-2.bashrc".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("-%1").arg(number);
    return dot > 0 ? name.left(dot) + suffix + name.mid(dot) : name + suffix;
}

// Names on the server: a file keeps its own name when it is the first of
// that name; a numbered name must be free and nobody's own name.
class NameChooser {
public:
    explicit NameChooser(const QStringList& fileNames)
    {
        for (const QString& name : fileNames)
            m_ownNames.insert(name.toLower());
    }

    // Tries the name itself, then "-2", "-3" and so on until isFree accepts one, and records the
    // result as taken. Take a/Photo.png, b/photo.png and c/photo-2.png in that order. The first
    // keeps "Photo.png". The second finds "photo.png" taken and "photo-2.png" owned by the third,
    // so it gets "photo-3.png". The third keeps "photo-2.png", its own name. Comparisons ignore
    // letter case.
    QString choose(const QString& fileName)
    {
        QString name = fileName;
        for (int number = 2; !isFree(name, fileName); ++number)
            name = numberedName(fileName, number);
        m_taken.insert(name.toLower());
        return name;
    }

private:
    bool isFree(const QString& name, const QString& fileName) const
    {
        return !m_taken.contains(name.toLower()) &&
               (name == fileName || !m_ownNames.contains(name.toLower()));
    }

    QSet<QString> m_ownNames;
    QSet<QString> m_taken;
};

QStringList referenceForms(const LocalImage& image)
{
    const QString encodedPath = QString(image.address).remove(FileScheme);
    QStringList forms{image.address, percentDecoded(image.address), encodedPath, image.localPath};
    // plain holds the count of the first four forms, so the loop adds exactly one "&amp;" variant
    // of each and never reworks an added one.
    for (qsizetype i = 0, plain = forms.size(); i < plain; ++i)
        forms << QString(forms[i]).replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    return forms;
}

// One pass over the line, so that a web address put in is never searched
// again (it may well end like another image's path).
QString replacedOnce(const QString& line, const QList<std::pair<QString, QString>>& replacements)
{
    QString result;
    qsizetype position = 0;
    while (position < line.size()) {
        // Replacements arrive sorted longest first, so the first match found is the longest form
        // at this place.
        const auto found =
            std::find_if(replacements.begin(), replacements.end(), [&](const auto& replacement) {
                return QStringView(line).mid(position).startsWith(replacement.first);
            });
        if (found == replacements.end()) {
            result += line[position++];
            continue;
        }
        result += found->second;
        position += found->first.size();
    }
    return result;
}

} // namespace

QString withTrailingSlash(const QString& text)
{
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

QString localPathOf(const QString& address)
{
    return percentDecoded(QString(address).remove(FileScheme));
}

QString fileNameOf(const QString& localPath)
{
    return localPath.mid(localPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QList<LocalImage> localImages(const QStringList& addresses, const QString& baseUrl,
                              const QString& remoteDir)
{
    QStringList local;
    // Walking backwards and prepending keeps the addresses in document order while filtering.
    for (qsizetype i = addresses.size() - 1; i >= 0; --i) {
        if (addresses[i].toUpper().contains(QStringLiteral("FILE://")))
            local.prepend(addresses[i]);
    }
    QList<LocalImage> images;
    for (const QString& address : local) {
        const QString path = localPathOf(address);
        const bool listed = std::any_of(images.begin(), images.end(), [&](const LocalImage& image) {
            return image.localPath == path;
        });
        // Two cases are left out: an address whose path is empty after decoding, and a file
        // already listed under another form of its address.
        if (!path.isEmpty() && !listed)
            images.append({address, path, QString(), QString()});
    }
    QStringList fileNames;
    for (const LocalImage& image : images)
        fileNames << fileNameOf(image.localPath);
    NameChooser chooser(fileNames);
    for (LocalImage& image : images) {
        const QString name = chooser.choose(fileNameOf(image.localPath));
        image.remoteName = remoteDir + name;
        // The chosen name is percent-encoded after baseUrl, so "a b.png" becomes "a%20b.png".
        image.webAddress = baseUrl + QString::fromUtf8(QUrl::toPercentEncoding(name));
    }
    return images;
}

QString rewriteReferences(const QString& html, const QList<LocalImage>& images,
                          const std::function<void()>& afterLine)
{
    QList<std::pair<QString, QString>> replacements;
    for (const LocalImage& image : images) {
        for (const QString& form : referenceForms(image)) {
            // An empty form would match at every place without moving the scan forward, so it is
            // not added.
            if (!form.isEmpty())
                replacements.append({form, image.webAddress});
        }
    }
    // A stable sort keeps list order among forms of equal length, so where two images share a
    // form, the earlier image wins.
    std::stable_sort(replacements.begin(), replacements.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    QStringList lines = html.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = replacedOnce(line, replacements);
        if (afterLine)
            afterLine();
    }
    return lines.join(QLatin1Char('\n'));
}
