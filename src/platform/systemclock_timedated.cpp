#include "platform/systemclock_timedated.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <optional>

namespace vantrell::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");
const QString kPrivateBusName = QStringLiteral("vantrell-timedated");
// polkit may ask the user for a password, which takes a while.
constexpr int kSetTimeTimeoutMs = 120000;
constexpr int kPropertyTimeoutMs = 5000;

QDBusConnection Connection(const std::string& address) {
    if (address.empty()) return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(QString::fromStdString(address), kPrivateBusName);
}

std::string BusUnreachable(const QDBusConnection& bus) {
    return "the system bus cannot be reached: " + bus.lastError().message().toStdString();
}

// A property of timedated, or nothing when it cannot be read.
std::optional<bool> BoolProperty(QDBusConnection& bus, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, kPropertyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QVariant value = reply.arguments().front().value<QDBusVariant>().variant();
    if (value.typeId() != QMetaType::Bool) return std::nullopt;
    return value.toBool();
}

ClockSetOutcome OutcomeOf(const QString& errorName) {
    if (errorName == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled")) {
        return ClockSetOutcome::AutomaticSync;
    }
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
        errorName == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") ||
        errorName.startsWith(QLatin1String("org.freedesktop.PolicyKit1.Error."))) {
        return ClockSetOutcome::PermissionRefused;
    }
    return ClockSetOutcome::Failed;
}

}  // namespace

TimedatedClock::TimedatedClock(std::string busAddress) : busAddress_(std::move(busAddress)) {}

TimedatedClock::~TimedatedClock() {
    if (!busAddress_.empty()) QDBusConnection::disconnectFromBus(kPrivateBusName);
}

std::chrono::system_clock::time_point TimedatedClock::Now() const { return std::chrono::system_clock::now(); }

bool TimedatedClock::AutomaticSyncOn() {
    QDBusConnection bus = Connection(busAddress_);
    if (!bus.isConnected()) return false;
    return BoolProperty(bus, QStringLiteral("CanNTP")).value_or(true) &&
           BoolProperty(bus, QStringLiteral("NTP")).value_or(false);
}

ClockSetResult TimedatedClock::SetUtc(std::chrono::sys_seconds utc) {
    QDBusConnection bus = Connection(busAddress_);
    if (!bus.isConnected()) return {ClockSetOutcome::Failed, BusUnreachable(bus)};
    // timedated refuses to set the time while NTP runs; say so before asking for a password.
    if (AutomaticSyncOn()) return {ClockSetOutcome::AutomaticSync, {}};

    QDBusMessage set = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch());
    set << static_cast<qlonglong>(micros.count()) << false << true;  // absolute time, may ask the user
    set.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage reply = bus.call(set, QDBus::Block, kSetTimeTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) return {ClockSetOutcome::Set, {}};
    const QString detail = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return {OutcomeOf(reply.errorName()), detail.toStdString()};
}

}  // namespace vantrell::platform
