/*
 * Runs the three editing commands that show a modal dialog. Each reads the current link or image
 * from the page's control code through the bridge, and sends the result back only once the dialog
 * is accepted. The bridge must outlive this object, and only the last search text is kept between
 * calls.
 */
#include "editing/editor_dialogs.h"

#include "editing/find_dialog.h"
#include "editing/hyperlink_dialog.h"
#include "editing/image_dialog.h"
#include "editing/script_bridge.h"
#include "platform/prompter.h"

#include <QVariantMap>

EditorDialogs::EditorDialogs(const ScriptBridge& bridge, QWidget* parent)
    : m_bridge(bridge)
    , m_parent(parent)
{
}

void EditorDialogs::editHyperlink()
{
    const QVariant existing = m_bridge.call(QStringLiteral("link"));
    HyperlinkDialog dialog(m_parent);
    dialog.setAddress(existing.typeId() == QMetaType::QString ? existing.toString()
                                                              : QStringLiteral("http://"));
    if (dialog.exec() == QDialog::Accepted)
        m_bridge.call(QStringLiteral("applyLink"), {dialog.address()});
}

void EditorDialogs::insertImage()
{
    const QVariantMap selected = m_bridge.call(QStringLiteral("image")).toMap();
    ImageDialog dialog(m_parent);
    dialog.setSource(selected.value(QStringLiteral("src")).toString());
    dialog.setAlternate(selected.value(QStringLiteral("alt")).toString());
    // Accepting with an empty source changes nothing in the page.
    if (dialog.exec() == QDialog::Accepted && !dialog.source().isEmpty())
        m_bridge.call(QStringLiteral("applyImage"), {dialog.source(), dialog.alternate()});
}

void EditorDialogs::findText()
{
    FindDialog dialog(m_lastSearch, m_parent);
    // Each Find next runs one search while the dialog stays open; a miss only shows a message.
    QObject::connect(&dialog, &FindDialog::findNext, &dialog,
                     [this](const QString& text, bool matchCase) {
                         if (!m_bridge.call(QStringLiteral("find"), {text, matchCase}).toBool()) {
                             prompter().message(MessageIcon::Information,
                                                QStringLiteral("Cannot find \"%1\".").arg(text));
                         }
                     });
    dialog.exec();
    // Kept whether or not anything was found, so the next Find opens with it.
    m_lastSearch = dialog.text();
}
