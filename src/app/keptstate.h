// The tape and the choices kept between runs: where they live, taking them
// back at start-up, writing every change, and what to tell the user once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculator/userchoices.h"
#include "tape/keptfile.h"
#include "tape/tape.h"

namespace vantrell {

class TapeSession;

class KeptState {
public:
    // With `keep` false nothing is read or written (a shared computer).
    explicit KeptState(bool keep);

    bool keeping() const { return keeping_; }
    // What start-up found; an empty tape and the usual choices when nothing was kept.
    TapeSnapshot tape() const { return tape_; }
    UserChoices choices() const { return choices_; }

    // Every later change of the tape and the choices is written at once.
    void Follow(TapeSession& session);
    void KeepChoices(const UserChoices& choices);

    // Messages for the user, each said once: a kept file set aside, another
    // window holding the kept tape, a write that failed. Those found before
    // there is a teller wait for it.
    void SetTeller(std::function<void(const std::string&)> tell);

    std::string tapePath() const { return tapePath_; }
    std::string choicesPath() const { return choicesPath_; }

private:
    void KeepTape(const TapeSnapshot& snapshot);
    void Notice(const std::string& text);
    void LoadChoices();

    bool keeping_ = false;
    std::string tapePath_;
    std::string choicesPath_;
    std::unique_ptr<KeptFileLock> lock_;
    TapeSnapshot tape_;
    UserChoices choices_;
    std::vector<std::string> notices_;
    std::function<void(const std::string&)> tell_;
    bool writeFailureTold_ = false;
};

}  // namespace vantrell
