// thumbnail: a theme's first picture as a small PNG, for the file managers' thumbnailers. It reads the
// theme alone: the first picture slot lies at the same place in every theme, so no map file is needed,
// and it draws with QImage only, so it runs without a display in the sandbox a thumbnailer gets.

#include "base/FileIo.h"
#include "cli/Cli.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeLayout.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

static const QString SizeOption = QStringLiteral("size");
static constexpr int DefaultThumbnailSize = 256;
static constexpr int MaxThumbnailSize = 1024;
// The writer's quality for PNG sets zlib's effort, not the pixels: a thumbnail is drawn once and read
// from the file manager's cache, so a fast compression does.
static constexpr int ThumbnailQuality = 70;

void Cli::ThumbnailOptions(QCommandLineParser& parser) const
{
    parser.addOption({{QStringLiteral("s"), SizeOption},
                      tr("Наибольшая сторона картинки в точках, от 1 до %1.").arg(MaxThumbnailSize),
                      QStringLiteral("N"),
                      QString::number(DefaultThumbnailSize)});
}

int Cli::Thumbnail(const QCommandLineParser& parser, const QStringList& positional)
{
    bool ok = false;
    const int size = parser.value(SizeOption).toInt(&ok);
    if (!ok || size < 1 || size > MaxThumbnailSize)
        return Usage(
            tr("--size %1: размер - целое число от 1 до %2").arg(parser.value(SizeOption)).arg(MaxThumbnailSize));

    // Qt's own PNG writer is all it needs: no image-format plugin is looked for or loaded, which
    // would cost more than drawing the thumbnail.
    QCoreApplication::setLibraryPaths({});

    int status = ExitSuccess;
    std::optional<ThemeStream> theme = LoadTheme(positional[0], status);
    if (!theme)
        return status; // nothing is written for a file that is no theme
    const QImage picture = DecodePictureSlot(*theme, ThemeLayout::PictureSlotOffsets[0]);
    const QImage thumbnail = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(ThumbnailQuality);
    writer.write(thumbnail);
    WriteFileAtomically(positional[1], png);
    return ExitSuccess;
}
