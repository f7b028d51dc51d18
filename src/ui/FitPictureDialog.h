#pragma once

#include "pictures/PictureFit.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QColorDialog;
class QLabel;
class QPushButton;
class QRadioButton;

// The picture with its 3:4 frame, drawn to fit the widget. The frame is moved by dragging it or
// with the arrow keys (Shift: ten times as far) and resized with the wheel or the + and - keys.
class TFramedPictureView : public QWidget
{
    Q_OBJECT

public:
    explicit TFramedPictureView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    void SetFrame(const QRectF& frame); // in the picture's pixels; kept 3:4 and inside it
    [[nodiscard]] QRectF Frame() const { return m_frame; }
    void SetFrameShown(bool shown);

    // Where the picture is drawn in the widget, and the picture's pixels per widget pixel.
    [[nodiscard]] QRectF PictureArea() const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void FrameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] double PicturePixelsPerWidgetPixel() const;
    void ChangeFrame(const QRectF& frame);

    QImage m_picture;
    QPixmap m_shown; // the picture at the size it is drawn
    QRectF m_frame;
    bool m_frameShown = true;
    bool m_dragging = false;
    QPointF m_dragStart; // in widget pixels
    QRectF m_frameAtStart; // where the frame was when the drag began
};

// "Подгонка картинки": how a picture of another size than the screen's becomes its 240x320
// pixels. The preview shows exactly the pixels that the view and the theme will get.
class TFitPictureDialog : public QDialog
{
    Q_OBJECT

public:
    // How the dialog ended: cancelled, accepted into the view, or to be written into the theme at once.
    enum Outcome { Cancelled = QDialog::Rejected, Accepted = QDialog::Accepted, Inserted };

    explicit TFitPictureDialog(QWidget* parent = nullptr);

    // The theme's picture entries, by their texts in the picture list, and the one offered first.
    // Without entries the picture can only go to the view.
    void SetTargets(const QStringList& entries, int chosen);
    [[nodiscard]] int Target() const; // the entry chosen in the dialog; -1 without entries

    void SetPicture(const QImage& picture); // decoded, upright, in sRGB; the frame starts at its largest
    void SetSettings(const FitSettings& settings); // mode, background and dithering; the frame stays
    [[nodiscard]] FitSettings Settings() const;
    [[nodiscard]] QImage Result() const { return m_result; } // 240x320 of RGB565 colours

private:
    void UpdatePreview();
    void ChooseBackground();
    void ShowBackground();

    QImage m_picture;
    QImage m_result;
    QRgb m_background = qRgb(0, 0, 0);

    TFramedPictureView* m_view = nullptr;
    QRadioButton* m_fill = nullptr;
    QRadioButton* m_fit = nullptr;
    QRadioButton* m_stretch = nullptr;
    QPushButton* m_backgroundButton = nullptr;
    QCheckBox* m_dither = nullptr;
    QLabel* m_preview = nullptr;
    QColorDialog* m_colorDialog = nullptr;
    QComboBox* m_target = nullptr;
    QPushButton* m_insert = nullptr;
};
