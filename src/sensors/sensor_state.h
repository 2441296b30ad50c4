// State of the devices on the second port, one header per device family.
#pragma once

#include "sensors/df_state.h"
#include "sensors/gps_state.h"
#include "sensors/wx_state.h"
