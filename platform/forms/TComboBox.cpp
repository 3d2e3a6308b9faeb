#include "TComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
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

// How a screen reader sees the list, alike on every platform: named by its accessible name
// (Qt's own interface names a list after its selected item on Linux), its value the selected
// item, the open list its one child, and an action that opens and closes that list.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction())
            QAccessibleWidget::doAction(action);
        else if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *listInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TComboBox"))
        return new ListAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), m_clock(monotonicMs)
{
    static const bool presentedAsList = [] {
        QAccessible::installFactory(listInterface);
        return true;
    }();
    Q_UNUSED(presentedAsList)
    setEditable(false);
    setMaxVisibleItems(dropDownCount);
}

void TComboBox::showPopup()
{
    // The list's style is given when the list first opens: a change of style makes the combo
    // box build its list at once, which the window's start does not need.
    if (!dynamic_cast<const ListPopupStyle *>(style())) {
        auto *listStyle = new ListPopupStyle;
        listStyle->setParent(this);
        setStyle(listStyle);
        view()->installEventFilter(this);
    }
    QComboBox::showPopup();
}

bool TComboBox::isSearchKey(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!isSearchKey(event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (const int row = search(event->text()); row >= 0)
        setCurrentIndex(row);
    event->accept();
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isSearchKey(key))
        return QComboBox::eventFilter(watched, event);
    if (const int row = search(key->text()); row >= 0)
        view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
    return true;
}

int TComboBox::search(const QString &typed)
{
    const qint64 now = m_clock();
    if (now - m_lastKeyMs >= searchPauseMs)
        m_searchText.clear();
    m_lastKeyMs = now;
    m_searchText += typed;
    for (int row = 0; row < count(); ++row) {
        if (itemText(row).startsWith(m_searchText, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
