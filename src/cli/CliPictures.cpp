// export-pictures and import-picture: the picture slots of a theme out as files, and a picture file in.

#include "base/FileIo.h"
#include "base/PlatformError.h"
#include "cli/Cli.h"
#include "cli/Progress.h"
#include "pictures/AnyPicture.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureImport.h"
#include "pictures/PictureSlot.h"

#include <QDir>

#include <filesystem>
#include <system_error>

// Moves pictures between a theme's slots and picture files, checking the options before the theme
// is loaded and the theme before a folder or file is written. Export decodes the fitting entries
// in map order, one file for each. Import picks one entry by number, encodes a picture into its
// slot in memory and then saves the theme under the output name. It has two routes: with --fit the
// picture is read by content and brought to size by the chosen mode, without it the file name
// decides the picture kind and ::ImportPicture may refuse the file.
static const QString OutOption = QStringLiteral("out");
static const QString FormatOption = QStringLiteral("format");
static const QString EntryOption = QStringLiteral("entry");
static const QString OutputOption = QStringLiteral("o");
static const QString FitOption = QStringLiteral("fit");
static const QString DitherOption = QStringLiteral("dither");

void Cli::ExportOptions(QCommandLineParser& parser) const
{
    parser.addOption({OutOption, tr("Папка, в которую записываются картинки."), QStringLiteral("DIR")});
    // The default value lets ExportPictures read this option without asking whether it was given.
    // It has to stay a text that PictureFileFormatOf accepts.
    parser.addOption({FormatOption, tr("png (по умолчанию) или bmp (24 бита)."), QStringLiteral("png|bmp"),
                      PictureFileSuffix(PictureFileFormat::Png)});
}

void Cli::ImportOptions(QCommandLineParser& parser) const
{
    parser.addOption({EntryOption, tr("Записываемый пункт картинок, считая с 1 в pictures.map."), QStringLiteral("N")});
    parser.addOption({{OutputOption, QStringLiteral("output")}, tr("Записываемый файл темы."), QStringLiteral("OUT")});
    parser.addOption({FitOption,
                      tr("Взять картинку любого формата и размера и подогнать её под 240x320: fill (обрезать до 3:4 по "
                         "центру), fit (целиком, с чёрными полями) или stretch (растянуть)."),
                      QStringLiteral("fill|fit|stretch")});
    parser.addOption({DitherOption, tr("С --fit: распределить ошибку цвета по соседним точкам.")});
}

int Cli::ExportPictures(const QCommandLineParser& parser, const QStringList& positional)
{
    if (!parser.isSet(OutOption))
        return Usage(tr("команде export-pictures нужен --out DIR"));
    const std::optional<PictureFileFormat> format = PictureFileFormatOf(parser.value(FormatOption));
    if (!format)
        return Usage(tr("--format %1: форматы - png и bmp").arg(parser.value(FormatOption)));

    int status = ExitSuccess;
    std::optional<ThemeStream> theme = LoadTheme(positional[0], status);
    if (!theme)
        return status;
    // The folder is made, with the folders above it, once the theme is known to be one.
    const QDir folder(parser.value(OutOption));
    std::error_code error;
    // With an error code passed in, failure is reported there and not thrown; a folder that
    // already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(parser.value(OutOption).toStdU16String()), error);
    // Catches a call that reported no error though no folder is there, which can happen when a
    // plain file has that name. It gets an error of its own, so both failures share the message
    // below.
    if (!error && !folder.exists())
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        const QString reason = QString::fromLocal8Bit(error.message());
        Say(tr("Не удаётся создать папку \"%1\". %2").arg(parser.value(OutOption), reason));
        return ExitFileError;
    }
    const auto entries = BindMap(MapKind::Pictures, theme->Size(), true);
    if (!entries)
        return ExitRefused;

    // Gathered before the loop because the count is needed from the first picture on, for the
    // progress total and for PictureFileName. The files are numbered within this list, not by the
    // map: if entry 2 of 5 does not fit, entry 3 is written as number 2 of 4.
    std::vector<BoundEntry> listed;
    for (const BoundEntry& entry : *entries) {
        if (entry.fits)
            listed.push_back(entry);
    }
    Progress progress(m_err, m_errIsTerminal, tr("Сохранение картинок"), qint64(listed.size()));
    for (size_t i = 0; i < listed.size(); ++i) {
        const QImage picture = DecodePictureSlot(*theme, qint64(listed[i].address));
        const QString path =
            folder.filePath(PictureFileName(int(i + 1), int(listed.size()), listed[i].description, *format));
        SavePictureFile(picture, path, *format);
        // The count and the paths may share one terminal, so the count is erased before a path is
        // printed and drawn again after it. The flush puts the path out before Show writes to the
        // other stream.
        progress.Clear();
        m_out << path << '\n' << Qt::flush;
        progress.Show(qint64(i + 1));
    }
    return ExitSuccess;
}

int Cli::ImportPicture(const QCommandLineParser& parser, const QStringList& positional)
{
    if (!parser.isSet(EntryOption) || !parser.isSet(OutputOption))
        return Usage(tr("команде import-picture нужны --entry N и -o OUT"));
    const QString themePath = positional[0];
    const QString picturePath = positional[1];
    // Only the form of the number is settled here; whether the map has such an entry can be told
    // once the map is bound.
    const std::optional<qint64> number = EntryNumberOf(parser.value(EntryOption));
    if (!number)
        return Usage(tr("--entry %1: номер пункта считается с 1").arg(parser.value(EntryOption)));
    std::optional<FitSettings> fit;
    if (parser.isSet(FitOption)) {
        const QString mode = parser.value(FitOption);
        // Made before the mode is known, so the branches below have an object to set. The
        // comparison is case-sensitive: "Fill" ends in the usage message.
        fit.emplace();
        if (mode == QStringLiteral("fill"))
            fit->mode = FitMode::Fill;
        else if (mode == QStringLiteral("fit"))
            fit->mode = FitMode::Fit;
        else if (mode == QStringLiteral("stretch"))
            fit->mode = FitMode::Stretch;
        else
            return Usage(tr("--fit %1: способы подгонки - fill, fit и stretch").arg(mode));
        fit->dither = parser.isSet(DitherOption);
    } else if (parser.isSet(DitherOption)) {
        // Refused and not ignored, so that nobody takes the picture for dithered when it was
        // imported without --fit.
        return Usage(tr("--dither действует только вместе с --fit"));
    }
    // With --fit the file name is not consulted and None merely fills the variable. This is why
    // the test below asks for the absence of fit as well as for None.
    const PictureKind kind = fit ? PictureKind::None : PictureKindOf(picturePath);
    if (!fit && kind == PictureKind::None) {
        Say(tr("%1: такую картинку редактор не берёт; берутся расширения .bmp, .jpg и .jpeg в нижнем регистре")
                .arg(picturePath));
        return ExitRefused;
    }

    int status = ExitSuccess;
    std::optional<ThemeStream> theme = LoadTheme(themePath, status);
    if (!theme)
        return status;
    const auto entries = BindMap(MapKind::Pictures, theme->Size(), true);
    if (!entries)
        return ExitRefused;
    // Has to come before the indexing below, which relies on a number from 1 to the size of the
    // list: 1 gives index 0, while 0 would wrap round to a huge size_t.
    if (const QString refusal = EntryNumberRefusal(MapKind::Pictures, *entries, *number); !refusal.isEmpty()) {
        Say(refusal);
        return ExitRefused;
    }
    const BoundEntry& entry = (*entries)[size_t(*number - 1)];

    if (fit) {
        // Any format, read by its content; a picture of exactly 240x320 is taken as it is.
        const AnyPicture picture = ReadAnyPicture(picturePath);
        if (!picture.refusal.isEmpty()) {
            Say(QStringLiteral("%1: %2").arg(picturePath, picture.refusal));
            return ExitRefused;
        }
        // This changes the theme in memory only. The file is written by Save, so a refusal before
        // this point leaves no output behind.
        EncodePictureSlot(*theme, qint64(entry.address), ScreenPicture(picture, *fit));
        theme->Save(parser.value(OutputOption));
        return ExitSuccess;
    }
    // The leading :: is needed: inside a member function the plain name would find
    // Cli::ImportPicture and the lookup would stop there.
    const ImportedPicture picture = ::ImportPicture(picturePath, kind);
    if (!picture.refusal.isEmpty()) {
        Say(QStringLiteral("%1: %2").arg(picturePath, picture.refusal));
        return ExitRefused;
    }
    EncodePictureSlot(*theme, qint64(entry.address), picture.image);
    theme->Save(parser.value(OutputOption));
    return ExitSuccess;
}
