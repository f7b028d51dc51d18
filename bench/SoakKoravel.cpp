// Long use in one process: cycles of opening the demo theme through the main window, one write of
// each edit kind and a save. Nothing may grow with use: the peak resident set after the last cycle
// is set beside that after the first hundred, and the time per cycle at the end beside that at the
// start. The map files are those beside this program, as beside the editor, less the entries that do
// not fit the theme: the window keeps the note of every such entry of every load (its notes memo grows
// by design), so a misfit entry would measure that memo, not what the cycles leave behind.
//
// Usage: SoakKoravel THEME CYCLES OUT.json

#include "BenchSupport.h"
#include "base/HexToInt.h"
#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "maps/BoundEntry.h"
#include "maps/MapKind.h"
#include "maps/PickedEntry.h"
#include "pictures/PictureSlot.h"
#include "theme/TextFields.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int Window = 100; // cycles measured at the start and at the end

long PeakRssKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double MedianOf(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? double(values[middle]) : (values[middle - 1] + values[middle]) / 2.0;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "SoakKoravel: %s\n", what);
    std::exit(1);
}

// The address of the entry that the first item of the kind's list stands for, fetched from its map
// file as the editor fetches it when the item is chosen.
quint64 FirstEntryAddress(const TMainForm& form, const QString& folder, MapKind kind)
{
    static const char* const lists[] = {"CB_ColorInFile", "CB_FontBoldInFile", "CB_EsciZ_Type"};
    const auto* list = form.findChild<QComboBox*>(QLatin1String(lists[size_t(kind)]));
    if (!list || list->count() == 0)
        Fail("an entry list is empty");
    const auto picked =
        FetchPickedEntry(MapPath(folder, kind), kind, list->itemData(0).value<MapIndex>(), form.Theme()->Size());
    if (!picked)
        Fail("a map entry cannot be fetched");
    return picked->address;
}

void Cycle(TMainForm& form, const QString& theme, const QString& folder, const QString& savePath, int cycle)
{
    form.LoadTheme(theme);
    if (!form.Theme())
        Fail("the theme did not open");
    ThemeStream stream = *form.Theme();
    const QString number = QString::number(cycle % 1000);
    if (SaveThemeName(stream, QStringLiteral("Soak ") + number).result != SaveOutcome::Result::Written
        || SaveFileReference(stream, TextField::Clock, QStringLiteral("clock%1.swf").arg(number)).result
            != SaveOutcome::Result::Written
        || SaveFileReference(stream, TextField::Dial, QStringLiteral("dial%1.swf").arg(number)).result
            != SaveOutcome::Result::Written)
        Fail("a text field was not written");
    const quint64 colour = FirstEntryAddress(form, folder, MapKind::Colors);
    WriteColor(stream, colour, QStringLiteral("%1").arg(cycle % 0x1000000, 6, 16, QLatin1Char('0')).toUpper());
    (void)WriteTransparency(stream, colour, cycle % 101);
    WriteFontWeight(stream, FirstEntryAddress(form, folder, MapKind::FontBold), cycle % 2 != 0);
    const QImage picture = DecodePictureSlot(stream, qint64(FirstEntryAddress(form, folder, MapKind::Pictures)));
    EncodePictureSlot(stream, ThemeLayout::PictureSlotOffsets[size_t(cycle % 2)], picture);
    stream.Save(savePath);
}

// Copies the map files beside this program into folder without the lines of the entries that do not
// fit a theme of themeSize bytes; comments and fitting entries stay as they are.
void WriteFittingMaps(const QString& source, const QString& folder, qint64 themeSize)
{
    for (const MapKind kind : AllMapKinds) {
        QList<quint64> misfits;
        for (const BoundEntry& entry : BindMapEntries(MapPath(source, kind), kind, themeSize))
            if (!entry.fits)
                misfits.append(entry.address);
        QFile in(MapPath(source, kind));
        QFile out(MapPath(folder, kind));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            Fail("a map file cannot be copied");
        QByteArray kept;
        for (const QByteArray& line : in.readAll().split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype equals = trimmed.indexOf('=');
            const HexReading address = trimmed.startsWith(';') || equals < 0
                ? HexReading {}
                : ReadHex(QString::fromLatin1(trimmed.left(equals).trimmed()));
            if (!address.isNumber || !misfits.contains(address.value))
                kept += line + '\n';
        }
        kept.chop(1); // split made one line more than the file's line ends
        if (out.write(kept) != kept.size())
            Fail("a map file cannot be written");
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        Fail("usage: SoakKoravel THEME CYCLES OUT.json");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userFolders;
    UsePrivateUserFolders(userFolders.path());
    QApplication application(argc, argv);

    const QString theme = QString::fromLocal8Bit(argv[1]);
    const int cycles = std::max(2 * Window, atoi(argv[2]));
    QTemporaryDir mapFolder;
    const QString folder = mapFolder.path();
    {
        QFile file(theme);
        if (!file.exists())
            Fail("the theme is missing");
        WriteFittingMaps(QCoreApplication::applicationDirPath(), folder, file.size());
    }
    QTemporaryDir saveFolder;
    const QString savePath = saveFolder.filePath(QStringLiteral("soak.sty"));

    TMainForm form(folder, {});
    std::vector<qint64> startTimes;
    std::vector<qint64> endTimes;
    long rssAfterStart = 0;
    QElapsedTimer total;
    total.start();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QElapsedTimer timer;
        timer.start();
        try {
            Cycle(form, theme, folder, savePath, cycle);
        } catch (const std::exception& error) {
            Fail(error.what());
        }
        const qint64 nanoseconds = timer.nsecsElapsed();
        if (cycle < Window)
            startTimes.push_back(nanoseconds);
        else if (cycle >= cycles - Window)
            endTimes.push_back(nanoseconds);
        if (cycle == Window - 1)
            rssAfterStart = PeakRssKib();
    }

    const QJsonObject result {
        {QStringLiteral("cycles"), cycles},
        {QStringLiteral("window"), Window},
        {QStringLiteral("seconds"), total.nsecsElapsed() / 1e9},
        {QStringLiteral("peak_rss_kib_start"), double(rssAfterStart)},
        {QStringLiteral("peak_rss_kib_end"), double(PeakRssKib())},
        {QStringLiteral("cycle_us_start"), MedianOf(startTimes) / 1e3},
        {QStringLiteral("cycle_us_end"), MedianOf(endTimes) / 1e3},
    };
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(QJsonDocument(result).toJson()) < 0)
        Fail("cannot write the result");
    return 0;
}
