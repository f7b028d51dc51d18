#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The program's texts are written in Russian; other interface languages come from catalogues built
// into the program (":/i18n/koravel_<language>.qm").

// The language the program speaks to a user with these interface languages (most wanted first): the
// first one that has a catalogue of ours, or "ru" when Russian comes first or none has a catalogue.
// "en-GB" takes koravel_en_GB when there is one, otherwise koravel_en.
[[nodiscard]] QString ChooseLanguage(const QStringList& uiLanguages);

// Installs the catalogue of the chosen language and Qt's own catalogue of the same language (from
// Qt's translations folder; nothing when it is missing), replacing what an earlier call installed.
// Returns the chosen language. Call it before the first window or message is made.
QString InstallTranslations(QCoreApplication& application,
                            const QStringList& uiLanguages = QLocale::system().uiLanguages());
