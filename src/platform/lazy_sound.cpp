#include "platform/lazy_sound.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace vantrell::platform {

QString SoundModuleBesideProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kSoundModuleFile));
}

LazySound::LazySound(const QString& modulePath, QObject* parent)
    : QObject(parent), loader_([this, modulePath] { return loadFromFile(modulePath); }) {}

LazySound::LazySound(Loader loader, QObject* parent) : QObject(parent), loader_(std::move(loader)) {}

// The loading thread is waited for: it reads loader_ and tells this object.
// The module itself stays loaded, as Qt's plugins do.
LazySound::~LazySound() {
    if (loading_.joinable()) loading_.join();
}

// On the loading thread, or on the window thread when a sound came first.
CreateSoundFunction LazySound::loadFromFile(const QString& path) {
    library_.setFileName(path);
    const auto create = reinterpret_cast<CreateSoundFunction>(library_.resolve(kCreateSoundSymbol));
    if (create == nullptr) {
        std::fprintf(stderr, "vantrell: no sound output: %s\n", qPrintable(library_.errorString()));
    }
    return create;
}

void LazySound::Prepare() {
    if (load_ != Load::NotStarted) return;
    load_ = Load::Running;
    loading_ = std::thread([this] {
        create_ = loader_();
        // The player is made where its timers and news live.
        QMetaObject::invokeMethod(
            this, [this] { player(); }, Qt::QueuedConnection);
    });
}

Sound* LazySound::player() {
    if (load_ == Load::Done) return player_.get();
    if (load_ == Load::Running) {
        loading_.join();
    } else {
        create_ = loader_();
    }
    load_ = Load::Done;
    if (create_ != nullptr) {
        player_.reset(create_());
        if (player_) {
            player_->OnFinished([this] {
                Q_EMIT finished();
                NotifyFinished();
            });
        }
    }
    return player_.get();
}

bool LazySound::PlayAsync(std::span<const std::uint8_t> wave) {
    Sound* sound = player();
    return sound != nullptr && sound->PlayAsync(wave);
}

bool LazySound::PlaySync(std::span<const std::uint8_t> wave) {
    Sound* sound = player();
    return sound != nullptr && sound->PlaySync(wave);
}

void LazySound::Stop() {
    if (player_) player_->Stop();
}

// Counting is the interface's const; loading the player for it is not.
int LazySound::OutputDeviceCount() const {
    Sound* sound = const_cast<LazySound*>(this)->player();
    return sound != nullptr ? sound->OutputDeviceCount() : 0;
}

bool LazySound::IsPlaying() const { return player_ != nullptr && player_->IsPlaying(); }

}  // namespace vantrell::platform
