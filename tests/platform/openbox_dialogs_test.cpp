// Our boxes as openbox frames them. Openbox writes what it lets a user do with
// a window into _NET_WM_ALLOWED_ACTIONS on the window itself, and the frame it
// draws around it (with its buttons) into _NET_FRAME_EXTENTS; this reads both
// back from the X server.
// Run by on_openbox.sh on a private display with openbox on it.
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt_dialogs.h"
#include "whenmodalshows.h"

using vantrell::platform::MessageAnswer;
using vantrell::platform::MessageButtons;
using vantrell::platform::MessageIcon;
using vantrell::platform::QtDialogs;

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }

xcb_window_t Id(const QWidget& window) { return static_cast<xcb_window_t>(window.winId()); }

xcb_atom_t Atom(const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(Connection(),
                              xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(qstrlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QString AtomName(xcb_atom_t atom) {
    const ReplyPtr<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), atom), nullptr), &std::free);
    if (!reply) return QString::number(atom);
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                               xcb_get_atom_name_name_length(reply.get()));
}

ReplyPtr<xcb_get_property_reply_t> Property(xcb_window_t window, const char* property, xcb_atom_t type) {
    return {
        xcb_get_property_reply(
            Connection(), xcb_get_property(Connection(), 0, window, Atom(property), type, 0, 256), nullptr),
        &std::free};
}

// A property of 32-bit items (atoms, windows, cardinals) as the server holds it now.
QList<uint32_t> Property32(xcb_window_t window, const char* property) {
    const auto reply = Property(window, property, XCB_GET_PROPERTY_TYPE_ANY);
    QList<uint32_t> items;
    if (!reply || reply->format != 32) return items;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int k = 0; k < count; ++k) items << values[k];
    return items;
}

QStringList AtomNames(const QList<uint32_t>& atoms) {
    QStringList names;
    for (uint32_t atom : atoms) names << AtomName(atom);
    return names;
}

// WM_STATE's NormalState (ICCCM 4.1.3.1): the window manager has placed and shown the window.
constexpr uint32_t kNormalState = 1;

bool ShownByWindowManager(const QWidget& window) {
    const QList<uint32_t> state = Property32(Id(window), "WM_STATE");
    return !state.isEmpty() && state.front() == kNormalState;
}

// Where the window's client area stands on the screen, as the X server has it.
QRect ClientRect(const QWidget& window) {
    const ReplyPtr<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), Id(window)), nullptr),
        &std::free);
    const ReplyPtr<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            Connection(), xcb_translate_coordinates(Connection(), Id(window), Root(), 0, 0), nullptr),
        &std::free);
    if (!size || !place) return {};
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

// The window that asks, standing as the main window does: in the topmost band.
std::unique_ptr<QWidget> AskingWindow() {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(QStringLiteral("Vantrell 多功能计算器"));
    window->setGeometry(300, 250, 696, 200);
    window->show();
    return window;
}

// What openbox made of one box, read while it was up.
struct Framed {
    QStringList actions;
    QStringList state;
    QStringList type;
    QList<uint32_t> transientFor;
    QPoint offCentre;
    QList<uint32_t> frame;  // what openbox draws around it: left, right, top, bottom
};

}  // namespace

class OpenboxDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boxesCanBeNeitherMaximisedNorResized_data();
    void boxesCanBeNeitherMaximisedNorResized();
};

void OpenboxDialogsTest::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "runs on an X display (on_openbox.sh gives it one)");
    // The window manager names itself on the window the root's check property points to.
    const QList<uint32_t> check = Property32(Root(), "_NET_SUPPORTING_WM_CHECK");
    QVERIFY2(!check.isEmpty(), "no window manager on the display");
    const auto name = Property(check.front(), "_NET_WM_NAME", Atom("UTF8_STRING"));
    QVERIFY(name != nullptr);
    QCOMPARE(QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                               xcb_get_property_value_length(name.get())),
             QStringLiteral("Openbox"));
}

void OpenboxDialogsTest::boxesCanBeNeitherMaximisedNorResized_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");  // -1: an input box
    QTest::newRow("the error box") << QStringLiteral("提示！") << QStringLiteral("算式错误。")
                                   << int(MessageButtons::Ok);
    QTest::newRow("the clear question")
        << QString() << QStringLiteral("总计数据将被清除，确定吗？") << int(MessageButtons::OkCancel);
    QTest::newRow("the delete question")
        << QStringLiteral("提示") << QStringLiteral("删除一条数据") << int(MessageButtons::YesNo);
    QString report = QStringLiteral("月份  偿还金额   本金   利息\r\r");
    for (int k = 1; k <= 120; ++k) report += QStringLiteral("%1\t860.66\t810.66\t50.00\r\r").arg(k);
    QTest::newRow("a report taller than the screen") << QString() << report << int(MessageButtons::Ok);
    QTest::newRow("an input box") << QStringLiteral("存款本息") << QStringLiteral("每期利率") << -1;
}

// A box is answered, not laid out: openbox offers neither maximising nor
// resizing. Openbox would give every dialog's frame an iconify button whatever
// it asks for (client_setup_default_decor_and_functions takes it away from
// menus, toolbars, splash screens, docks and desktops only), so the box asks
// for no frame and draws its own title bar. Its place and layer stay as they
// were: above, centred on the window that asked.
void OpenboxDialogsTest::boxesCanBeNeitherMaximisedNorResized() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, buttons);
    const auto asking = AskingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(asking.get()));
    QtDialogs dialogs(asking.get());
    std::optional<Framed> framed;
    WhenModalShows([&](QWidget* box) {
        // Openbox has decided on the box and placed it once it shows it.
        if (QTest::qWaitFor([&] { return ShownByWindowManager(*box); }, 5000)) {
            framed = Framed{AtomNames(Property32(Id(*box), "_NET_WM_ALLOWED_ACTIONS")),
                            AtomNames(Property32(Id(*box), "_NET_WM_STATE")),
                            AtomNames(Property32(Id(*box), "_NET_WM_WINDOW_TYPE")),
                            Property32(Id(*box), "WM_TRANSIENT_FOR"),
                            ClientRect(*box).center() - ClientRect(*asking).center(),
                            Property32(Id(*box), "_NET_FRAME_EXTENTS")};
        }
        // Answered whatever was seen, so a failure ends the row instead of leaving the box up.
        auto* row = box->findChild<QDialogButtonBox*>();
        QAbstractButton* yes = nullptr;
        for (QAbstractButton* button : row != nullptr ? row->buttons() : QList<QAbstractButton*>{}) {
            const QDialogButtonBox::ButtonRole role = row->buttonRole(button);
            if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole) yes = button;
        }
        if (yes != nullptr) {
            yes->click();
        } else {
            box->close();
        }
    });
    if (buttons < 0) {
        QCOMPARE(dialogs.Input(text.toStdString(), title.toStdString(), "0"),
                 std::optional<std::string>("0"));
    } else {
        const MessageAnswer yes =
            buttons == int(MessageButtons::YesNo) ? MessageAnswer::Yes : MessageAnswer::Ok;
        QCOMPARE(dialogs.Message(text.toStdString(), title.toStdString(), MessageIcon::Critical,
                                 MessageButtons(buttons)),
                 yes);
    }
    QVERIFY2(framed.has_value(), "openbox did not show the box");

    const QString allowed = framed->actions.join(QLatin1Char(' '));
    QVERIFY2(framed->actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(allowed));
    QVERIFY2(framed->actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")), qPrintable(allowed));
    QVERIFY2(!framed->actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")), qPrintable(allowed));
    QVERIFY2(!framed->actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")), qPrintable(allowed));
    QVERIFY2(!framed->actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")), qPrintable(allowed));

    // Openbox draws no frame, so none of its buttons: the box's own title bar
    // carries the title and a close button only.
    QCOMPARE(framed->frame, (QList<uint32_t>{0, 0, 0, 0}));
    QVERIFY(!framed->type.isEmpty());
    QCOMPARE(framed->type.front(), QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
    QCOMPARE(framed->transientFor, QList<uint32_t>{Id(*asking)});
    QVERIFY2(framed->state.contains(QStringLiteral("_NET_WM_STATE_ABOVE")),
             qPrintable(framed->state.join(QLatin1Char(' '))));
    // Qt centres a box on the window that asked, lifted by the height of the
    // title bars it has seen (QDialog::adjustPosition): where our boxes have always stood.
    const QList<uint32_t> extents =
        Property32(Id(*asking), "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    QCOMPARE(extents.size(), 4);
    const QPoint expected(0, -int(extents.at(2)));
    const QPoint off = framed->offCentre - expected;
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QStringLiteral("the box stands %1,%2 off centre").arg(off.x()).arg(off.y())));
}

QTEST_MAIN(OpenboxDialogsTest)
#include "openbox_dialogs_test.moc"
