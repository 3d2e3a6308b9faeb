#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Watches for a modal message box while a test runs, notes what it shows and dismisses it
// with the given key, as a user would; with Key_unknown by a click on its button, with
// Key_Close through its close button.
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
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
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
};
