/*
 * Proposes map files for a phone model by comparing several of its themes. Themes chosen as files
 * or as a folder go through ChooseThemes, which loads them all, requires equal sizes and runs
 * Discover; ShowDiscovery then fills the picture strip and the table. The user edits descriptions
 * and unticks rows, may write a probe theme, and saves the ticked rows as maps, which are checked
 * at once. m_paths, m_themeBytes and m_discovery describe the same set of themes, and m_rows runs
 * parallel to the table's rows, so each group has to change together.
 */
#include "ui/MapMaker.h"

#include "base/FileIo.h"
#include "discover/MapWriter.h"
#include "discover/ProbeTheme.h"
#include "maps/MapCheck.h"
#include "maps/MapLookup.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeLayout.h"
#include "ui/DialogFilter.h"
#include "ui/Guard.h"
#include "ui/MapCheckDialog.h"
#include "ui/ShowInfo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The caller keeps the pointer and reuses the dialog, while the parent widget owns and deletes it.
QFileDialog* MakeDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(fileMode);
    return dialog;
}

QString AddressText(qint64 address)
{
    // Only the digits are upper-cased, so the prefix keeps its small x: 6699 gives 0x1A2B.
    return QStringLiteral("0x%1").arg(QString::number(address, 16).toUpper());
}

// The picture as the theme holds it, in its own byte order.
QImage PictureOf(const QByteArray& theme, const PictureRegion& region)
{
    // mid copies the slot, so the swap below leaves the theme's own bytes alone. A slot running
    // past the end gives fewer bytes.
    QByteArray bytes = theme.mid(region.offset, ThemeLayout::PictureSlotLength);
    // The decoder is handed low byte first, so the other order is swapped pair by pair: F8 00
    // becomes 00 F8.
    if (region.order == PixelOrder::HighByteFirst) {
        // The bound i + 1 leaves a lone last byte in place instead of reading past the end.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    }
    ThemeStream stream(bytes);
    // The stream holds just this slot, hence address 0 and not region.offset.
    return DecodePictureSlot(stream, 0);
}

// One small square per theme, side by side: the values of a colour entry in each theme.
QPixmap Swatches(const std::vector<ScreenColor>& colors)
{
    constexpr int Side = 16;
    // Each square takes 18 pixels, its side and a gap of 2, so eight themes give a strip 144 wide.
    QPixmap strip(int(colors.size()) * (Side + 2), Side);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (size_t i = 0; i < colors.size(); ++i) {
        const QRect square(int(i) * (Side + 2), 0, Side, Side);
        // The black square goes first and the colour covers all but its outer pixel. The frame
        // keeps a white or pale value visible against the table.
        painter.fillRect(square, Qt::black);
        painter.fillRect(square.adjusted(1, 1, -1, -1), ToQColor(colors[i]));
    }
    return strip;
}

} // namespace

template <typename Signal, typename Handler> void TMapMaker::Bind(QPushButton* button, Signal signal, Handler handler)
{
    // Every handler bound here runs inside Guard. The handler is captured by value because the
    // connection outlives this call, and using this as context ends the connection with the
    // window.
    connect(button, signal, this, [this, handler] { Guard(this, [&] { (this->*handler)(); }); });
}

TMapMaker::TMapMaker(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TMapMaker"));
    setWindowTitle(tr("Мастер карт"));
    resize(820, 640);

    m_chooseThemes = MakeButton(this, "btn_ChooseThemes", tr("Выбрать темы..."));
    m_chooseFolder = MakeButton(this, "btn_ChooseThemeFolder", tr("Выбрать папку с темами..."));
    m_writeProbe = MakeButton(this, "btn_WriteProbe", tr("Записать пробную тему..."));
    m_saveMaps = MakeButton(this, "btn_SaveMaps", tr("Сохранить карты"));
    auto* close = MakeButton(this, "btn_CloseMapMaker", tr("Закрыть"));
    // Both stay off until ShowDiscovery has results to write; btn_WriteProbeClick and
    // btn_SaveMapsClick rely on those results.
    m_writeProbe->setEnabled(false);
    m_saveMaps->setEnabled(false);

    m_themes = new QLabel(tr("Выберите две или больше тем одной модели телефона, лучше восемь: "
                             "чем больше тем, разных по цветам, тем больше записей найдётся."),
                          this);
    m_themes->setObjectName(QStringLiteral("lbl_MapMakerThemes"));
    m_themes->setWordWrap(true);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lbl_MapMakerSummary"));
    m_summary->setWordWrap(true);

    m_pictures = new QListWidget(this);
    m_pictures->setObjectName(QStringLiteral("LV_FoundPictures"));
    m_pictures->setViewMode(QListView::IconMode);
    // The icon keeps the 240x320 shape at three eighths of its size.
    m_pictures->setIconSize(QSize(90, 120));
    m_pictures->setFlow(QListView::LeftToRight);
    // Icon mode wraps by default. Turned off, the pictures stay in one row that scrolls sideways
    // within the fixed height.
    m_pictures->setWrapping(false);
    m_pictures->setFixedHeight(170);

    // The seven headers must keep the order of the items in ShowDiscovery and agree with
    // DescriptionColumn and KeepColumn.
    m_model = new QStandardItemModel(0, 7, this);
    m_model->setHorizontalHeaderLabels(
        {tr("№"), tr("Вид"), tr("Адрес"), tr("Значения в темах"), tr("Оценка"), tr("Описание"), tr("Оставить")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("TV_Proposals"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    // Typing on a cell starts editing at once, but only descriptions open: ShowDiscovery makes the
    // other columns read-only.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);

    auto* choose = new QHBoxLayout;
    choose->addWidget(m_chooseThemes);
    choose->addWidget(m_chooseFolder);
    choose->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_writeProbe);
    actions->addStretch();
    actions->addWidget(m_saveMaps);
    actions->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choose);
    layout->addWidget(m_themes);
    layout->addWidget(m_pictures);
    // The table alone has a stretch factor, so it takes the height gained when the window grows.
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);
    layout->addLayout(actions);

    Bind(m_chooseThemes, &QPushButton::clicked, &TMapMaker::btn_ChooseThemesClick);
    Bind(m_chooseFolder, &QPushButton::clicked, &TMapMaker::btn_ChooseThemeFolderClick);
    Bind(m_writeProbe, &QPushButton::clicked, &TMapMaker::btn_WriteProbeClick);
    Bind(m_saveMaps, &QPushButton::clicked, &TMapMaker::btn_SaveMapsClick);
    // Closing does no work that could fail, so it is connected directly and not through Bind.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

TMapMaker::~TMapMaker() = default;

void TMapMaker::btn_ChooseThemesClick()
{
    // Created on first use and kept, so the dialog's state, such as its current folder, lasts
    // while this window lives.
    if (!m_themesDialog) {
        m_themesDialog = MakeDialog(this, "OD_MapMakerThemes", QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
        m_themesDialog->setWindowTitle(tr("Темы одной модели телефона"));
        m_themesDialog->setNameFilters(ToNameFilters(DialogFilter::SaveThemes()));
    }
    if (m_themesDialog->exec() == QDialog::Accepted && !m_themesDialog->selectedFiles().isEmpty())
        ChooseThemes(m_themesDialog->selectedFiles());
}

void TMapMaker::btn_ChooseThemeFolderClick()
{
    if (!m_folderDialog) {
        m_folderDialog = MakeDialog(this, "OD_MapMakerFolder", QFileDialog::AcceptOpen, QFileDialog::Directory);
        m_folderDialog->setOption(QFileDialog::ShowDirsOnly);
        m_folderDialog->setWindowTitle(tr("Папка с темами одной модели телефона"));
    }
    if (m_folderDialog->exec() != QDialog::Accepted || m_folderDialog->selectedFiles().isEmpty())
        return;
    const QDir folder(m_folderDialog->selectedFiles().constFirst());
    QStringList paths;
    // QDir matches name filters without regard to case, so THEME.STY is taken as well; subfolders
    // are not searched. Sorting by name settles which theme comes first, and that one supplies the
    // pictures shown and the base of the probe theme.
    for (const QString& name : folder.entryList({QStringLiteral("*.sty")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    // Returning here leaves the results of an earlier choice in place.
    if (paths.isEmpty()) {
        ShowInfo(this, tr("В папке %1 нет файлов тем (*.sty).").arg(QDir::toNativeSeparators(folder.path())));
        return;
    }
    ChooseThemes(paths);
}

void TMapMaker::ChooseThemes(const QStringList& paths)
{
    // Everything is gathered in locals first. One file that isn't a theme, or a differing size,
    // refuses the whole choice, and the members and table still show the previous set.
    std::vector<QByteArray> themes;
    std::vector<QString> names;
    std::vector<qint64> sizes;
    for (const QString& path : paths) {
        const std::optional<ThemeStream> theme = LoadAcceptedTheme(path);
        if (!theme) {
            ShowInfo(this, QStringLiteral("%1\r\n%2").arg(QDir::toNativeSeparators(path), NotAThemeText()));
            return;
        }
        themes.push_back(theme->Bytes());
        names.push_back(path);
        sizes.push_back(theme->Size());
    }
    // names and sizes are parallel lists, with one entry per theme in the same order.
    if (const std::optional<QString> refusal = DifferentSizesText(names, sizes)) {
        ShowInfo(this, *refusal);
        return;
    }
    // From here on the choice is accepted. m_themeBytes has to be filled before Discover, since
    // the local vector is empty of use once moved.
    m_paths = paths;
    m_themeBytes = std::move(themes);
    m_discovery = Discover(m_themeBytes);
    ShowDiscovery();
}

void TMapMaker::ShowDiscovery()
{
    // Needs m_discovery set and at least one theme in m_themeBytes, as ChooseThemes leaves them.
    const Discovery& discovery = *m_discovery;
    QStringList names;
    for (const QString& path : m_paths)
        names << QFileInfo(path).fileName();
    m_themes->setText(tr("Темы (%1, по %2 байт): %3")
                          .arg(m_paths.size())
                          .arg(discovery.themeSize)
                          .arg(names.join(QStringLiteral(", "))));

    m_pictures->clear();
    m_model->removeRows(0, m_model->rowCount());
    // Cleared together with the model: row r of the table is described by m_rows[r], which is how
    // saving finds the address and kind. Sorting or inserting in one without the other would save
    // descriptions under wrong addresses.
    m_rows.clear();
    for (size_t i = 0; i < discovery.pictures.size(); ++i) {
        const PictureRegion& region = discovery.pictures[i];
        // The picture is taken from the first theme only; the others have their own picture at the
        // same address.
        const QImage picture = PictureOf(m_themeBytes.front(), region);
        // Passing m_pictures to the constructor adds the item to the list, which then owns it.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), AddressText(region.offset), m_pictures);
        item->setToolTip(region.order == PixelOrder::HighByteFirst ? tr("Старший байт пикселя первым")
                                                                   : tr("Младший байт пикселя первым"));
        m_rows.push_back({MapKind::Pictures, region.offset, region.order});
        QList<QStandardItem*> row;
        row << new QStandardItem(QString::number(i + 1)) << new QStandardItem(tr("Картинка"))
            << new QStandardItem(AddressText(region.offset))
            << new QStandardItem(
                   QIcon(QPixmap::fromImage(picture.scaled(24, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))),
                   region.order == PixelOrder::HighByteFirst ? tr("старший байт первым") : QString())
            << new QStandardItem(QString::number(region.score, 'f', 2)) << new QStandardItem();
        m_model->appendRow(row);
    }
    // Colours and flags are counted apart even when they come mixed: colour, flag, colour are
    // numbered 1, 1, 2.
    int colorNumber = 0;
    int flagNumber = 0;
    for (const EntryProposal& entry : discovery.proposals.entries) {
        const bool color = entry.kind == MapKind::Colors;
        // The pixel order is only a filler here, since saving looks at it for pictures alone.
        m_rows.push_back({entry.kind, entry.address, PixelOrder::LowByteFirst});
        auto* values = new QStandardItem;
        QVariantList list;
        if (color) {
            values->setIcon(QIcon(Swatches(entry.colors)));
            QStringList texts;
            // transparencies is read with the colours' index, so it must hold a value for each
            // colour. A pair reads like FF8000/50.
            for (size_t t = 0; t < entry.colors.size(); ++t) {
                list << ToQColor(entry.colors[t]);
                texts << QStringLiteral("%1/%2")
                             .arg(ToQColor(entry.colors[t]).name().mid(1).toUpper())
                             .arg(entry.transparencies[t]);
            }
            values->setToolTip(texts.join(u' '));
        } else {
            QStringList texts;
            for (const quint8 flag : entry.flags) {
                list << int(flag);
                texts << QString::number(flag);
            }
            values->setText(texts.join(u' '));
        }
        // The raw values, QColor for colours and int for flags, are kept beside the icon or text
        // under their own role.
        values->setData(list, ValuesRole);
        QList<QStandardItem*> row;
        // Only the chosen branch of the conditional runs, so just one of the counters advances.
        row << new QStandardItem(QString::number(color ? ++colorNumber : ++flagNumber))
            << new QStandardItem(color ? tr("Цвет") : tr("Жирность")) << new QStandardItem(AddressText(entry.address))
            << values << new QStandardItem(QString::number(entry.score, 'f', 2)) << new QStandardItem();
        m_model->appendRow(row);
    }
    // The rows above were appended with six items, so the seventh cell has none and item returns
    // null there. Filling the gaps gives each row its check box cell, which btn_SaveMapsClick
    // dereferences without a test.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        for (int c = 0; c < m_model->columnCount(); ++c) {
            QStandardItem* item = m_model->item(r, c);
            if (!item) {
                item = new QStandardItem;
                m_model->setItem(r, c, item);
            }
            if (c != DescriptionColumn)
                item->setEditable(false);
        }
        QStandardItem* keep = m_model->item(r, KeepColumn);
        // A check box answers clicks even in a cell that can't be edited, so read-only does not
        // stop the user from unticking a row.
        keep->setCheckable(true);
        keep->setCheckState(Qt::Checked);
    }
    m_table->resizeColumnsToContents();

    QString summary = tr("Найдено картинок: %1, цветов: %2, флагов жирности: %3.")
                          .arg(discovery.Count(MapKind::Pictures))
                          .arg(discovery.Count(MapKind::Colors))
                          .arg(discovery.Count(MapKind::FontBold));
    // A single theme leaves nothing to compare, so the summary asks for more themes instead of
    // explaining entries that didn't change.
    if (discovery.themeCount < 2)
        summary += u' ' + tr("Цвета и жирность находятся сравнением: выберите две или больше тем.");
    else
        summary += QStringLiteral("\r\n") + UnchangedEntriesText(discovery.themeCount);
    m_summary->setText(summary);
    // The probe works by changing colours, so pictures or flags alone don't enable it, while any
    // find is enough to save maps.
    m_writeProbe->setEnabled(discovery.Count(MapKind::Colors) > 0);
    m_saveMaps->setEnabled(discovery.FoundAnything());
}

void TMapMaker::btn_WriteProbeClick()
{
    if (!m_discovery)
        return;
    if (!m_probeDialog) {
        m_probeDialog = MakeDialog(this, "SD_ProbeTheme", QFileDialog::AcceptSave, QFileDialog::AnyFile);
        m_probeDialog->setWindowTitle(tr("Пробная тема"));
        m_probeDialog->setNameFilters(ToNameFilters(DialogFilter::SaveThemes()));
    }
    if (m_probeDialog->exec() != QDialog::Accepted || m_probeDialog->selectedFiles().isEmpty())
        return;
    const QString path = ForceStyExtension(m_probeDialog->selectedFiles().constFirst());
    // Built from the first theme's bytes, the same theme whose pictures are shown.
    const ProbeTheme probe = MakeProbeTheme(m_themeBytes.front(), *m_discovery);
    // The message comes after the write, so an exception from it would skip the claim that the
    // probe was written.
    WriteFileAtomically(path, probe.bytes);
    ShowInfo(this,
             tr("Пробная тема записана: %1\r\nЗагрузите её в телефон: каждый цвет, который она меняет, показан "
                "в первой картинке квадратом со своим номером. Впишите в таблицу, какой элемент телефона "
                "принял каждый цвет.")
                 .arg(QDir::toNativeSeparators(path)));
}

bool TMapMaker::ConfirmReplaceMaps(const QStringList& existing)
{
    QStringList names;
    for (const QString& path : existing)
        names << QFileInfo(path).fileName();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Koravel"),
                         tr("В папке карт %1 уже есть: %2.\r\nЗаменить?")
                             .arg(QDir::toNativeSeparators(UserMapsFolder()), names.join(QStringLiteral(", "))),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("ReplaceMapsBox"));
    // Enter keeps the existing maps; so does Esc, because No is the only button with a no role.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void TMapMaker::btn_SaveMapsClick()
{
    if (!m_discovery)
        return;
    const QString folder = UserMapsFolder();
    const QStringList existing = ExistingMapFiles(folder);
    // Asked before anything is collected or written, so declining leaves the folder, the table and
    // the ticks untouched.
    if (!existing.isEmpty() && !ConfirmReplaceMaps(existing))
        return;
    MapFiles maps;
    maps.heading = MapMakerHeading(m_discovery->themeCount, m_discovery->themeSize);
    // The index serves both the table and m_rows, which ShowDiscovery filled in the same order.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_model->item(int(r), KeepColumn)->checkState() != Qt::Checked)
            continue;
        const Row& row = m_rows[r];
        // A description left empty does not drop the row; only the tick decides that.
        const QString description = m_model->item(int(r), DescriptionColumn)->text().trimmed();
        // Only a picture stored high byte first gets a comment; other lines carry an empty one.
        // The conditional below yields the chosen list itself, not a copy, so push_back fills maps
        // directly, and a kind other than colour or weight lands among the pictures.
        const MapFileEntry line {quint64(row.address), description,
                                 row.kind == MapKind::Pictures && row.order == PixelOrder::HighByteFirst
                                     ? HighByteFirstComment()
                                     : QString()};
        (row.kind == MapKind::Colors         ? maps.colors
             : row.kind == MapKind::FontBold ? maps.fontBold
                                             : maps.pictures)
            .push_back(line);
    }
    WriteMapFiles(folder, maps);
    // The check looks only in the folder just written and uses the themes' size, so the user sees
    // how these very files read back.
    TMapCheckDialog report(CheckMaps({folder}, m_discovery->themeSize), this);
    report.exec();
}
