// Message, traffic and bulletin lists.
#pragma once

#include <string>
#include <vector>

namespace zorp {

constexpr int TrafListRows = 40;
constexpr int MsgPageRows = 40;  // incoming plus outgoing lines share one page
constexpr int BulletinRows = 40;

// TrafPointer as a row 0..40 whatever a stored picture held, so that the ring is never read outside.
inline int TrafRow(int pointer) { return ((pointer % TrafListRows) + TrafListRows) % TrafListRows; }

struct MsgState {
  std::vector<std::string> MsgIn = std::vector<std::string>(81);
  std::vector<int> MsgDupes = std::vector<int>(81, 0);  // times each incoming line was heard again
  int MsgInCount = 0;
  std::vector<std::string> MsgOut = std::vector<std::string>(81);
  std::vector<double> MsgRetryTime = std::vector<double>(81, 0.0);    // next send of each outgoing line
  std::vector<double> MsgRetryPeriod = std::vector<double>(81, 0.0);  // its current interval
  int MsgOutCount = 0;
  int MsgNumber = 0;        // the next outgoing message number, 0..74
  double MsgNextDue = 0;    // the earliest retry time (the " M" countdown)
  bool MsgPending = false;  // at least one outgoing line waits for its acknowledgement
  std::string MsgLabel;     // "Msg:" or the duplicate notice for the last message handled
  std::string MsgToCall;    // a station picked for messaging on the map or a list; used up by composing
  std::vector<std::string> TrafList = std::vector<std::string>(TrafListRows);  // ring, oldest first on dump
  int TrafPointer = 0;  // row 1..40 last written (TrafList[TrafPointer - 1]); 0 before the first
  std::vector<std::string> BulletinList = std::vector<std::string>(41);
  int BulletinCount = 0;
  bool NewBulletin = false;    // a bulletin arrived that the operator has not looked at
  double LastQstSound = -100;  // when the "QST" cue last sounded
  int NtsNumber = 0;           // the radiogram counter
};

}  // namespace zorp
