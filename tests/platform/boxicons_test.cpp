// The message boxes' icons on a screen scaled to 2x: drawn for that screen's
// pixels, not the toolkit's 32-pixel bitmaps blown up.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QtTest>

#include "platform/qt_dialogs.h"

using vantrell::platform::MessageButtons;
using vantrell::platform::MessageIcon;

// One data-driven test: each row pairs a MessageIcon with the QMessageBox kind the box must still
// report and the QStyle standard pixmap its drawn icon must not merely copy.
class BoxIconsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void iconsAreDrawnForTheScreensPixels_data() {
        // The columns are plain ints, so none of the three enum types needs a metatype; each row
        // casts its enums in and the test casts them back.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("standard");
        QTest::newRow("error") << static_cast<int>(MessageIcon::Critical)
                               << static_cast<int>(QMessageBox::Critical)
                               << static_cast<int>(QStyle::SP_MessageBoxCritical);
        QTest::newRow("warning") << static_cast<int>(MessageIcon::Exclamation)
                                 << static_cast<int>(QMessageBox::Warning)
                                 << static_cast<int>(QStyle::SP_MessageBoxWarning);
        QTest::newRow("information") << static_cast<int>(MessageIcon::Information)
                                     << static_cast<int>(QMessageBox::Information)
                                     << static_cast<int>(QStyle::SP_MessageBoxInformation);
        QTest::newRow("question") << static_cast<int>(MessageIcon::Question)
                                  << static_cast<int>(QMessageBox::Question)
                                  << static_cast<int>(QStyle::SP_MessageBoxQuestion);
    }
    void iconsAreDrawnForTheScreensPixels() {
        QFETCH(int, icon);
        QFETCH(int, kind);
        QFETCH(int, standard);
        // main sets QT_SCALE_FACTOR=2 for this, and every size check below assumes that ratio.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const auto box = vantrell::platform::MakeMessageBox("算式错误。", "", static_cast<MessageIcon>(icon),
                                                            MessageButtons::Ok, nullptr);
        // Still a box of its kind, for the screen reader and the alert sound.
        QCOMPARE(static_cast<int>(box->icon()), kind);
        // The icon is reached through the label's object name, so a box that shows its icon some
        // other way fails here instead of passing with nothing checked.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        QVERIFY(label != nullptr);
        const QPixmap shown = label->pixmap();
        // The style's icon size in logical pixels, asked with the box as widget; if it is 32, the
        // shown pixmap must be 64 by 64 device pixels at ratio 2.
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.size(), QSize(2 * size, 2 * size));
        // Not the style's bitmap at its own size, scaled up.
        const QIcon style = box->style()->standardIcon(static_cast<QStyle::StandardPixmap>(standard));
        // This is what a plain upscale would look like: the 1x pixmap smoothly stretched to twice
        // its size, in the same premultiplied format as the shown image so that pixels are
        // compared, not formats.
        const QImage blownUp =
            style.pixmap(QSize(size, size), 1.0)
                .toImage()
                .scaled(2 * size, 2 * size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != blownUp);
        // The shown image must also differ from the style icon asked for directly at ratio 2.
        QVERIFY(shown.toImage() != style.pixmap(QSize(size, size), 2.0).toImage());
    }
};

int main(int argc, char** argv) {
    // This is set before QApplication is built, because the scale factor is read when the
    // application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    BoxIconsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "boxicons_test.moc"
