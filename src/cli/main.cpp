// koravel-cli: the editor's work on theme files from the command line, without a display.

#include "base/Translations.h"
#include "cli/Cli.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("koravel-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORAVEL_VERSION));
    // The window's catalogue by the window's rules; where none applies, English rather than the
    // language the texts are written in, as a terminal without a language setting expects.
    InstallTranslations(application, QLocale::system().uiLanguages(), QStringLiteral("en"));
    Cli cli;
    return cli.Run(QCoreApplication::arguments());
}
