#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <array>
#include <memory>
#include <vector>

class TForm;

// The application object: it owns every window, knows the main window (the first one created)
// and runs the message loop until the main window is closed. From its creation on, Qt's own
// texts (an edit box's menu, shortcut names) are Russian, whatever the user's locale, where the
// system or the program's folder has Qt's Russian translation.
class TApplication
{
public:
    // Qt is given the program's name alone: the program reads no command line, and Qt's own
    // options (-reverse, -style, -qwindowtitle and the like) would change its window.
    explicit TApplication(char *programName);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Gives the application its icon, which every window without one of its own takes.
    void Initialize();

    // The title names the program as a whole; it is not added to any window's caption.
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }

    template <class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adopt(std::move(form));
    }

    TForm *mainForm() const { return m_mainForm; }

    // Shows text in the plain message box titled with the application title and waits until
    // it is dismissed.
    void ShowMessage(const QString &text);

    // Shows the main window and dispatches events until it is closed; returns the exit code.
    int Run();

private:
    void adopt(std::unique_ptr<TForm> form);
    void loadQtTexts();

    // The command line Qt is given, which it keeps by reference while it runs.
    int m_argc = 1;
    std::array<char *, 2> m_argv;
    // Made first and gone last; made in the constructor's body, after the fonts' reading has
    // begun.
    std::unique_ptr<QApplication> m_qt;
    QTranslator m_qtTexts;
    QString m_title;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
};

// The one application object of the program, set while it exists.
extern TApplication *Application;
