#include "model/globals.h"

#include "model/ksm_data.h"

