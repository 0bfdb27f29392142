/*
 * Declares the PublishHost adapter over the main window. It holds only a reference, so the window
 * must outlive it.
 */
#pragma once

#include "publishing/publish_host.h"

class Tfrm_main;

// The main window as publishing sees it.
class MainPublishHost : public PublishHost {
public:
    explicit MainPublishHost(Tfrm_main& window);

    MainCommands& commands() override;
    AccountDetails& accountDetails() override;
    DocumentState& documentState() override;
    QString titleText() const override;
    void setTitleText(const QString& title) override;
    QString bodyContent() override;
    void clearDirty() override;
    void setStatusPanelText(int panel, const QString& text) override;
    void setCaptionLabel(const QString& text) override;
    void setChangeButtonVisible(bool visible) override;

private:
    Tfrm_main& m_window;
};
