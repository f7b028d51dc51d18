// The floor for `koravel-cli info`: a bare QCoreApplication program that reads the same four files
// (the theme and the three map files) whole and prints their total size, and does nothing else.
// Built twice: linked with Qt Core alone, and with Qt Gui as well (one QImage keeps the library
// loaded), since the tool links Qt Gui for its pictures and pays for loading it at every start.

#include <QCoreApplication>
#include <QFile>
#ifdef INFO_FLOOR_WITH_GUI
#include <QImage>
#endif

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
#ifdef INFO_FLOOR_WITH_GUI
    total += QImage(1, 1, QImage::Format_RGB32).width();
#endif
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}
