#pragma once

// The ODBC API as the driver manager declares it. The build puts this folder
// or win/ on the include path, whichever the platform needs.
#include <sql.h>
#include <sqlext.h>
