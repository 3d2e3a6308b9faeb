#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

#ifndef Q_OS_WIN
#include "FamilyAliases.h"
#include "SideJob.h"
#endif

class TForm;

// The application object: it owns every window, knows the main window (the first one created)
// and runs the message loop until the main window is closed. From its creation on, Qt's own
// texts (an edit box's menu, shortcut names) are Russian, whatever the user's locale, where the
// system or the program's folder has Qt's Russian translation.
class TApplication
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Reads the application's icon, which every window made after the main window's first show
    // takes when it has none of its own.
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

    // Shows the main window, gives the application its icon, and dispatches events until the main
    // window is closed; returns the exit code.
    int Run();

private:
    void adopt(std::unique_ptr<TForm> form);
    void loadQtTexts();

#ifndef Q_OS_WIN
    static void loadFontconfig();

    // Started before the Qt application object is made, and waited for once it is.
    SideJob m_fontconfig{&TApplication::loadFontconfig};
#endif
    QApplication m_qt;
#ifndef Q_OS_WIN
    FamilyAliases m_familyAliases;
#endif
    QTranslator m_qtTexts;
    QString m_title;
    QIcon m_icon;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
};

// The one application object of the program, set while it exists.
extern TApplication *Application;
