// export-pictures and import-picture: the picture slots of a theme out as files, and a picture file in.

#include "cli/Cli.h"

#include "base/PlatformError.h"
#include "cli/Progress.h"
#include "pictures/AnyPicture.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureImport.h"
#include "pictures/PictureSlot.h"

#include <QDir>

static const QString OutOption = QStringLiteral("out");
static const QString FormatOption = QStringLiteral("format");
static const QString EntryOption = QStringLiteral("entry");
static const QString OutputOption = QStringLiteral("o");
static const QString FitOption = QStringLiteral("fit");
static const QString DitherOption = QStringLiteral("dither");

void Cli::ExportOptions(QCommandLineParser& parser) const
{
    parser.addOption({OutOption, tr("The folder the pictures are written into."), QStringLiteral("DIR")});
    parser.addOption({FormatOption, tr("png (the default) or bmp (24 bits)."), QStringLiteral("png|bmp"),
                      PictureFileSuffix(PictureFileFormat::Png)});
}

void Cli::ImportOptions(QCommandLineParser& parser) const
{
    parser.addOption({EntryOption, tr("The picture entry written, counted from 1 in pictures.map."),
                      QStringLiteral("N")});
    parser.addOption({{OutputOption, QStringLiteral("output")}, tr("The theme file written."), QStringLiteral("OUT")});
    parser.addOption({FitOption,
                      tr("Take a picture of any format and size and fit it to 240x320: fill (cut to 3:4, "
                         "centred), fit (whole, black margins) or stretch."),
                      QStringLiteral("fill|fit|stretch")});
    parser.addOption({DitherOption, tr("With --fit: spread the colour error over neighbouring pixels.")});
}

int Cli::ExportPictures(const QCommandLineParser& parser, const QStringList& positional)
{
    if (!parser.isSet(OutOption))
        return Usage(tr("export-pictures needs --out DIR"));
    const std::optional<PictureFileFormat> format = PictureFileFormatOf(parser.value(FormatOption));
    if (!format) {
        Say(tr("--format %1: the formats are png and bmp").arg(parser.value(FormatOption)));
        return ExitRefused;
    }
    const QDir folder(parser.value(OutOption));
    if (!folder.exists()) {
        Say(tr("%1: no such folder").arg(parser.value(OutOption)));
        return ExitError;
    }

    int status = ExitSuccess;
    std::optional<ThemeStream> theme = LoadTheme(positional[0], status);
    if (!theme)
        return status;
    const auto entries = BindMap(MapKind::Pictures, theme->Size(), true);
    if (!entries)
        return ExitRefused;

    std::vector<BoundEntry> listed;
    for (const BoundEntry& entry : *entries) {
        if (entry.fits)
            listed.push_back(entry);
    }
    Progress progress(m_err, m_errIsTerminal, tr("Exporting pictures"), qint64(listed.size()));
    for (size_t i = 0; i < listed.size(); ++i) {
        const QImage picture = DecodePictureSlot(*theme, qint64(listed[i].address));
        const QString path = folder.filePath(PictureFileName(int(i + 1), int(listed.size()), listed[i].description, *format));
        SavePictureFile(picture, path, *format);
        progress.Clear();
        m_out << path << '\n' << Qt::flush;
        progress.Show(qint64(i + 1));
    }
    return ExitSuccess;
}

int Cli::ImportPicture(const QCommandLineParser& parser, const QStringList& positional)
{
    if (!parser.isSet(EntryOption) || !parser.isSet(OutputOption))
        return Usage(tr("import-picture needs --entry N and -o OUT"));
    const QString themePath = positional[0];
    const QString picturePath = positional[1];
    const std::optional<qint64> number = EntryNumberOf(parser.value(EntryOption));
    if (!number) {
        Say(tr("--entry %1: an entry number counts from 1").arg(parser.value(EntryOption)));
        return ExitRefused;
    }
    std::optional<FitSettings> fit;
    if (parser.isSet(FitOption)) {
        const QString mode = parser.value(FitOption);
        fit.emplace();
        if (mode == QStringLiteral("fill"))
            fit->mode = FitMode::Fill;
        else if (mode == QStringLiteral("fit"))
            fit->mode = FitMode::Fit;
        else if (mode == QStringLiteral("stretch"))
            fit->mode = FitMode::Stretch;
        else {
            Say(tr("--fit %1: the ways to fit are fill, fit and stretch").arg(mode));
            return ExitRefused;
        }
        fit->dither = parser.isSet(DitherOption);
    } else if (parser.isSet(DitherOption)) {
        return Usage(tr("--dither goes with --fit"));
    }
    const PictureKind kind = fit ? PictureKind::None : PictureKindOf(picturePath);
    if (!fit && kind == PictureKind::None) {
        Say(tr("%1: not a picture the editor takes; the extensions taken are .bmp, .jpg and .jpeg, "
               "in lower case").arg(picturePath));
        return ExitRefused;
    }

    int status = ExitSuccess;
    std::optional<ThemeStream> theme = LoadTheme(themePath, status);
    if (!theme)
        return status;
    const auto entries = BindMap(MapKind::Pictures, theme->Size(), true);
    if (!entries)
        return ExitRefused;
    QString refusal;
    const std::optional<BoundEntry> entry = EntryNumbered(MapKind::Pictures, *entries, *number, refusal);
    if (!entry) {
        Say(refusal);
        return ExitRefused;
    }

    if (fit) {
        // Any format, read by its content; a picture of exactly 240x320 is taken as it is.
        const AnyPicture picture = ReadAnyPicture(picturePath);
        if (!picture.refusal.isEmpty()) {
            Say(QStringLiteral("%1: %2").arg(picturePath, picture.refusal));
            return ExitRefused;
        }
        EncodePictureSlot(*theme, qint64(entry->address), ScreenPicture(picture, *fit));
        theme->Save(parser.value(OutputOption));
        return ExitSuccess;
    }
    const ImportedPicture picture = ::ImportPicture(picturePath, kind);
    if (!picture.refusal.isEmpty()) {
        Say(QStringLiteral("%1: %2").arg(picturePath, picture.refusal));
        return ExitRefused;
    }
    EncodePictureSlot(*theme, qint64(entry->address), picture.image);
    theme->Save(parser.value(OutputOption));
    return ExitSuccess;
}
