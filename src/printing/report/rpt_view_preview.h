#pragma once
// The preview window of every report: the pages, a tool bar with page
// navigation, zoom, close and PDF export, and the same functions on the keys
// F2, F3, F9, Shift+F9 and F12.
#include <QDialog>
#include <QPrinter>

#include "printing/report/report.h"

class QAction;
class QLineEdit;
class QLabel;
class QPrintPreviewWidget;
class QToolBar;

namespace momiji::report::qt {

class SaveFileDialogPort;

// Tool bar captions and the page box's tip.
inline constexpr const char* kCapNext = "(F2)次のﾍﾟｰｼﾞ";
inline constexpr const char* kCapPrev = "(F3)前のﾍﾟｰｼﾞ";
inline constexpr const char* kCapZoomOut = "(F9) 縮小";
inline constexpr const char* kCapZoomIn = "(Shift&F9) 拡大";
inline constexpr const char* kCapClose = "(F12)ﾌﾟﾚﾋﾞｭｰを閉じる";
inline constexpr const char* kCapPdf = "PDF出力";
inline constexpr const char* kTipPage = "ﾍﾟｰｼﾞ数を入力し[Enter]ｷｰを押すとジャンプします。";

// PDF export of a previewed document: the save dialog, the file, and the
// message "…出力しました。" or the error titled "エラー".  False when
// cancelled or failed.
bool fnExportPdf(const ReportDocument& doc, SaveFileDialogPort& dialog, QWidget* parent);

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ReportDocument doc, QWidget* parent, SaveFileDialogPort* saveDialog);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const;  // 1-based
    double zoomFactor() const;
    QToolBar* toolBar() const { return toolBar_; }
    QLineEdit* pageBox() const { return pageBox_; }
    const ReportDocument& document() const { return doc_; }

public slots:
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void goToPage(int page);
    void exportPdf();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void paintRequested(QPrinter* printer);
    void updatePageBox();

    ReportDocument doc_;
    SaveFileDialogPort* saveDialog_;
    QPrinter printer_{QPrinter::HighResolution};
    QPrintPreviewWidget* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
};

}  // namespace momiji::report::qt
