/*
 * Chooses the interface language and keeps the matching translators installed. They are children
 * of the application under one shared object name, which is how a later InstallTranslations finds
 * and replaces them and how SourceTexts finds them to switch them off for its lifetime.
 * InstallTranslations deletes the earlier translators, so it must not run while a SourceTexts
 * still holds pointers to them.
 */
#include "base/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

static const QString SourceLanguage = QStringLiteral("ru");
static const QString CatalogueFolder = QStringLiteral(":/i18n");
static const QString InstalledName = QStringLiteral("KoravelTranslator");

static bool HasCatalogue(const QString& name)
{
    return QFile::exists(QStringLiteral("%1/koravel_%2.qm").arg(CatalogueFolder, name));
}

QString ChooseLanguage(const QStringList& uiLanguages, const QString& fallback)
{
    // The order of preference decides, and each entry is tried whole before its bare language:
    // "de-AT" looks for "de_AT", then "de", before the next entry gets a turn.
    for (const QString& uiLanguage : uiLanguages) {
        const QString name = QString(uiLanguage).replace(u'-', u'_');
        const QString language = name.section(u'_', 0, 0).toLower();
        if (language == SourceLanguage)
            return SourceLanguage;
        if (HasCatalogue(name))
            return name;
        if (HasCatalogue(language))
            return language;
    }
    // A fallback without a catalogue gives way to the source language, which needs none.
    return fallback == SourceLanguage || HasCatalogue(fallback) ? fallback : SourceLanguage;
}

static void Install(QCoreApplication& application, const QString& fileName, const QString& folder)
{
    auto* translator = new QTranslator(&application);
    translator->setObjectName(InstalledName);
    // A translator that loaded nothing is deleted, so later searches by name do not find it.
    if (translator->load(fileName, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QString InstallTranslations(QCoreApplication& application, const QStringList& uiLanguages, const QString& fallback)
{
    const QList<QTranslator*> earlier =
        application.findChildren<QTranslator*>(InstalledName, Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : earlier) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    const QString language = ChooseLanguage(uiLanguages, fallback);
    Install(application, QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (language != SourceLanguage)
        Install(application, QStringLiteral("koravel_") + language, CatalogueFolder);
    return language;
}

SourceTexts::SourceTexts(QCoreApplication& application)
    : m_translators(application.findChildren<QTranslator*>(InstalledName, Qt::FindDirectChildrenOnly))
{
    // Translators stay alive as the application's children; the destructor installs them again in
    // the same order, which keeps their precedence.
    for (QTranslator* translator : m_translators)
        QCoreApplication::removeTranslator(translator);
}

SourceTexts::~SourceTexts()
{
    for (QTranslator* translator : m_translators)
        QCoreApplication::installTranslator(translator);
}
