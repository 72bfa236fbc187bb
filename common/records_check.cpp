// Compiles the record layouts (and their static_asserts) into every tree.
#include "common/addon_table.h"
#include "common/fax_records.h"
#include "common/host_values.h"
