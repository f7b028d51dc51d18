// MakeDemoTheme <out.sty>: writes the Koravel demo theme, a theme of the largest size whose
// texts, pictures, colours and font-weight flags are all our own. The map files in examples/
// describe exactly this theme.

#include "base/PlatformError.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTextStream>

#include <array>

namespace {

struct DemoColor
{
    qint64 address;
    QColor color;
    quint8 transparency; // 0..100
};

// The colour entries lie 16 bytes apart in the region after the dial reference that the
// editor itself never touches; each takes blue, green, red at its address and a
// transparency byte 8 bytes further on.
const std::array<DemoColor, 8> DemoColors = {{
    {0x610, QColor(24, 40, 72), 0}, // menu background
    {0x620, QColor(240, 244, 255), 10}, // menu text
    {0x630, QColor(255, 140, 40), 30}, // highlighted menu item
    {0x640, QColor(20, 20, 30), 5}, // highlighted item text
    {0x650, QColor(90, 60, 180), 15}, // window title
    {0x660, QColor(255, 230, 90), 20}, // window title text
    {0x670, QColor(255, 255, 255), 50}, // clock on the main screen
    {0x680, QColor(120, 200, 255), 100} // date on the main screen
}};

// One flag byte each, in the unused region between the theme name and the screensaver reference.
constexpr qint64 FirstFontBoldAddress = 0x258;
constexpr std::array<quint8, 6> DemoFontBoldFlags = {1, 0, 1, 1, 0, 0};

const QByteArray DemoName = QByteArrayLiteral("Koravel demo");
const QByteArray DemoClock = QByteArrayLiteral("/Media/Other files/clock.swf");
const QByteArray DemoDial = QByteArrayLiteral("/Media/Images/Wallpaper/dial.swf");

void WriteField(ThemeStream& stream, qint64 offset, qint64 length, const QByteArray& text)
{
    stream.SetPosition(offset);
    stream.WriteZeros(length);
    stream.SetPosition(offset);
    stream.Write(text.left(length));
}

void DrawNumber(QPainter& painter, const QRectF& area, const QString& number)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(120);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, number);
    path.translate(area.center() - path.boundingRect().center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawPath(path.translated(4, 5));
    painter.setPen(QPen(QColor(30, 30, 50), 3));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawPath(path);
}

// A sunrise over mountains: the main-screen wallpaper.
QImage DrawMainScreen()
{
    QImage image(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 230);
    sky.setColorAt(0.0, QColor(20, 30, 90));
    sky.setColorAt(0.5, QColor(150, 70, 150));
    sky.setColorAt(1.0, QColor(255, 150, 80));
    painter.fillRect(image.rect(), sky);

    QRadialGradient sun(QPointF(160, 200), 60);
    sun.setColorAt(0.0, QColor(255, 250, 200));
    sun.setColorAt(0.45, QColor(255, 210, 90));
    sun.setColorAt(1.0, QColor(255, 150, 80, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(160, 200), 60, 60);

    painter.setBrush(QColor(90, 50, 120));
    painter.drawPolygon(QPolygonF({QPointF(0, 250), QPointF(60, 170), QPointF(110, 230), QPointF(170, 160),
                                   QPointF(240, 240), QPointF(240, 320), QPointF(0, 320)}));
    painter.setBrush(QColor(50, 30, 80));
    painter.drawPolygon(QPolygonF({QPointF(0, 280), QPointF(80, 220), QPointF(150, 270), QPointF(210, 230),
                                   QPointF(240, 250), QPointF(240, 320), QPointF(0, 320)}));
    painter.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& star :
         {QPointF(30, 30), QPointF(200, 20), QPointF(120, 50), QPointF(70, 90), QPointF(220, 80), QPointF(15, 120)})
        painter.drawEllipse(star, 1.6, 1.6);

    DrawNumber(painter, QRectF(0, 40, 120, 140), QStringLiteral("1"));
    return image;
}

// Rounded icon tiles on a sea-green glow: the menu wallpaper.
QImage DrawMenu()
{
    QImage image(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QRadialGradient glow(QPointF(120, 200), 260);
    glow.setColorAt(0.0, QColor(40, 190, 170));
    glow.setColorAt(0.6, QColor(20, 70, 110));
    glow.setColorAt(1.0, QColor(10, 20, 50));
    painter.fillRect(image.rect(), glow);

    const std::array<QColor, 9> tiles = {QColor(255, 110, 90),  QColor(255, 190, 60),  QColor(120, 220, 90),
                                         QColor(80, 180, 255),  QColor(170, 110, 255), QColor(255, 120, 200),
                                         QColor(250, 250, 250), QColor(90, 230, 210),  QColor(255, 150, 40)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF tile(24 + column * 68, 140 + row * 58, 52, 46);
            QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
            const QColor& base = tiles[std::size_t(row * 3 + column)];
            shade.setColorAt(0, base.lighter(130));
            shade.setColorAt(1, base.darker(120));
            painter.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
            painter.setBrush(shade);
            painter.drawRoundedRect(tile, 10, 10);
        }
    }

    DrawNumber(painter, QRectF(0, 0, 240, 130), QStringLiteral("2"));
    return image;
}

// Rings and a round keypad on deep green: the dial-screen wallpaper.
QImage DrawDial()
{
    QImage image(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient field(0, 0, 240, 320);
    field.setColorAt(0.0, QColor(10, 60, 40));
    field.setColorAt(1.0, QColor(20, 170, 190));
    painter.fillRect(image.rect(), field);

    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 6; ++ring) {
        painter.setPen(QPen(QColor(200, 255, 230, 140 - ring * 18), 2));
        painter.drawEllipse(QPointF(200, 60), ring * 28, ring * 28);
    }

    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QPointF centre(60 + column * 60, 150 + row * 44);
            painter.setPen(QPen(QColor(230, 255, 245), 2));
            painter.setBrush(QColor(255, 255, 255, 40));
            painter.drawEllipse(centre, 18, 18);
        }
    }

    DrawNumber(painter, QRectF(0, 0, 140, 130), QStringLiteral("3"));
    return image;
}

// RGB565, low byte first, rows from the top: the pixel format of every picture slot.
QByteArray EncodeRgb565(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    bytes.reserve(ThemeLayout::PictureSlotLength);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint16 value =
                quint16((qRed(line[x]) >> 3) << 11 | (qGreen(line[x]) >> 2) << 5 | qBlue(line[x]) >> 3);
            bytes.append(char(value & 0xFF));
            bytes.append(char(value >> 8));
        }
    }
    return bytes;
}

ThemeStream MakeDemoTheme()
{
    ThemeStream stream;
    stream.WriteZeros(ThemeLayout::MaxThemeSize);

    WriteField(stream, ThemeLayout::NameOffset, ThemeLayout::NameLength, DemoName);
    WriteField(stream, ThemeLayout::ClockOffset, ThemeLayout::ClockLength, DemoClock);
    WriteField(stream, ThemeLayout::DialOffset, ThemeLayout::DialLength, DemoDial);

    for (const DemoColor& entry : DemoColors) {
        stream.SetPosition(entry.address);
        const char bgr[] = {char(entry.color.blue()), char(entry.color.green()), char(entry.color.red())};
        stream.Write(QByteArrayView(bgr, 3));
        stream.SetPosition(entry.address + 8);
        stream.Write(QByteArrayView(reinterpret_cast<const char*>(&entry.transparency), 1));
    }

    stream.SetPosition(FirstFontBoldAddress);
    stream.Write(
        QByteArrayView(reinterpret_cast<const char*>(DemoFontBoldFlags.data()), qsizetype(DemoFontBoldFlags.size())));

    const std::array<QImage, 3> pictures = {DrawMainScreen(), DrawMenu(), DrawDial()};
    for (std::size_t slot = 0; slot < pictures.size(); ++slot) {
        stream.SetPosition(ThemeLayout::PictureSlotOffsets[slot]);
        stream.Write(EncodeRgb565(pictures[slot]));
    }
    return stream;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application, but the tool never shows a window and runs in builds without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        errors << "Usage: MakeDemoTheme <out.sty>\n";
        return 2;
    }
    try {
        const ThemeStream theme = MakeDemoTheme();
        if (theme.Size() != ThemeLayout::MaxThemeSize) {
            errors << "The demo theme came out " << theme.Size() << " bytes long\n";
            return 1;
        }
        theme.Save(arguments.at(1));
    } catch (const PlatformError& error) {
        errors << error.Text() << '\n';
        return 1;
    }
    return 0;
}
