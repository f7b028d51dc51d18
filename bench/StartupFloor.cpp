// The floor for start-up: a bare Qt program that shows a main window with the same number and
// kinds of widgets as the editor's, at the same places and with the same texts, and nothing else:
// no fonts, palettes or pictures of its own, no logic. Given a theme on its command line, as the
// editor may be, it reads the theme's file whole and does nothing with it. It reports its first
// paint as StartupKoravel does.

#include "FirstPaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

// The parent owns the new widget and deletes it, so callers keep the pointer only when they need
// it as a parent for others. The geometry is counted from the parent's top left corner. Widgets
// must be added before the window is shown: a child made under an already visible parent stays
// hidden until it is shown itself.
template <typename Widget> Widget* Add(QWidget* parent, const QRect& geometry)
{
    auto* widget = new Widget(parent);
    widget->setGeometry(geometry);
    return widget;
}

// Creates and places the widget through the two-argument overload, then gives it its text. An
// empty string goes the same way, which is how the labels that start blank are made.
template <typename Widget> Widget* Add(QWidget* parent, const QRect& geometry, const QString& text)
{
    Widget* widget = Add<Widget>(parent, geometry);
    // QGroupBox has a title and no setText. The test has to be made at compile time, because the
    // branch not taken would not compile for the given widget type.
    if constexpr (std::is_same_v<Widget, QGroupBox>)
        widget->setTitle(text);
    else
        widget->setText(text);
    return widget;
}

// Fills a fresh window once, before it is shown. No layouts are used inside the pages: every
// position is a fixed pixel rectangle within the direct parent, so moving a container moves what
// it holds. No signal is connected anywhere, so buttons and menu entries do nothing when chosen.
void BuildWindow(QMainWindow& window)
{
    window.resize(611, 431);
    window.setWindowTitle(QStringLiteral("Koravel"));

    auto* central = new QWidget(&window);
    // The fixed height is 18 pixels less than the window's 431, which leaves that strip for the
    // menu bar above.
    central->setFixedSize(611, 413);
    window.setCentralWidget(central);

    auto* tabs = Add<QTabWidget>(central, {9, 8, 595, 361});
    // A page is made without a parent because addTab hands it to the tab widget, which from then
    // on owns it and sets its size. The other two pages are made the same way.
    auto* TSheet_ThemeInfo = new QWidget;
    tabs->addTab(TSheet_ThemeInfo, QStringLiteral("Информация темы"));
    Add<QLabel>(TSheet_ThemeInfo, {3, 14, 83, 13}, QStringLiteral("Название темы:"));
    Add<QLineEdit>(TSheet_ThemeInfo, {144, 14, 193, 21});
    Add<QLabel>(TSheet_ThemeInfo, {2, 40, 3, 13}, QString());
    Add<QPushButton>(TSheet_ThemeInfo, {240, 38, 97, 21}, QStringLiteral("Сохранить в тему"));
    Add<QLabel>(TSheet_ThemeInfo, {3, 65, 138, 13}, QStringLiteral("Название файла заставки:"));
    Add<QLineEdit>(TSheet_ThemeInfo, {144, 65, 193, 21});
    Add<QLabel>(TSheet_ThemeInfo, {2, 88, 3, 13}, QString());
    Add<QPushButton>(TSheet_ThemeInfo, {144, 88, 89, 21}, QStringLiteral("Выбрать файл"));
    Add<QPushButton>(TSheet_ThemeInfo, {240, 88, 97, 21}, QStringLiteral("Сохранить в тему"));
    Add<QLabel>(TSheet_ThemeInfo, {3, 117, 124, 13}, QStringLiteral("Название файла набора"));
    Add<QLabel>(TSheet_ThemeInfo, {96, 130, 41, 13}, QStringLiteral("номера:"));
    Add<QLineEdit>(TSheet_ThemeInfo, {144, 120, 193, 21});
    Add<QLabel>(TSheet_ThemeInfo, {2, 152, 3, 13}, QString());
    Add<QPushButton>(TSheet_ThemeInfo, {144, 144, 89, 21}, QStringLiteral("Выбрать файл"));
    Add<QPushButton>(TSheet_ThemeInfo, {240, 144, 97, 21}, QStringLiteral("Сохранить в тему"));
    Add<QCheckBox>(TSheet_ThemeInfo, {360, 138, 217, 17}, QStringLiteral("Добавить новый путь к файлу набора"));
    Add<QPushButton>(TSheet_ThemeInfo, {360, 160, 129, 21}, QStringLiteral("Удалить набор"));
    // The labels and fields that follow with this box as parent are placed from its corner: the
    // one at 8, 24 appears at 368, 32 on the page.
    auto* GB_FileInfo = Add<QGroupBox>(TSheet_ThemeInfo, {360, 8, 217, 129}, QStringLiteral("О файле:"));
    Add<QLabel>(GB_FileInfo, {8, 24, 72, 13}, QStringLiteral("Статус файла:"));
    Add<QLabel>(GB_FileInfo, {88, 24, 77, 13}, QStringLiteral("Не загружен"));
    Add<QLabel>(GB_FileInfo, {8, 56, 60, 13}, QStringLiteral("Имя файла:"));
    Add<QLineEdit>(GB_FileInfo, {88, 54, 121, 21});
    Add<QLabel>(GB_FileInfo, {8, 96, 72, 13}, QStringLiteral("Размер темы:"));
    Add<QLineEdit>(GB_FileInfo, {88, 96, 121, 21});
    Add<QLabel>(TSheet_ThemeInfo, {16, 184, 553, 137}, QString());
    auto* TSheet_ColorEditor = new QWidget;
    tabs->addTab(TSheet_ColorEditor, QStringLiteral("Редактор темы"));
    Add<QLabel>(TSheet_ColorEditor, {48, 5, 120, 13}, QStringLiteral("Выберите номер цвета:"));
    Add<QComboBox>(TSheet_ColorEditor, {8, 20, 193, 21});
    Add<QLabel>(TSheet_ColorEditor, {368, 5, 85, 13}, QStringLiteral("Описание цвета:"));
    Add<QPlainTextEdit>(TSheet_ColorEditor, {240, 24, 337, 105});
    Add<QLabel>(TSheet_ColorEditor, {56, 46, 118, 13}, QStringLiteral("Текущий цвет в файле:"));
    // A new QFrame has no frame shape and none is set here, so it draws no border of its own, yet
    // it still counts as a widget.
    Add<QFrame>(TSheet_ColorEditor, {8, 62, 193, 41});
    Add<QLabel>(TSheet_ColorEditor, {16, 113, 75, 13}, QStringLiteral("Цвет (24 бита):"));
    Add<QLineEdit>(TSheet_ColorEditor, {104, 109, 89, 21});
    Add<QLabel>(TSheet_ColorEditor, {72, 136, 90, 13}, QStringLiteral("Прозрачность: [0]"));
    Add<QSlider>(TSheet_ColorEditor, {5, 156, 217, 25});
    Add<QPushButton>(TSheet_ColorEditor, {32, 184, 145, 25}, QStringLiteral("Сохранить прозрачность"));
    Add<QLabel>(TSheet_ColorEditor, {32, 216, 159, 13}, QStringLiteral("Выберите цвет для изменения:"));
    Add<QPushButton>(TSheet_ColorEditor, {8, 232, 89, 25}, QStringLiteral("Выбрать цвет"));
    Add<QPushButton>(TSheet_ColorEditor, {112, 232, 89, 25}, QStringLiteral("Сохранить цвет"));
    Add<QFrame>(TSheet_ColorEditor, {8, 264, 193, 41});
    Add<QLabel>(TSheet_ColorEditor, {16, 310, 75, 13}, QStringLiteral("Цвет (24 бита):"));
    Add<QLineEdit>(TSheet_ColorEditor, {104, 308, 89, 21});
    Add<QLabel>(TSheet_ColorEditor, {251, 208, 129, 13}, QStringLiteral("Замечания по картам тем:"));
    Add<QPlainTextEdit>(TSheet_ColorEditor, {240, 224, 161, 105});
    Add<QLabel>(TSheet_ColorEditor, {352, 133, 140, 13}, QStringLiteral("Выберите номер жирности:"));
    Add<QComboBox>(TSheet_ColorEditor, {304, 152, 225, 21});
    Add<QCheckBox>(TSheet_ColorEditor, {272, 179, 129, 17}, QStringLiteral("Вкл/Выкл. жирность"));
    Add<QPushButton>(TSheet_ColorEditor, {432, 176, 145, 25}, QStringLiteral("Сохранить жирность"));
    Add<QLabel>(TSheet_ColorEditor, {448, 208, 105, 13}, QStringLiteral("Описание жирности:"));
    Add<QPlainTextEdit>(TSheet_ColorEditor, {416, 224, 161, 105});
    auto* TSheet_ThemesBG = new QWidget;
    tabs->addTab(TSheet_ThemesBG, QStringLiteral("Картинки темы"));
    // The picture label is a child of this frame and 4 pixels smaller each way, 240 by 320 inside
    // 244 by 324.
    auto* PnIThIMG = Add<QFrame>(TSheet_ThemesBG, {8, 8, 244, 324});
    Add<QLabel>(PnIThIMG, {0, 0, 240, 320}, QString());
    Add<QLabel>(TSheet_ThemesBG, {296, 16, 143, 13}, QStringLiteral("Выберите нужную картинку:"));
    Add<QComboBox>(TSheet_ThemesBG, {264, 40, 209, 21});
    Add<QPushButton>(TSheet_ThemesBG, {264, 80, 113, 25}, QStringLiteral("Открыть картинку"));
    Add<QPushButton>(TSheet_ThemesBG, {264, 120, 113, 25}, QStringLiteral("Сохранить в тему"));
    Add<QPlainTextEdit>(TSheet_ThemesBG, {264, 152, 321, 145});
    Add<QProgressBar>(TSheet_ThemesBG, {264, 304, 321, 25});
    // These two buttons belong to the central widget and not to a page, so they stay visible
    // whichever tab is chosen. The tabs end at 8 + 361 = 369, just above them.
    Add<QPushButton>(central, {152, 376, 145, 25}, QStringLiteral("Открыть тему"));
    Add<QPushButton>(central, {352, 376, 137, 25}, QStringLiteral("Сохранить тему"));

    // The first call of menuBar creates the bar, and the window owns it; later calls return the
    // same one.
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Открыть тему"));
    file->addAction(QStringLiteral("Сохранить тему"))->setEnabled(false);
    file->addSeparator();
    file->addAction(QStringLiteral("Ассоциировать программу с темами"))->setCheckable(true);
    file->addSeparator();
    file->addAction(QStringLiteral("Выход"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Помощь"));
    help->addAction(QStringLiteral("О программе"))->setCheckable(true);
}

} // namespace

// The application must exist before any widget and outlive the window, which the order of these
// locals ensures: the window is destroyed first.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    BuildWindow(window);
    // With a theme named, as the editor's is: its whole file read, so that the two compare alike.
    QByteArray theme;
    // QApplication has already taken the options it knows out of argc and argv, so with "-platform
    // offscreen a.sty" the first argument left is a.sty. Further arguments are ignored.
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        // A file that cannot be opened leaves the bytes empty and the program carries on. The read
        // is finished before the window is shown, so its time falls within the first paint figure.
        if (file.open(QIODevice::ReadOnly))
            theme = file.readAll();
    }
    // The probe must be watching before the window is shown, or the first paint could pass unseen.
    // The window is its parent and deletes it.
    new FirstPaintProbe(&window);
    window.show();
    // The loop normally ends when the probe has reported and asks for exit code 0, which is
    // returned here.
    return QApplication::exec();
}
