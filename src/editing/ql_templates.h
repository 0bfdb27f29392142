// The template editor dialog (Tfrm_templates).
#pragma once

#include "editing/template_markup.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;
class Session;
class TBlogger;
class TemplateSourceEdit;

// Fetches the main or the archive template of one of the active account's
// blogs, lets the user change its source in `tedit` and stores it back. Its
// client serves every call while it is open. Unsaved edits are never
// dropped without asking, and a save that fails keeps the dialog open.
class Tfrm_templates : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_templates(Session& session, QWidget* parent = nullptr);
    ~Tfrm_templates() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildChoices();
    QToolBar* buildToolbar();
    QWidget* buildButtons();
    void addMarkupButton(QToolBar* toolbar, const char* name, const char* icon,
                         TemplateMarkup markup);
    void setStatus(const QString& text);

    void openTemplates();
    void choiceChanged();
    void loadTemplate();
    void insertLink();
    void insertFont();
    void saveTemplate();
    bool sendTemplate(const QString& text);

    Session& m_session;
    std::unique_ptr<TBlogger> m_client;
    QComboBox* templateidx;
    QComboBox* listbox1;
    TemplateSourceEdit* tedit;
    QPushButton* m_save;
    QLabel* m_status;
    // The choices whose template `tedit` holds, to go back to when the user
    // keeps unsaved edits.
    int m_loadedKind = 0;
    int m_loadedBlog = -1;
    bool m_shown = false;
};
