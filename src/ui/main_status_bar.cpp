#include "ui/main_status_bar.h"

#include "core/date_time_text.h"

#include <QLabel>
#include <QTime>

namespace {
struct PanelDesign {
    int width;
    Qt::Alignment alignment;
    const char* text;
    // The longest text the panel shows; it widens the panel when the
    // desktop's font needs more than the designed width.
    const char* widest = nullptr;
};

constexpr int minimumMessageWidth = 160;

constexpr PanelDesign panelDesigns[] = {
    {65, Qt::AlignCenter, "00:00:00"},
    {75, Qt::AlignCenter, "Modified", "Document Modified"},
    {200, Qt::AlignLeft | Qt::AlignVCenter, "Active account : None"},
    {70, Qt::AlignCenter, "New post", "Edited post"},
    {280, Qt::AlignLeft | Qt::AlignVCenter, ""},
    {50, Qt::AlignCenter, "Offline"},
    {30, Qt::AlignCenter, "STD"},
    {50, Qt::AlignLeft | Qt::AlignVCenter, ""},
};

// Lays the panels out at their own widths from the left, as far as the bar
// reaches: a narrow window cuts the last panels off instead of squeezing them
// all. The last panel takes what the others leave.
class PanelRow : public QWidget {
public:
    using QWidget::QWidget;

    void add(QLabel* panel, int width)
    {
        m_panels.append({panel, width});
        setMinimumHeight(qMax(minimumHeight(), panel->sizeHint().height()));
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        int x = 0;
        for (qsizetype i = 0; i < m_panels.size(); ++i) {
            const bool last = i == m_panels.size() - 1;
            const int width = last ? qMax(m_panels[i].width, this->width() - x) : m_panels[i].width;
            m_panels[i].label->setGeometry(x, 0, width - spacing, height());
            x += width;
        }
    }

private:
    static constexpr int spacing = 2;
    struct Placed {
        QLabel* label;
        int width;
    };
    QList<Placed> m_panels;
};
} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName("StatusBar1");
    auto* row = new PanelRow(this);
    QList<int> widths;
    int widened = 0;
    int number = 1;
    for (const PanelDesign& design : panelDesigns) {
        auto* panel = new QLabel(QString::fromLatin1(design.text), row);
        panel->setObjectName(QStringLiteral("statuspanel%1").arg(number++));
        panel->setTextFormat(Qt::PlainText);
        panel->setAlignment(design.alignment);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setIndent(3);
        const QString widest = QString::fromLatin1(design.widest ? design.widest : design.text);
        const int needed = panel->fontMetrics().horizontalAdvance(widest) + 16;
        widths.append(qMax(design.width, needed));
        widened += widths.last() - design.width;
        m_panels.append(panel);
    }
    // The message panel gives up what the others needed more, so that the
    // panels after it stay in a window of the usual width.
    widths[Message - 1] = qMax(minimumMessageWidth, widths[Message - 1] - widened);
    for (qsizetype i = 0; i < m_panels.size(); ++i)
        row->add(m_panels[i], widths[i]);
    addWidget(row, 1);
}

QLabel* MainStatusBar::label(int panel) const
{
    Q_ASSERT(panel >= 1 && panel <= m_panels.size());
    return m_panels.at(panel - 1);
}

QString MainStatusBar::panelText(int panel) const
{
    return label(panel)->text();
}

void MainStatusBar::setPanelText(int panel, const QString& text)
{
    label(panel)->setText(text);
}

void MainStatusBar::showTime(const QTime& time)
{
    setPanelText(Clock, longTimeText(time));
}

void MainStatusBar::showOnline(bool online)
{
    setPanelText(Connection, online ? QStringLiteral("Online") : QStringLiteral("Offline"));
}
