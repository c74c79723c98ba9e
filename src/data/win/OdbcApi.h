#pragma once

// The ODBC API as the driver manager declares it; on Windows its headers
// build on the Windows types, which come first. The build puts this folder or
// unix/ on the include path, whichever the platform needs.
#include <qt_windows.h>

#include <sql.h>
#include <sqlext.h>
