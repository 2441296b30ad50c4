// Message, traffic and bulletin lists.
#pragma once

#include <string>
#include <vector>

namespace zorp {

constexpr int TrafListRows = 40;

struct MsgState {
  std::vector<std::string> MsgIn = std::vector<std::string>(81);
  int MsgInCount = 0;
  std::vector<std::string> MsgOut = std::vector<std::string>(81);
  int MsgOutCount = 0;
  std::vector<double> MsgRetryTime = std::vector<double>(81, 0.0);    // next send time of each MsgOut line
  std::vector<double> MsgRetryPeriod = std::vector<double>(81, 0.0);  // its current retry interval
  std::vector<std::string> TrafList = std::vector<std::string>(TrafListRows);  // ring, oldest first on dump
  int TrafPointer = 0;  // row 1..40 last written (TrafList[TrafPointer - 1]); 0 before the first
  std::vector<std::string> BulletinList = std::vector<std::string>(41);
  int BulletinCount = 0;
  bool NewBulletin = false;  // a bulletin arrived that the operator has not looked at
};

}  // namespace zorp
