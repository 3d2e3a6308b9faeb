#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Watches for a modal message box while a test runs, notes what it shows and dismisses it
// with the given key, as a user would; with Key_unknown by a click on its button, with
// Key_Close through its close button.
// A box is dismissed once the windowing system has answered its last paint, when the update it
// is asked for arrives, as a person reading it would: Qt 6.4's Wayland plugin destroys a window's
// request to be told of the next paint on two threads at once when the window is hidden while
// the compositor answers it, which aborts the program.
class MessageBoxWatcher : public QObject
{
public:
    explicit MessageBoxWatcher(Qt::Key dismissKey = Qt::Key_Return) : m_key(dismissKey)
    {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxWatcher::look);
        m_timer.start(20);
    }

    int seen = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString buttonText;
    bool buttonHasIcon = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool centred = false;
    // The widget the box belongs to, and the window the windowing system shows it over.
    QWidget *owner = nullptr;
    QWindow *shownOver = nullptr;

private:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !m_box || watched != m_box->windowHandle())
            return QObject::eventFilter(watched, event);
        watched->removeEventFilter(this);
        QMessageBox *box = m_box;
        m_box = nullptr;
        if (box->isVisible())
            dismiss(box);
        return true;
    }

    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_box)
            return;
        if (m_box && m_box->windowHandle())
            m_box->windowHandle()->removeEventFilter(this);
        m_box = box;
        box->windowHandle()->installEventFilter(this);
        box->windowHandle()->requestUpdate();
    }

    void dismiss(QMessageBox *box)
    {
        ++seen;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        if (!box->buttons().isEmpty()) {
            buttonText = box->buttons().first()->text();
            buttonHasIcon = !box->buttons().first()->icon().isNull();
        }
        modality = box->windowModality();
        owner = box->parentWidget();
        shownOver = box->windowHandle()->transientParent();
        const QPoint screenCentre = box->screen()->geometry().center();
        centred = (box->frameGeometry().center() - screenCentre).manhattanLength() <= 2;
        if (m_key == Qt::Key_unknown)
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        else if (m_key == Qt::Key_Close)
            box->close();
        else
            QTest::keyClick(box, m_key);
    }

    QTimer m_timer;
    Qt::Key m_key;
    // The box waiting for its window's update, if any.
    QPointer<QMessageBox> m_box;
};
