// The whole program state, one struct per owner. Operations are free functions over it.
#pragma once

#include "base/error_trap.h"
#include "base/platform.h"
#include "base/settings.h"
#include "base/state/config_state.h"
#include "base/state/loop_state.h"
#include "base/state/map_state.h"
#include "base/state/msg_state.h"
#include "base/state/pages_state.h"
#include "base/state/report_state.h"
#include "base/state/rx_state.h"
#include "base/state/schedule_state.h"
#include "base/state/sensor_state.h"
#include "base/state/station_table_state.h"
#include "base/state/storage_state.h"
#include "base/state/tnc_state.h"
#include "base/state/ui_state.h"

namespace zorp {

struct Zorp {
  // The platform is borrowed through a reference, so it must outlive this object.
  explicit Zorp(Platform& platform) : io(platform) {}
  Zorp(const Zorp&) = delete;
  Zorp& operator=(const Zorp&) = delete;

  // Row numbers are not lasting handles: once the table is full, AddStation drops row 1 and the
  // later rows move up one.
  StationTable stn;
  RxState rx;
  ReportState rep;
  TncState tnc;
  SchedState sched;
  MsgState msg;
  // NmeaStn is a row number of stn, so row removals and resizes shift it: if 10 old rows give way,
  // 15 becomes 5.
  GpsState gps;
  WxState wx;
  DfState df;
  ViewState view;
  MapsState maps;
  PagesState pages;
  UiState ui;
  LoopState loop;
  TrapState trap;
  ConfigState cfg;
  StorageState store;
  // UpdateStamps overwrites TimeZone here from the system clock while FollowSystemZone is nonzero.
  Settings set;
  Platform& io;
};

}  // namespace zorp
