// The floor for `koravel-cli info`: a bare QCoreApplication program that reads the same four files
// (the theme and the three map files) whole and prints their total size, and does nothing else.

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    qint64 total = 0;
    for (const QString& path : QCoreApplication::arguments().mid(1)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        total += file.readAll().size();
    }
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}
