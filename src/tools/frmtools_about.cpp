// The About face: title, version, the maker's notice and two links.
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStyle>

#include "platform/designfonts.h"
#include "platform/twips.h"
#include "tools/clicklabel.h"
#include "tools/frmtools.h"
#include "tools/frmtools_controls.h"
#include "tools/links.h"

namespace vantrell {

using tools_window::Named;

namespace {

// Three sentences joined by explicit newlines. Label3 also word-wraps them within its 6900-twip
// width.
constexpr const char* kNotice =
    "本软件可以自由复制和使用，但不得修改后冒名发布。\n"
    "因使用本软件而造成的任何损失，作者不承担责任。\n"
    "欢迎您提出宝贵的意见和建议。";

// Makes a label look like a hyperlink: blue WindowText, an underlined copy of its own font and a
// hand cursor. The caller sets the geometry, the tool tip and the click connection.
ClickLabel* LinkLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = Named(new ClickLabel(caption, parent), name, caption);
    label->setCursor(Qt::PointingHandCursor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

}  // namespace

void frmTools::createAbout() {
    auto* picIcon = Named(new QLabel(FrameAbout), "picIcon", QStringLiteral("图标"));
    picIcon->setGeometry(TwipRect(360, 480, 720, 720));
    // The style's standard computer icon, scaled to the pixel size of its 720-twip box.
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(Px(720)));

    const QString title = QStringLiteral("Vantrell多功能计算器V3.0");
    auto* lblTitle = Named(new QLabel(title, FrameAbout), "lblTitle", title);
    lblTitle->setGeometry(TwipRect(1320, 480, 6600, 480));
    lblTitle->setFont(platform::DesignFont(QStringLiteral("宋体"), 15, true));

    const QString version = QStringLiteral("Quorvel  Vantrell软件");
    auto* lblVersion = Named(new QLabel(version, FrameAbout), "lblVersion", version);
    lblVersion->setGeometry(TwipRect(1320, 1020, 6600, 300));

    auto* Label3 =
        Named(new QLabel(QString::fromUtf8(kNotice), FrameAbout), "Label3", QStringLiteral("声明"));
    Label3->setGeometry(TwipRect(1320, 1500, 6900, 1200));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* lblURL =
        LinkLabel(FrameAbout, "lblURL", QStringLiteral("请浏览Vantrell网页，或许能给您带来惊喜..."));
    lblURL->setGeometry(TwipRect(1320, 3060, 6600, 300));
    // The tool tip shows the full address, so users can see where the click leads before making
    // it.
    lblURL->setToolTip(QString::fromLatin1(kMakerWebPage));
    connect(lblURL, &ClickLabel::clicked, this, &frmTools::lblURL_Click);

    auto* lblEmail = LinkLabel(FrameAbout, "lblEmail", QStringLiteral("与我们联系"));
    lblEmail->setGeometry(TwipRect(1320, 3480, 2400, 300));
    lblEmail->setToolTip(QString::fromLatin1(kMakerMail).mid(7));  // without "mailto:"
    connect(lblEmail, &ClickLabel::clicked, this, &frmTools::lblEmail_Click);
}

// Without a browser or mail program the address is said in a box, to be used by hand.
void frmTools::lblURL_Click() {
    // The cannot callback may run after the window has been closed and deleted. The QPointer turns
    // null then, and the message is skipped instead of using a dead window.
    const QPointer<frmTools> self(this);
    links_.Open(kMakerWebPage, [self] {
        if (self)
            self->message(std::string("无法打开浏览器。请访问：") + kMakerWebPage, "",
                          platform::MessageIcon::Information);
    });
}

// Works the same way as lblURL_Click, but the message shows the bare address without its scheme.
void frmTools::lblEmail_Click() {
    const QPointer<frmTools> self(this);
    links_.Open(kMakerMail, [self] {
        const std::string mail = std::string(kMakerMail).substr(7);  // without "mailto:"
        if (self)
            self->message("无法打开邮件程序。请写信到：" + mail, "", platform::MessageIcon::Information);
    });
}

}  // namespace vantrell
