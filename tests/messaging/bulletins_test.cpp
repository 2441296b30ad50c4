/*
 * Checks how received bulletins are stored, replaced, filtered, sorted and shown. Lines arrive
 * either through the rig's receive path or straight through StoreBulletin, and both end up in one
 * list that starts at index 1. A key made of sender and identifier leads each entry; it decides
 * both the sort order and which entry a newer text replaces.
 */
#include "messaging/bulletins.h"

#include <gtest/gtest.h>

#include <string>

#include "msg_fixture.h"
#include "shell/keys.h"

namespace zorp {
namespace {

using test::MsgRig;

TEST(Bulletins, KeyOfSenderAndIdentifier) {
  struct Case {
    const char* line;
    const char* stored;
  };
  // The key fills 12 columns before the colon, and the identifier gives way as the call grows. A
  // six-character call leaves room for " BLNA", a seven-character one drops the blank, and a
  // nine-character one shortens BLN2 to "B2". Group bulletins keep the digit and group, as in
  // "1ARES". A trailing message number such as "{4" is cut off.
  const Case cases[] = {
      {"W1AW>ZRP830::BLN1     :Field day Saturday", "W1AW> BLN1  :Field day Saturday"},
      {"KB1ABC>ZRP830::BLNA     :Net at 8{4", "KB1ABC> BLNA:Net at 8"},
      {"KB1ABC-10>ZRP830::BLN2     :long call", "KB1ABC-10>B2:long call"},
      {"KB1AB-1>ZRP830::BLN3     :seven", "KB1AB-1>BLN3:seven"},
      {"W1AW>ZRP830::BLN1ARES :group one", "W1AW>1ARES  :group one"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    MsgRig r;
    r.Rx(k.line);
    ASSERT_EQ(r.z.msg.BulletinCount, 1);
    EXPECT_EQ(r.z.msg.BulletinList[1], k.stored);
    EXPECT_TRUE(r.z.msg.NewBulletin);
    EXPECT_TRUE(r.Sent().empty());  // bulletins are never acknowledged
  }
}

TEST(Bulletins, RepeatAndReplacement) {
  MsgRig r;
  r.Rx("W1AW>ZRP830::BLN1     :Field day Saturday");
  const size_t tones = r.platform.tones().size();
  const int traffic = r.z.stn.TrafficCount;
  EXPECT_GT(tones, 0u);  // "QST"
  r.z.msg.NewBulletin = false;
  // The 13 is the column of the colon in front of the addressee, counted from 1. An identical text
  // must leave the list, the new-bulletin flag and the traffic count alone.
  StoreBulletin(r.z, "W1AW>ZRP830::BLN1     :Field day Saturday", 13, "W1AW     ", "BLN1");
  EXPECT_EQ(r.z.msg.BulletinCount, 1);
  EXPECT_FALSE(r.z.msg.NewBulletin);
  EXPECT_EQ(r.z.stn.TrafficCount, traffic);
  r.Wait(20);
  StoreBulletin(r.z, "W1AW>ZRP830::BLN1     :Field day Sunday", 13, "W1AW     ", "BLN1");
  ASSERT_EQ(r.z.msg.BulletinCount, 1);
  EXPECT_EQ(r.z.msg.BulletinList[1], "W1AW> BLN1  :Field day Sunday");
  EXPECT_EQ(r.platform.tones().size(), tones);  // a replacement sounds no "QST"
  EXPECT_EQ(r.z.stn.TrafficCount, traffic + 1);
}

TEST(Bulletins, GroupFilter) {
  for (const char* groups : {"WX,ARES", ""}) {
    SCOPED_TRACE(groups);
    MsgRig r;
    r.z.set.BltnGroups = groups;
    r.Rx("W1AW>ZRP830::BLN1ARES :for ares");
    r.Rx("W1XY>ZRP830::BLN1SKY  :for skywarn");
    r.Rx("W1BLTN>ZRP830::BLN2     :for all");
    // "WX,ARES" stops only the SKY bulletin, because BLN2 names no group and passes. An empty
    // setting lets all three in.
    EXPECT_EQ(r.z.msg.BulletinCount, std::string(groups).empty() ? 3 : 2);
    EXPECT_EQ(Left(r.z.msg.BulletinList[1], 5), "W1AW>");
  }
}

TEST(Bulletins, SortedAndFullListDropsTheLast) {
  MsgRig r;
  // The calls run from K10A to K49A, which fills the list to its 40 entries in sorted order.
  for (int i = 0; i < 40; ++i) {
    const std::string call = "K" + std::to_string(10 + i) + "A";
    StoreBulletin(r.z, ":BLN1     :text", 1, PadTo(call, 9), "BLN1");
  }
  ASSERT_EQ(r.z.msg.BulletinCount, 40);
  EXPECT_EQ(Left(r.z.msg.BulletinList[40], 4), "K49A");
  // A1A sorts first, so everything moves down and K49A falls off the end. Z9Z below would sort
  // last in a full list, so it is the one dropped.
  StoreBulletin(r.z, ":BLN1     :early", 1, "A1A      ", "BLN1");
  EXPECT_EQ(r.z.msg.BulletinCount, 40);
  EXPECT_EQ(Left(r.z.msg.BulletinList[1], 4), "A1A>");
  EXPECT_EQ(Left(r.z.msg.BulletinList[40], 4), "K48A");
  StoreBulletin(r.z, ":BLN1     :late", 1, "Z9Z      ", "BLN1");
  EXPECT_EQ(Left(r.z.msg.BulletinList[40], 4), "K48A");
  // Strictly ascending entries prove the order and rule out duplicates as well.
  for (int i = 2; i <= 40; ++i)
    EXPECT_LT(r.z.msg.BulletinList[static_cast<size_t>(i - 1)], r.z.msg.BulletinList[static_cast<size_t>(i)]);
}

TEST(Bulletins, PageAndErase) {
  MsgRig r;
  r.Rx("W1AW>ZRP830::BLN1     :first");
  r.Rx("W1XY>ZRP830::BLN2     :second");
  ShowBulletins(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Bulletins);
  EXPECT_FALSE(r.z.msg.NewBulletin);
  EXPECT_EQ(Mid(r.ScreenRow(2), 3, 32), " BULLETINS OF GENERAL INTEREST  ");
  EXPECT_EQ(Mid(r.ScreenRow(2), 47, 27), " alt-E to ERASE, N for NTS ");
  EXPECT_EQ(RTrim(r.ScreenRow(4)), "W1AW> BLN1  :first");
  EXPECT_EQ(RTrim(r.ScreenRow(5)), "");  // the senders differ in their first 4 characters
  EXPECT_EQ(RTrim(r.ScreenRow(6)), "W1XY> BLN2  :second");
  r.z.set.BltnGroups = "WX";
  ShowBulletins(r.z);
  EXPECT_EQ(Mid(r.ScreenRow(2), 3, 20), "BULLETINS ONLY TO WX");
  // The length 2 is needed because the key starts with a null byte, which would otherwise end the
  // string at once.
  r.platform.PushKey(std::string("\0\x12", 2));  // Alt-E
  DispatchKey(r.z);
  EXPECT_EQ(r.z.msg.BulletinCount, 0);
}

}  // namespace
}  // namespace zorp
