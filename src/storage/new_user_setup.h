// The question-and-answer set-up that runs when no configuration file exists.
#pragma once

namespace zorp {

struct Zorp;

void NewUserSetup(Zorp& z);

}  // namespace zorp
