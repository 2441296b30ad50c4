// State of the devices on the second port, one header per device family.
#pragma once

#include "base/state/df_state.h"
#include "base/state/gps_state.h"
#include "base/state/wx_state.h"
