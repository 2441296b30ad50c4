/*
 * Checks queries in both directions: the menu that builds one, and the answers to those received.
 * Building only stores the text and marks it pending. Answers take two forms: position, status and
 * object reports are brought forward in the schedule, while the lists of stations heard and the
 * path trace are sent at once. The schedule tests therefore look at due times and the others at
 * the output.
 */
#include "transmit/queries.h"

#include <gtest/gtest.h>

#include "transmit/xmt_menu.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

// The colon stands at column 10, the number passed to AnswerQuery. This text carries no position;
// a test that needs one appends it.
constexpr const char* kGeneral = "W1AW>ZORP:?ZORP?";

// An empty answer is a radius, as it takes the default. K9 and W1AW show that neither a short
// answer nor a digit inside one is enough.
TEST(QueryMenu, RadiusOrCallSign) {
  const std::pair<const char*, bool> cases[] = {{"", true},        {"30", true},    {"4", true},  {"100", true},
                                                {"NOCALL", false}, {"W1AW", false}, {"K9", false}};
  for (const auto& [answer, radius] : cases) EXPECT_EQ(QueryIsRadius(answer), radius) << answer;
}

TEST(QueryMenu, AreaQueryCarriesTheOwnPositionAndRadius) {
  TxRig r;
  r.Keys("30\r");
  QueryMenu(r.z);
  EXPECT_EQ(r.z.sched.QueryText, "?ZORP? 42.5 ,-71.5  , 30");
  EXPECT_TRUE(r.z.sched.QueryPending);
  EXPECT_EQ(At(r.z.stn.Hist(DefaultStationRows + 2), 1), '!');  // one query this hour
  r.Keys("\r");
  QueryMenu(r.z);
  EXPECT_EQ(r.z.sched.QueryText, "?ZORP? 42.5 ,-71.5  , 64");  // the VHF default
}

// The call is padded to nine columns between the colons. H asks for one more call, stored in
// capitals, and a key without a query of its own falls back to the general one.
TEST(QueryMenu, DirectedQueriesAreMessages) {
  TxRig r;
  r.Keys("W1AW\rP");
  QueryMenu(r.z);
  EXPECT_EQ(r.z.sched.QueryText, ":W1AW     :?ZORPP");
  r.Keys("W1AW\rHk1abc\r");
  QueryMenu(r.z);
  EXPECT_EQ(r.z.sched.QueryText, ":W1AW     :?ZORPH K1ABC");
  r.Keys("W1AW\rX");
  QueryMenu(r.z);
  EXPECT_EQ(r.z.sched.QueryText, ":W1AW     :?ZORP?");
}

TEST(AnswerQuery, GeneralQueryOnVhfSpreadsTheAnswers) {
  TxRig r;
  StationTable& t = r.z.stn;
  t.StnCount = 2;
  t.Line(1) = Line80("FIELDDAY  +221430z4230.50N/07131.00W/object");
  t.Line(2) = Line80("EOC       +221430z4230.60N/07131.00W/object");
  t.XmtTime(1) = t.XmtTime(2) = r.Now() + 1000;
  const std::string line = std::string(kGeneral) + " 42.5 ,-71.5  , 100";
  AnswerQuery(r.z, line, 10, "W1AW     ", 1);
  const double now = r.Now();
  const SchedState& s = r.z.sched;
  EXPECT_GE(s.PosDue, now + 5);
  // The position falls at random between 5 and 65 seconds ahead, so that stations hearing the same
  // query do not all answer together. The other reports follow it at fixed distances, which keeps
  // them in order whatever the draw.
  EXPECT_LE(s.PosDue, now + 65);
  EXPECT_NEAR(s.StatusDue, s.PosDue + 4, 1e-6);
  EXPECT_NEAR(t.XmtTime(1), s.PosDue + 4, 1e-6);
  EXPECT_NEAR(t.XmtTime(2), s.PosDue + 6, 1e-6);
}

TEST(AnswerQuery, AreaTestOnlyWhenTheQueryCarriesAPosition) {
  TxRig far;
  far.z.sched.PosDue = far.Now() + 1000;
  // 42.5 - 39.5 is 3 degrees, or 180 miles at 60 to the degree, well outside the radius of 50. The
  // schedule must stay untouched.
  AnswerQuery(far.z, "W1AW>ZORP:?ZORP? 39.5 ,-71.5  , 50", 10, "W1AW     ", 1);  // 180 miles south
  EXPECT_EQ(far.z.sched.PosDue, far.Now() + 1000);
  TxRig any;
  any.z.sched.PosDue = any.Now() + 1000;
  AnswerQuery(any.z, kGeneral, 10, "W1AW     ", 1);
  EXPECT_LT(any.z.sched.PosDue, any.Now() + 66);
}

TEST(AnswerQuery, DirectedPositionComesWithoutSpread) {
  for (double hf : {0.0, -1.0}) {
    TxRig r;
    r.z.set.HFband = hf;
    AnswerQuery(r.z, "W1AW>ZORP::N0CALL   :?ZORPP", 10, "W1AW     ", 1);
    // Only the addressed station answers, so the delay is fixed: 10 seconds on HF and 5 on VHF.
    EXPECT_NEAR(r.z.sched.PosDue, r.Now() + (hf != 0 ? 10 : 5), 1e-6);
  }
}

TEST(AnswerQuery, DirectsHeardAndTrace) {
  TxRig r;
  StationTable& t = r.z.stn;
  r.z.set.HFband = 0;
  AnswerQuery(r.z, "W1AW>ZORP::N0CALL   :?ZORPD", 10, "W1AW     ", 0);
  t.StnCount = 2;
  t.Line(1) = Line80("W1AW      @221430z4140.00N/07240.00W-Hello");
  t.Path(1) = PadTo("W1AW>ZORP,WIDE*", 50);
  t.Hist(1) = PadTo("#!", 23);
  t.Line(2) = Line80("K1ABC-9   @221430z4141.00N/07241.00W>Mobile");
  t.Path(2) = PadTo("*K1ABC-9>ZORP", 50);
  AnswerQuery(r.z, "W1AW>ZORP::N0CALL   :?ZORPD", 10, "W1AW     ", 0);
  // The reply goes to the call in the fourth argument, not to the one in the header: K1ABC-9 gets
  // it although the line starts with W1AW.
  AnswerQuery(r.z, "W1AW>ZORP::N0CALL   :?ZORPH W1AW", 10, "K1ABC-9  ", 0);
  AnswerQuery(r.z, "W1AW>ZORP::N0CALL   :?ZORPT", 10, "W1AW     ", 0);
  EXPECT_EQ(r.Lines(),
            (std::vector<std::string>{"W1AW     :Dir=", "W1AW     :Dir= K1ABC-9", "W1AW     *4140.00N/07240.00W-Hello",
                                      "K1ABC-9  :Hrd W1AW #!", ":W1AW     :PATH= W1AW>ZORP,WIDE*"}));
}

TEST(XmtMenu, AQueryGoesOutOnTheNextPass) {
  TxRig r;
  r.Keys("Q30\r");
  XmtMenu(r.z);
  EXPECT_TRUE(r.Out().empty());
  EXPECT_TRUE(r.z.sched.QueryPending);
}

}  // namespace
}  // namespace zorp
