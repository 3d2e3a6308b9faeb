#include "TComboBox.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProxyStyle>

namespace
{

qint64 monotonicMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

// Fusion opens the list as a menu at the size of all items; the plain list pop-up honours
// the number of visible items.
class ListPopupStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), m_clock(monotonicMs)
{
    setEditable(false);
    setMaxVisibleItems(dropDownCount);
    auto *style = new ListPopupStyle;
    style->setParent(this);
    setStyle(style);
}

bool TComboBox::isSearchText(const QString &text)
{
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!isSearchText(event->text()) ||
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    search(event->text());
    event->accept();
}

void TComboBox::search(const QString &typed)
{
    const qint64 now = m_clock();
    if (now - m_lastKeyMs >= searchPauseMs)
        m_searchText.clear();
    m_lastKeyMs = now;
    m_searchText += typed;
    for (int row = 0; row < count(); ++row) {
        if (itemText(row).startsWith(m_searchText, Qt::CaseInsensitive)) {
            setCurrentIndex(row);
            return;
        }
    }
}
