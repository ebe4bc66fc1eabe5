#include "platform/lazy_sound.h"

#include <cstdio>

#include "platform/pulse_devices.h"

namespace vantrell::platform {

namespace {

// Long enough for a busy local server, short enough not to stall start-up for
// long when the server hangs.
constexpr std::chrono::milliseconds kDeviceQueryTimeout{3000};

}  // namespace

LazySound::LazySound(const QString& modulePath, QObject* parent) : QObject(parent), module_(modulePath) {}

// The player goes before its module; the module itself stays mapped, as Qt's
// plugins do, since Qt may still hold pointers into it.
LazySound::~LazySound() = default;

Sound* LazySound::Player() {
    if (tried_) return player_;
    tried_ = true;
    const auto create = reinterpret_cast<CreateSoundFunction>(module_.resolve(kCreateSoundSymbol));
    if (!create) {
        std::fprintf(stderr, "vantrell: no sound output: %s\n", qPrintable(module_.errorString()));
        return nullptr;
    }
    Sound* player = nullptr;
    object_.reset(create(&player));
    if (!object_ || !player) {
        object_.reset();
        return nullptr;
    }
    // By name: the signal's code is in the module, which this program does not link.
    connect(object_.get(), SIGNAL(finished()), this, SIGNAL(finished()));
    player_ = player;
    return player_;
}

bool LazySound::PlayAsync(std::span<const std::uint8_t> wave) {
    Sound* player = Player();
    return player != nullptr && player->PlayAsync(wave);
}

bool LazySound::PlaySync(std::span<const std::uint8_t> wave) {
    Sound* player = Player();
    return player != nullptr && player->PlaySync(wave);
}

// Nothing plays before the player exists, so there is nothing to stop.
void LazySound::Stop() {
    if (player_) player_->Stop();
}

int LazySound::OutputDeviceCount() const { return CountOutputDevices(kDeviceQueryTimeout); }

bool LazySound::IsPlaying() const { return player_ != nullptr && player_->IsPlaying(); }

}  // namespace vantrell::platform
