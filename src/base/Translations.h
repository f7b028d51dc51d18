#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

// The program's texts are written in Russian; other interface languages come from catalogues built
// into the program (":/i18n/koravel_<language>.qm").

// The language the program speaks to a user with these interface languages (most wanted first): the
// first one that has a catalogue of ours, or "ru" when Russian comes first, or fallback when none
// has a catalogue ("ru", the texts as written, for the windows; "en" for the command-line tool).
// "en-GB" takes koravel_en_GB when there is one, otherwise koravel_en.
[[nodiscard]] QString ChooseLanguage(const QStringList& uiLanguages, const QString& fallback = QStringLiteral("ru"));

// Installs the catalogue of the chosen language and Qt's own catalogue of the same language (from
// Qt's translations folder; nothing when it is missing), replacing what an earlier call installed.
// Returns the chosen language. Call it before the first window or message is made.
QString InstallTranslations(QCoreApplication& application,
                            const QStringList& uiLanguages = QLocale::system().uiLanguages(),
                            const QString& fallback = QStringLiteral("ru"));

// While it lives, the catalogues that InstallTranslations installed are set aside, so that every text
// comes as the sources write it: for output that must read the same in every language.
class SourceTexts
{
public:
    explicit SourceTexts(QCoreApplication& application);
    ~SourceTexts();
    SourceTexts(const SourceTexts&) = delete;
    SourceTexts& operator=(const SourceTexts&) = delete;

private:
    QList<QTranslator*> m_translators; // in the order they were installed
};
