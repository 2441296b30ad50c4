// A backup file as a load finds it: load it, append it to itself, save; a fresh start loads the saved
// file and saves again. The two saved files must be the same: a save reads back as it was written.
// The first byte chooses whether the append comes first (a station already holding a picture).
#include "harness.h"
#include "storage/backup.h"

namespace {

const std::string kName = "BAKS\\BACKUP.BK";

// A load completes the name with the BAKS folder, as start-up gives it.
void Load(zorp::fuzz::Rig& r, char mode) {
  r.z.ui.FileName = "BACKUP.BK";
  r.Run([&] { zorp::LoadBackup(r.z, mode); });
}

std::string Save(zorp::fuzz::Rig& r) {
  r.Put(kName, "");
  r.z.ui.FileName = kName;
  r.Run([&] { zorp::SaveBackup(r.z, false); });
  return r.Get(kName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  std::string first;
  {
    zorp::fuzz::Rig r;
    r.Put(kName, in.Rest());
    Load(r, (choice & 1) ? 'A' : 'L');
    Load(r, 'A');
    first = Save(r);
  }
  zorp::fuzz::Rig again;
  again.Put(kName, first);
  Load(again, 'L');
  zorp::fuzz::Check(Save(again) == first, "a saved backup reads back as it was saved");
  return 0;
}
