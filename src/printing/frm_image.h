#pragma once
// frmImage: the small window beside the label screen that shows what the
// chosen carrier's label looks like.  The pictures are drawn here: the
// label's outline, its title band and, for the Japan Post sheets, the
// positions of the sheet numbered in print order.
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace momiji::printing {

// The picture of a carrier's label (a null pixmap for a code without one).
QPixmap fnOkuriPicture(int hcode);

class frmImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int PrnType READ PrnType WRITE setPrnType)

public:
    explicit frmImage(QWidget* parent = nullptr);
    int PrnType() const { return prnType_; }
    // Shows the picture whose tag is the code at the window's origin and
    // sizes the window to it.
    void setPrnType(int code);
    const QPixmap& picture() const { return picture_; }

private:
    QLabel* imgLabel_ = nullptr;
    QPixmap picture_;
    int prnType_ = 0;
};

}  // namespace momiji::printing
