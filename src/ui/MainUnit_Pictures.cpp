// The pictures tab: a map entry's slot shown, a BMP or JPEG imported, and written back at the entry.

#include "ui_MainUnit.h"

#include "pictures/PictureImport.h"
#include "pictures/PictureSlot.h"
#include "ui/DialogFilter.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"
#include "ui/ShowInfo.h"

#include <QPixmap>

void TMainForm::BindPictures()
{
    Bind(m_ui->CB_EsciZ_Type, &QComboBox::activated, &TMainForm::CB_EsciZ_TypeChange); // the user's choice only
    Bind(m_ui->btn_OpnImg, &QPushButton::clicked, &TMainForm::btn_OpnImgClick);
    Bind(m_ui->btn_SaveImgToMem, &QPushButton::clicked, &TMainForm::btn_SaveImgToMemClick);
}

void TMainForm::ShowPicture(const QImage& picture)
{
    m_picture = picture;
    m_viewShowsSlot = false; // until the caller says the picture is the entry's own
    if (picture.isNull())
        m_ui->Img_RAW->clear();
    else
        m_ui->Img_RAW->setPixmap(QPixmap::fromImage(picture));
    UpdatePictureMenu();
}

void TMainForm::ClearPictureView()
{
    ShowPicture(QImage());
    m_pictureTarget.reset(); // the address the cleared picture came from belongs to the old theme
}

void TMainForm::ResetPictureChoice()
{
    m_ui->CB_EsciZ_Type->setCurrentIndex(-1); // the shown text empties with it
    m_ui->PBar->setValue(0);
}

void TMainForm::CB_EsciZ_TypeChange()
{
    if (!m_themeStream)
        return;
    m_ui->PBar->setValue(0);
    m_ui->btn_SaveImgToMem->setEnabled(false);
    // Forgotten before the map is read: should the read fail, no later write-back may go to the
    // address of the item chosen before.
    m_pictureTarget.reset();

    const std::optional<MapEntry> entry = ChosenMapEntry(MapKind::Pictures);
    if (!entry) {
        ShowInfo(this, PictureEntryGoneText());
        ShowPicture(QImage());
        return;
    }
    m_pictureTarget = PictureTargetOf(*entry);
    if (const QString refusal = m_pictureTarget->Refusal(m_themeStream->Size()); !refusal.isEmpty()) {
        ShowInfo(this, refusal);
        ShowPicture(QImage());
        return;
    }
    ShowPicture(DecodePictureSlot(*m_themeStream, qint64(m_pictureTarget->address)));
    m_viewShowsSlot = true;
}

void TMainForm::btn_OpnImgClick()
{
    const QString filter = QStringList {DialogFilter::Pictures(), DialogFilter::Bmp(), DialogFilter::Jpg()}.join(u'|');
    const auto path = ChooseFile(OD(), filter);
    if (!path)
        return;
    const PictureKind kind = PictureKindOf(*path);
    if (kind == PictureKind::None)
        return; // extensions are compared case-sensitively: ".BMP" is none of ours
    m_ui->PBar->setValue(0);
    const ImportedPicture picture = ImportPicture(*path, kind);
    if (!picture.refusal.isEmpty()) {
        ShowInfo(this, picture.refusal);
        return;
    }
    ShowPicture(picture.image);
    if (m_ui->CB_EsciZ_Type->currentIndex() >= 0)
        m_ui->btn_SaveImgToMem->setEnabled(true);
}

void TMainForm::btn_SaveImgToMemClick()
{
    if (!m_themeStream || m_ui->CB_EsciZ_Type->currentIndex() < 0 || m_picture.isNull())
        return;
    if (!m_pictureTarget) {
        ShowInfo(this, PictureEntryGoneText());
        return;
    }
    // An entry whose slot did not fit when it was chosen stays the target: say so again, write nothing.
    if (const QString refusal = m_pictureTarget->Refusal(m_themeStream->Size()); !refusal.isEmpty()) {
        ShowInfo(this, refusal);
        return;
    }
    WriteStep(tr("картинка (%1)").arg(m_ui->CB_EsciZ_Type->currentText()), [this] {
        EncodePictureSlot(*m_themeStream, qint64(m_pictureTarget->address), m_picture,
                          [this](int position) { m_ui->PBar->setValue(position); });
    });
    m_viewShowsSlot = true; // the view shows what the entry now holds
    SetStatus(ThemeStatus::Changed);
}
