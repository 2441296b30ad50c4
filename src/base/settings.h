// Every setting of the configuration catalogue, by its own name. The catalogue table in settings.cpp is
// the single list: it gives each setting's name, kind and default, and drives the defaults, the
// configuration file, the scenario SET command and the set-up menus. Members here carry no
// initialisers of their own: the constructor applies the catalogue's defaults.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorp {

struct Settings {
  Settings();

  // Map list and view
  std::string MapListName;
  double ViewLat, ViewLon, ViewRange;
  double OffsetEW, OffsetNS;
  double MapAutoMode, FeatureColour, MapForeColour, MapBackColour;
  double RedrawPeriod, RedrawOn, CallFormat, DeadReckoning;

  // TNC port
  std::string TNCport, PortLabel, TNCbaud, HFalias, VHFalias, AltNetTo, UNPROTOpath;
  double TncPortOn, TNCtype, DualPort, HFband, TwoPortXmt, NetMode, SpecialMode;
  double MaxPeriod, PathLimit, JunkFilter, HFgate, HeaderBlankStop;

  // Device port and sensors
  std::string DevicePort, DeviceBaud;
  double GpsDevice, GpsSource, HSPmode, GpsSentenceMode, KlynasMode, DgpsMode, OutGgaDevice, OutNewGga;
  double WxDevice, RainUnits, WxLog, DfDevice, DfPortMode;
  double SensorRefreshPeriod, DevicePeriod;
  double MagVariation, GroundLevel;
  double HighTempAlarm, LowTempAlarm, RainAlarm, WindAlarm, AlarmRange, UseKm, JustWx;

  // Report formats
  double Autospace, SpaceMode, CompressedFmt;

  // Position store: the proximity alarm and the movement filter
  double ProxRadius, ProxMarkedOnly, ProxAll, PosFilter;

  // Clock, sounds, screen, logging
  double TimeZone, ClockIsUtc, Quiet, ScreenSaver, CwSpeed, LogOn, FreqFlag, ScreenLines, Locked;
  double OtherBcnsFilter, PrintMask;

  // Sharing
  std::string ShareMode, SharePath;
  double SharePeriod;

  // Operator and groups
  std::string OwnerInfo, BltnGroups, MsgGroups;

  // Settings of this implementation that the configuration file of 61 lines does not carry (the
  // catalogue says which of them the file keeps after those lines).
  std::string Com1Device, Com2Device, Com3Device, Com4Device;  // what "COM1:".."COM4:" open
  std::string PrinterTarget;  // a file name, or "|command" to pipe printed text into a command
  double NetMinimizeKey;      // product of the two check numbers of a net-minimize command
  double DailySave;           // the first pass after midnight saves a dated backup
  double LogSpace;            // MB the dated logs and track histories may take together; 0: no limit
  // A TNC in KISS mode and a network feed (the "kiss:" and "net:" port forms).
  std::string KissTxDelay, KissPersist, KissSlotTime, KissTxTail;  // sent at set-up when not empty
  double KissDigipeat;                                             // the program digipeats for MYCALL and the alias
  std::string NetLogin;     // sent after each connect to a feed, {MYCALL} replaced
  double NetTransmit;       // own packets go out over a feed
  double FollowSystemZone;  // TimeZone follows the system's zone (summer time included) while running
  double StationRows;       // the station table's rows, the own station's among them
};

struct SettingDef {
  const char* name;
  std::variant<double Settings::*, std::string Settings::*> field;
  const char* defaultText;
  // Its place (1, 2, ...) among the "Name=value" lines the configuration file carries after its 61
  // classic lines; 0 for a setting the classic lines carry or the file does not keep.
  int laterLine = 0;
  // It may hold a passcode: a file that carries it is its owner's only, and dumps show it masked.
  bool secret = false;
};

const std::vector<SettingDef>& SettingCatalogue();
const SettingDef* FindSetting(std::string_view name);  // exact name, then case-insensitive
// Sets a setting from its text form (numbers as typed, texts as they stand). False for unknown names.
bool SetSetting(Settings& s, std::string_view name, std::string_view valueText);
// The setting's value as text (numbers in the classic print form without the leading blank).
std::string SettingText(const Settings& s, std::string_view name);
void ApplyDefaults(Settings& s);

}  // namespace zorp
