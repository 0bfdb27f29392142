// The Configuration dialog (Tfrm_setup).
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// The entries of one of the editor's lists and the position selected in it
// (-1: none).
struct ListChoice {
    QStringList entries;
    int selected = -1;
};

// One value the Configuration dialog saves; `p_password` goes to the
// credential store, everything else to the settings store.
struct SettingWrite {
    QString name;
    QString value;
};

// The Configuration dialog. It offers the editor's font and size lists as it
// is given them, loads everything else from the settings store, and on
// "&Save configuration" writes it all back and closes with Accepted; the
// caller then runs readconfig.
class Tfrm_setup : public QDialog {
    Q_OBJECT
public:
    Tfrm_setup(const ListChoice& fonts, const ListChoice& sizes, QWidget* parent = nullptr);

    // The values "&Save configuration" writes, in the order it writes them.
    QList<SettingWrite> configuration() const;

private:
    QWidget* buildOptions();
    QWidget* buildProxyFields();
    QWidget* buildButtons();
    QLineEdit* addProxyField(QGridLayout* grid, const QString& caption, const QString& name);
    void load(const ListChoice& fonts, const ListChoice& sizes);
    void enableProxyFields();
    void save();

    QComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    QCheckBox* m_hideServers = nullptr;
    QCheckBox* m_sounds = nullptr;
    QCheckBox* m_advanced = nullptr;
    QCheckBox* m_noCaptions = nullptr;
    QCheckBox* m_useProxy = nullptr;
    QLineEdit* m_proxyServer = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QLineEdit* m_proxyUsername = nullptr;
    QLineEdit* m_proxyPassword = nullptr;
    QList<QWidget*> m_proxyWidgets;
};
