// The whole program state, one struct per owner. Operations are free functions over it.
#pragma once

#include "core/error_trap.h"
#include "core/loop_state.h"
#include "core/settings.h"
#include "core/station_table_state.h"
#include "core/ui_state.h"
#include "decode/report_state.h"
#include "decode/rx_state.h"
#include "maps/map_state.h"
#include "messaging/msg_state.h"
#include "pages/pages_state.h"
#include "platform/platform.h"
#include "sensors/sensor_state.h"
#include "storage/config_state.h"
#include "storage/storage_state.h"
#include "transmit/schedule_state.h"
#include "transmit/tnc_state.h"

namespace zorp {

struct Zorp {
  // Binds io to the caller's platform without owning it, so that object must outlive this one.
  explicit Zorp(Platform& platform) : io(platform) {}
  // A copy would split the tables and counters in two while both halves still drove the same
  // screen and clock.
  Zorp(const Zorp&) = delete;
  Zorp& operator=(const Zorp&) = delete;

  StationTable stn;
  RxState rx;
  ReportState rep;
  TncState tnc;
  SchedState sched;
  MsgState msg;
  GpsState gps;
  WxState wx;
  DfState df;
  ViewState view;
  MapsState maps;
  PagesState pages;
  UiState ui;
  // Refers to stn by row number: a Mic-E emergency puts the sender's row in AlarmStn, so the two
  // must stay in step.
  LoopState loop;
  TrapState trap;
  ConfigState cfg;
  StorageState store;
  Settings set;
  Platform& io;
};

}  // namespace zorp
