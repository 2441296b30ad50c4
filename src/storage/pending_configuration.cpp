// Placeholder until the configuration file lands.
#include "storage/configuration.h"

namespace zorp {
// The settings already hold their defaults from construction.
void LoadDefaults(Zorp&) {}
ConfigResult ReadConfiguration(Zorp&, const std::string&) { return ConfigResult::Read; }
}  // namespace zorp
