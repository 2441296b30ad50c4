// Answers to the set-up's questions by their text, for the tests of its dialogues: a test names the
// questions it answers and what is typed at each; every other question gets Enter, its default. A
// question the test answers that never comes, or comes more often than it is answered, fails the
// test with its text, so a new question in a dialogue shifts no answer and a missing one shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/prompts.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp::test {

// One answer: a part of the question's text as the screen shows it (case counts), and what is typed
// there: a line question takes the text and Enter, a one-key question (a menu too) its first key;
// "" is Enter alone. The same question named again answers its next asking, in order.
struct Reply {
  std::string question;
  std::string typed;
};

// Installs itself as the platform's idle hook for its lifetime (a hook set before keeps running
// first) and checks, when it goes, that every reply was taken.
class SetupAnswers {
 public:
  // A failure is reported at the line that made the answers.
  SetupAnswers(Rig& rig, std::vector<Reply> replies, std::source_location made = std::source_location::current())
      : rig_(rig),
        replies_(std::move(replies)),
        taken_(replies_.size(), false),
        before_(rig.platform.onIdle),
        file_(made.file_name()),
        line_(static_cast<int>(made.line())) {
    rig_.platform.onIdle = [this] { OnIdle(); };
  }
  ~SetupAnswers() {
    rig_.platform.onIdle = before_;
    for (size_t i = 0; i < replies_.size(); ++i)
      if (!taken_[i])
        ADD_FAILURE_AT(file_, line_) << "the question \"" << replies_[i].question
                                     << "\" was answered but never asked; asked:" << Asked();
  }
  SetupAnswers(const SetupAnswers&) = delete;
  SetupAnswers& operator=(const SetupAnswers&) = delete;

  // Runs at every idle before any answer is typed: to look at the screen while a question waits.
  // Keys it queues answer the waiting question instead.
  std::function<void()> watch;
  // Every question met, as the screen showed it, in order.
  const std::vector<std::string>& asked() const { return asked_; }
  // How many times a question holding part was asked.
  int Times(std::string_view part) const {
    int n = 0;
    for (const std::string& q : asked_) n += Instr(q, part) > 0 ? 1 : 0;
    return n;
  }

 private:
  // A question whose dialogue keeps asking after Enter would never end the test.
  static constexpr size_t kMostQuestions = 500;

  void OnIdle() {
    if (before_) before_();
    if (watch) watch();
    if (rig_.platform.KeysWaiting() != 0) return;
    bool oneKey = false;
    const std::string question = QuestionWaiting(rig_.z, &oneKey);
    if (question.empty()) return;
    asked_.push_back(question);
    if (asked_.size() > kMostQuestions) {
      ADD_FAILURE_AT(file_, line_) << "more than " << kMostQuestions << " questions; the last: \"" << question << "\"";
      rig_.platform.SetEnding();
      return;
    }
    const std::string typed = Answer(question);
    if (oneKey && !typed.empty()) rig_.platform.PushKey(typed.substr(0, 1));
    else Type(typed);
  }

  // The next reply the question takes; Enter when the test names no part of it.
  std::string Answer(const std::string& question) {
    std::vector<size_t> matches;
    for (size_t i = 0; i < replies_.size(); ++i)
      if (Instr(question, replies_[i].question) > 0) matches.push_back(i);
    if (matches.empty()) return {};
    for (size_t i : matches) {
      if (replies_[i].question == replies_[matches[0]].question) continue;
      ADD_FAILURE_AT(file_, line_) << "the question \"" << question << "\" is named both as \""
                                   << replies_[matches[0]].question << "\" and as \"" << replies_[i].question << "\"";
      for (size_t j : matches) taken_[j] = true;  // one failure says it all
      return {};
    }
    for (size_t i : matches) {
      if (taken_[i]) continue;
      taken_[i] = true;
      return replies_[i].typed;
    }
    ADD_FAILURE_AT(file_, line_) << "the question \"" << question
                                 << "\" was asked more often than answered; asked:" << Asked();
    return {};
  }

  void Type(const std::string& typed) {
    for (char c : typed) rig_.platform.PushKey(std::string(1, c));
    rig_.platform.PushKey("\r");
  }

  std::string Asked() const {
    std::ostringstream list;
    for (const std::string& q : asked_) list << "\n  " << q;
    return asked_.empty() ? std::string(" nothing") : list.str();
  }

  Rig& rig_;
  std::vector<Reply> replies_;
  std::vector<bool> taken_;
  std::function<void()> before_;
  std::vector<std::string> asked_;
  const char* file_;
  int line_;
};

}  // namespace zorp::test
