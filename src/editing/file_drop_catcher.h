#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QDropEvent;
class QWidget;

// Takes drags of files from outside the program away from `area` and every
// widget inside it, before any of them sees the drag: the web view of the
// visual editor would otherwise insert the file's address or open the file
// itself. Drags started inside the program (moving an image within the
// editor) and drags without local files (text, web links) are left alone.
class FileDropCatcher : public QObject {
    Q_OBJECT
public:
    explicit FileDropCatcher(QWidget* area);
    ~FileDropCatcher() override;

signals:
    // Files were dropped; the list as the drag delivered it.
    void filesDropped(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inArea(QObject* watched) const;

    QWidget* m_area;
    // A drag of files is over the area.
    bool m_catching = false;
};
