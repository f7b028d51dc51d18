// koravel-cli: the editor's work on theme files from the command line, without a display.

#include "cli/Cli.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("koravel-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORAVEL_VERSION));
    Cli cli;
    return cli.Run(QCoreApplication::arguments());
}
