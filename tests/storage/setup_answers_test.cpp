// The answers by question text that the set-up tests rely on: each goes to its question whatever
// comes between, and a test that names a question wrongly fails, naming it.
#include "storage/setup_answers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/prompts.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::SetupAnswers;
using test::StorageRig;

// A small dialogue: three line questions and a one-key question, each answer as the program took it.
std::vector<std::string> Dialogue(Zorp& z, int times = 1) {
  std::vector<std::string> got;
  for (int i = 0; i < times; ++i) {
    for (const char* question : {"First thing [A]", "Second thing [B]", "Third thing [C]"}) {
      std::string answer;
      double unused = 0;
      AskLine(z, answer, unused, question);
      got.push_back(answer);
    }
  }
  std::string key;
  AskKey(z, key, "Sure (Y/N)");
  got.push_back(key);
  return got;
}

TEST(SetupAnswers, EachAnswerGoesToItsQuestionAndTheRestGetEnter) {
  StorageRig r;
  std::vector<std::string> got;
  {
    SetupAnswers answers(r.rig, {{"Third", "k1abc"}, {"Sure", "y"}, {"First thing", "1"}});
    got = Dialogue(r.rig.z);
    EXPECT_EQ(answers.asked(),
              (std::vector<std::string>{"First thing [A]?", "Second thing [B]?", "Third thing [C]?", "Sure (Y/N) ?"}));
    EXPECT_EQ(answers.Times("thing"), 3);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1", "", "K1ABC", "Y"}));
  EXPECT_EQ(r.rig.platform.KeysWaiting(), 0u);
}

TEST(SetupAnswers, AQuestionNamedAgainTakesItsAnswersInOrder) {
  StorageRig r;
  std::vector<std::string> got;
  {
    SetupAnswers answers(r.rig, {{"Second", "x"}, {"Second", "y"}});
    got = Dialogue(r.rig.z, 2);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"", "X", "", "", "Y", "", ""}));
}

TEST(SetupAnswers, AMistakenTestFailsNamingTheQuestion) {
  StorageRig r;
  EXPECT_NONFATAL_FAILURE(
      {
        SetupAnswers answers(r.rig, {{"Fourth thing", "4"}});
        Dialogue(r.rig.z);
      },
      "\"Fourth thing\" was answered but never asked");
  EXPECT_NONFATAL_FAILURE(
      {
        SetupAnswers answers(r.rig, {{"First", "1"}});
        Dialogue(r.rig.z, 2);
      },
      "\"First thing [A]?\" was asked more often than answered");
  EXPECT_NONFATAL_FAILURE(
      {
        SetupAnswers answers(r.rig, {{"Third", "3"}, {"thing [C]", "3"}});
        Dialogue(r.rig.z);
      },
      "is named both as \"Third\" and as \"thing [C]\"");
}

}  // namespace
}  // namespace zorp
