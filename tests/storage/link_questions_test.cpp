// Every link form's own set-up item has its questions, with a key of its own on the SETUP COMM menu,
// and every TNC kind of a link form of its own has the new user's questions for it.
#include "storage/link_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "base/prompts.h"
#include "link/tnc_kinds.h"

namespace zorp {
namespace {

TEST(LinkQuestions, EveryFormItemHasQuestionsAndAKeyOfItsOwn) {
  const std::string keys = MenuKeys(CommMenuLine());
  for (const LinkForm& f : LinkForms()) {
    const LinkQuestions* own = LinkQuestionsOf(f.kind);
    if (f.setupItem.empty()) continue;
    ASSERT_TRUE(own && own->setupItem) << f.setupItem;
    const std::string key = MenuKeys(f.setupItem);
    ASSERT_EQ(key.size(), 1u) << f.setupItem;
    EXPECT_EQ(keys.find(key), keys.rfind(key)) << f.setupItem << " shares its key with another item";
  }
  for (const LinkQuestions& q : LinkQuestionTable()) EXPECT_FALSE(LinkFormOf(q.form).setupItem.empty());
}

TEST(LinkQuestions, EveryKindOfItsOwnFormHasTheNewUsersQuestions) {
  for (const TncKind& k : TncKinds()) {
    if (k.form == PortKind::None) continue;
    const LinkQuestions* own = LinkQuestionsOf(k.form);
    EXPECT_TRUE(own && own->newUser) << k.name;
  }
}

}  // namespace
}  // namespace zorp
