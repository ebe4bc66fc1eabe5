/*
 * Implements KeptState: the constructor makes the state folder, takes the tape lock, then loads
 * the kept tape and choices. After that, Follow writes the tape on every session change, and
 * KeepChoices writes the choices when asked. Every message goes through Notice, which queues it
 * until SetTeller supplies a teller and then replays the queue in order. If the folder cannot be
 * made or another window holds the lock, keeping_ stays false, and Follow and KeepChoices do
 * nothing.
 */
#include "app/keptstate.h"

#include <utility>

#include "tape/tapesession.h"
#include "tape/tapestore.h"

namespace vantrell {

namespace {

// The size limit handed to ReadKeptFile for the choices file.
constexpr std::size_t kChoicesFileLimit = 64 * 1024;

// Names what could not be read and why, and where the file was moved when aside has a value;
// otherwise it ends with a plain full stop. Callers append one more sentence.
std::string SetAsideNotice(const std::string& what, const std::string& problem,
                           const std::optional<std::string>& aside) {
    std::string text = "上次保存的" + what + "无法读取（" + problem + "）";
    text += aside ? "，已移到 " + *aside + "。" : "。";
    return text;
}

}  // namespace

KeptState::KeptState(bool keep) {
    if (!keep) return;
    const std::string state = KeptStateFolder();
    const std::string config = KeptConfigFolder();
    if (const auto failed = MakePrivateFolder(state)) {
        Notice("计算纪录无法保存：" + state + "（" + *failed + "）");
        return;
    }
    tapePath_ = TapeFilePath(state);
    // With no config folder, choicesPath_ stays empty, and LoadChoices and KeepChoices then return
    // at once.
    choicesPath_ = config.empty() ? std::string() : ChoicesFilePath(config);
    // A second window leaves the kept tape to the first: two writers would
    // each throw the other's rows away.
    lock_ = std::make_unique<KeptFileLock>(TapeLockPath(state));
    if (!lock_->held()) {
        Notice("另一个 Vantrell 窗口正在保存计算纪录：本窗口的纸带不会保存。");
        // Without the lock keeping_ stays false, so tape_ and choices_ keep their defaults and
        // nothing is written.
        lock_.reset();
        return;
    }
    keeping_ = true;
    // The snapshot is taken whether or not a problem is reported.
    LoadedTape loaded = LoadKeptTape(tapePath_);
    tape_ = std::move(loaded.snapshot);
    if (loaded.problem)
        Notice(SetAsideNotice("计算纪录", *loaded.problem, loaded.setAsideTo) + "本次从空白纸带开始。");
    LoadChoices();
}

void KeptState::LoadChoices() {
    if (choicesPath_.empty()) return;
    auto read = ReadKeptFile(choicesPath_, kChoicesFileLimit);
    // A monostate reading returns without a notice, leaving the default choices.
    if (std::holds_alternative<std::monostate>(read)) return;
    std::string problem;
    if (const auto* contents = std::get_if<std::string>(&read)) {
        auto decoded = DecodeChoices(*contents);
        if (const auto* choices = std::get_if<UserChoices>(&decoded)) {
            choices_ = *choices;
            return;
        }
        // A decoding problem and a reading problem both end at the notice, and the file is set
        // aside.
        problem = std::get<KeptFileProblem>(decoded).reason;
    } else {
        problem = std::get<KeptFileProblem>(read).reason;
    }
    Notice(SetAsideNotice("设置", problem, SetKeptFileAside(choicesPath_)) + "本次使用默认设置。");
}

void KeptState::Follow(TapeSession& session) {
    if (!keeping_) return;
    session.SetKeeper([this](const TapeSnapshot& snapshot) { KeepTape(snapshot); });
}

void KeptState::KeepTape(const TapeSnapshot& snapshot) {
    // Only the first failed write is told; writeFailureTold_ is never cleared, so later failures
    // are silent.
    if (const auto failed = WriteKeptFile(tapePath_, EncodeTape(snapshot))) {
        if (writeFailureTold_) return;
        writeFailureTold_ = true;
        Notice("计算纪录无法保存到 " + tapePath_ + "（" + *failed + "）");
    }
}

void KeptState::KeepChoices(const UserChoices& choices) {
    if (!keeping_ || choicesPath_.empty()) return;
    // The folder is the path up to its last slash ("a/b/c" gives "a/b"). It is made before each
    // write, and if that fails the choices are dropped without a notice.
    const std::string folder = choicesPath_.substr(0, choicesPath_.rfind('/'));
    if (MakePrivateFolder(folder)) return;
    WriteKeptFile(choicesPath_, EncodeChoices(choices));
}

void KeptState::Notice(const std::string& text) {
    if (tell_) {
        tell_(text);
    } else {
        notices_.push_back(text);
    }
}

void KeptState::SetTeller(std::function<void(const std::string&)> tell) {
    tell_ = std::move(tell);
    // std::exchange empties the queue before the replay, so a notice raised while telling goes
    // straight to tell_.
    for (const std::string& text : std::exchange(notices_, {})) tell_(text);
}

}  // namespace vantrell
