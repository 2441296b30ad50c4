// The shipped files a home needs to start (the world map, the system files, a map list naming the
// world map), read once from the source tree, for the targets that start the whole program.
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace zorp::fuzz {

inline const std::map<std::string, std::string>& ShippedFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> f;
    auto take = [&](const std::string& name, const std::string& path) {
      std::ifstream in(std::string(ZORP_SOURCE_DATA) + "/" + path, std::ios::binary);
      f[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    take("MAPS\\WORLD.MAP", "MAPS/WORLD.MAP");
    for (const char* name : {"CHARS.SYS", "InitTAPR.TNC", "RESTORE.TNC", "Symbols.145", "ZORPHLP.sys"})
      take(std::string("SYSTEM\\") + name, std::string("SYSTEM/") + name);
    f["MAPLISTS\\MAPLIST.USA"] =
        "39.5, Latitude\r\n98.35, Longitude\r\n1024, Range\r\n1, Maps\r\n* BEGIN *\r\nWORLD,0,0,12000\r\n";
    return f;
  }();
  return files;
}

}  // namespace zorp::fuzz
