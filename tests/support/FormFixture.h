#pragma once

// A main window under test: the form font, a private runtime folder, a program folder, themes written
// in code.

#include "base/CommandLinePath.h"
#include "base/Translations.h"
#include "support/ModalDriver.h"
#include "support/ThemeFixtures.h"
#include "ui/Activation.h"
#include "ui/FormFont.h"
#include "ui/MainUnit.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class FormFixture
{
public:
    FormFixture()
    {
        SubstituteFormFont();
        // The catalogues of the interface languages, as the program loads them: the test runner asks
        // for Russian, and runs the caption test in English too.
        InstallTranslations(*QCoreApplication::instance());
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        QDir().mkpath(ProgramFolder());
        for (const char* map : {"colors.map", "fontbold.map", "pictures.map"})
            WriteFile(ProgramFolder() + u'/' + QLatin1String(map), QByteArray()); // present, and empty
        // The user's own desktop registration and maps, and the system's maps, are never read or
        // written by a test.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toUtf8());
        qputenv("XDG_DATA_DIRS", (SystemDataFolder(1) + u':' + SystemDataFolder(2)).toUtf8());
    }

    // Where the lookup goes when the program folder lacks a map: the user's maps folder, then
    // koravel/maps under each system data folder (two of them here).
    [[nodiscard]] QString UserMapsFolder() const { return m_dir.filePath(QStringLiteral("data/koravel/maps")); }
    [[nodiscard]] QString SystemDataFolder(int number) const
    {
        return m_dir.filePath(QStringLiteral("system%1").arg(number));
    }
    [[nodiscard]] QString SystemMapsFolder(int number) const
    {
        return SystemDataFolder(number) + QStringLiteral("/koravel/maps");
    }

    [[nodiscard]] QString ProgramFolder() const { return m_dir.filePath(QStringLiteral("program")); }
    [[nodiscard]] QString Path(const QString& name) const { return m_dir.filePath(name); }
    [[nodiscard]] QString MapFile(const QString& name) const { return ProgramFolder() + u'/' + name; }

    // Writes a theme file and returns its path.
    QString WriteTheme(const QString& name, const QByteArray& bytes) const { return Write(name, bytes); }

    // Writes any file of a test (a picture, a map elsewhere) into the fixture's folder; returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        WriteFile(path, bytes);
        return path;
    }

    // A shown main window listening for activation, as the program starts it; the caller answers any
    // message its creation raises beforehand.
    [[nodiscard]] std::unique_ptr<TMainForm> NewForm(const QStringList& arguments = {}) const
    {
        auto form = std::make_unique<TMainForm>(ProgramFolder(), CommandLinePath(arguments));
        ListenForActivation(form.get());
        form->show();
        return form;
    }

private:
    QTemporaryDir m_dir;
};

template <typename T> T* Find(QWidget* form, const char* name)
{
    T* child = form->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child named %s", name);
    return child;
}

// Imports the picture file as the user does with the button "btn_OpnImg": the file dialog that comes up
// is answered with the path (and the filter it shows is kept in filterShown).
inline void ImportByButton(QWidget* form, const QString& path, QString* filterShown = nullptr)
{
    AnswerFileDialog(path, filterShown);
    Find<QPushButton>(form, "btn_OpnImg")->click();
}

// Puts bytes into a theme at an offset.
inline void Put(QByteArray& theme, qint64 offset, const QByteArray& bytes)
{
    theme.replace(offset, bytes.size(), bytes);
}
