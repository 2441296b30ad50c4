// The settings catalogue: every setting's name, field and default, and its text form both ways.
#include "base/settings.h"

#include "base/text.h"

namespace zorp {

namespace {

using S = Settings;

// The catalogue: name, field, default, and for the settings the 61 classic lines of the configuration
// file do not carry, their place among the "Name=value" lines after them (the file keeps that order).
// Flags are numbers, -1 on and 0 off.
const std::vector<SettingDef> kCatalogue = {
    {"MapListName", &S::MapListName, "USA"},
    {"ViewLat", &S::ViewLat, "0"},
    {"ViewLon", &S::ViewLon, "0"},
    {"ViewRange", &S::ViewRange, "8192"},
    {"OffsetEW", &S::OffsetEW, "0"},
    {"OffsetNS", &S::OffsetNS, "0"},
    {"MapAutoMode", &S::MapAutoMode, "0"},
    {"FeatureColour", &S::FeatureColour, "1"},
    {"MapForeColour", &S::MapForeColour, "15"},
    {"MapBackColour", &S::MapBackColour, "0"},
    {"RedrawPeriod", &S::RedrawPeriod, "0"},
    {"RedrawOn", &S::RedrawOn, "0"},
    {"CallFormat", &S::CallFormat, "0"},
    {"DeadReckoning", &S::DeadReckoning, "-1"},

    {"TNCport", &S::TNCport, "NONE"},
    {"PortLabel", &S::PortLabel, "TNC"},
    {"TNCbaud", &S::TNCbaud, "4800"},
    {"HFalias", &S::HFalias, "ECHO"},
    {"VHFalias", &S::VHFalias, "RELAY"},
    {"AltNetTo", &S::AltNetTo, ""},
    {"UNPROTOpath", &S::UNPROTOpath, " VIA WIDE"},
    {"TncPortOn", &S::TncPortOn, "0"},
    {"TNCtype", &S::TNCtype, "0"},
    {"DualPort", &S::DualPort, "0"},
    {"HFband", &S::HFband, "0"},
    {"TwoPortXmt", &S::TwoPortXmt, "0"},
    {"NetMode", &S::NetMode, "0"},
    {"SpecialMode", &S::SpecialMode, "0"},
    {"MaxPeriod", &S::MaxPeriod, "1800"},
    {"PathLimit", &S::PathLimit, "27"},
    {"JunkFilter", &S::JunkFilter, "0"},
    {"HFgate", &S::HFgate, "0"},
    {"HeaderBlankStop", &S::HeaderBlankStop, "0"},

    {"DevicePort", &S::DevicePort, "NONE"},
    {"DeviceBaud", &S::DeviceBaud, "4800"},
    {"GpsDevice", &S::GpsDevice, "0"},
    {"GpsSource", &S::GpsSource, "0"},
    {"HSPmode", &S::HSPmode, "0"},
    {"GpsSentenceMode", &S::GpsSentenceMode, "0"},
    {"KlynasMode", &S::KlynasMode, "0"},
    {"DgpsMode", &S::DgpsMode, "0"},
    {"OutGgaDevice", &S::OutGgaDevice, "0"},
    {"OutNewGga", &S::OutNewGga, "0"},
    {"WxDevice", &S::WxDevice, "0"},
    {"RainUnits", &S::RainUnits, "0"},
    {"WxLog", &S::WxLog, "0"},
    {"DfDevice", &S::DfDevice, "0"},
    {"DfPortMode", &S::DfPortMode, "0"},
    {"SensorRefreshPeriod", &S::SensorRefreshPeriod, "30"},
    {"DevicePeriod", &S::DevicePeriod, "540"},
    {"MagVariation", &S::MagVariation, "0"},
    {"GroundLevel", &S::GroundLevel, "0"},
    {"HighTempAlarm", &S::HighTempAlarm, "999"},
    {"LowTempAlarm", &S::LowTempAlarm, "-99"},
    {"RainAlarm", &S::RainAlarm, "99"},
    {"WindAlarm", &S::WindAlarm, "99"},
    {"AlarmRange", &S::AlarmRange, "1024"},
    {"UseKm", &S::UseKm, "0"},
    {"JustWx", &S::JustWx, "0"},

    {"Autospace", &S::Autospace, "0"},
    {"SpaceMode", &S::SpaceMode, "0"},
    {"CompressedFmt", &S::CompressedFmt, "0"},

    {"ProxRadius", &S::ProxRadius, "0"},
    {"ProxMarkedOnly", &S::ProxMarkedOnly, "0"},
    {"ProxAll", &S::ProxAll, "0"},
    {"PosFilter", &S::PosFilter, "0"},

    {"TimeZone", &S::TimeZone, "-5"},
    {"ClockIsUtc", &S::ClockIsUtc, "0"},
    {"Quiet", &S::Quiet, "0"},
    {"ScreenSaver", &S::ScreenSaver, "0"},
    {"CwSpeed", &S::CwSpeed, "20"},
    {"LogOn", &S::LogOn, "0"},
    {"FreqFlag", &S::FreqFlag, "0"},
    {"ScreenLines", &S::ScreenLines, "25"},
    {"Locked", &S::Locked, "0"},
    {"OtherBcnsFilter", &S::OtherBcnsFilter, "-1"},
    {"PrintMask", &S::PrintMask, "0"},

    {"ShareMode", &S::ShareMode, ""},
    {"SharePath", &S::SharePath, ""},
    {"SharePeriod", &S::SharePeriod, "0"},

    {"OwnerInfo", &S::OwnerInfo,
     "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\"},
    {"BltnGroups", &S::BltnGroups, ""},
    {"MsgGroups", &S::MsgGroups, "ALL, CQ, QST, DOS"},

    {"Com1Device", &S::Com1Device, "/dev/ttyS0", 1},
    {"Com2Device", &S::Com2Device, "/dev/ttyS1", 2},
    {"Com3Device", &S::Com3Device, "/dev/ttyUSB0", 3},
    {"Com4Device", &S::Com4Device, "/dev/ttyUSB1", 4},
    {"PrinterTarget", &S::PrinterTarget, "PRINTER.TXT"},
    // Sender and receiver of a net-minimize command must agree on it.
    {"NetMinimizeKey", &S::NetMinimizeKey, "97047"},
    // The OTHER menu turns it on or off; kept in the file so a SETUP-SAVE keeps it over a restart.
    {"DailySave", &S::DailySave, "0", 15},
    // A station logging every minute writes some 19 MB a day: about two weeks of them by default.
    {"LogSpace", &S::LogSpace, "256", 14},
    // KISS parameters in the TNC's units (10 ms for all but persistence, 0-255); empty: the TNC's own.
    {"KissTxDelay", &S::KissTxDelay, "", 6},
    {"KissPersist", &S::KissPersist, "", 7},
    {"KissSlotTime", &S::KissSlotTime, "", 8},
    {"KissTxTail", &S::KissTxTail, "", 9},
    {"KissDigipeat", &S::KissDigipeat, "0", 10},
    {"NetLogin", &S::NetLogin, "", 12, true},
    // A feed is listened to unless the operator says otherwise.
    {"NetTransmit", &S::NetTransmit, "0", 11},
    // The new-user set-up turns it on for a new home; a configuration file without it keeps the
    // offset it sets.
    {"FollowSystemZone", &S::FollowSystemZone, "0", 5},
    {"StationRows", &S::StationRows, "101", 13},
};

void Assign(Settings& s, const SettingDef& d, std::string_view text) {
  if (auto num = std::get_if<double Settings::*>(&d.field)) {
    s.*(*num) = Val(text);
  } else {
    s.*std::get<std::string Settings::*>(d.field) = std::string(text);
  }
}

}  // namespace

Settings::Settings() { ApplyDefaults(*this); }

const std::vector<SettingDef>& SettingCatalogue() { return kCatalogue; }

const SettingDef* FindSetting(std::string_view name) {
  for (const auto& d : kCatalogue)
    if (name == d.name) return &d;
  const std::string up = UCase(name);
  for (const auto& d : kCatalogue)
    if (up == UCase(d.name)) return &d;
  return nullptr;
}

bool SetSetting(Settings& s, std::string_view name, std::string_view valueText) {
  const SettingDef* d = FindSetting(name);
  if (!d) return false;
  Assign(s, *d, valueText);
  return true;
}

std::string SettingText(const Settings& s, std::string_view name) {
  const SettingDef* d = FindSetting(name);
  if (!d) return {};
  if (auto num = std::get_if<double Settings::*>(&d->field)) return NumTrim(s.*(*num));
  return s.*std::get<std::string Settings::*>(d->field);
}

void ApplyDefaults(Settings& s) {
  for (const auto& d : kCatalogue) Assign(s, d, d.defaultText);
}

}  // namespace zorp
