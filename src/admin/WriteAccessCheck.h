#pragma once

#include "Command.h"

class LibConnection;

// Whether the station's login could change the catalogue. The session is
// read-only by its own settings, but a session can switch those back itself
// (PostgreSQL's set_config passes psqlODBC's SELECT-only filter, SQLite's
// query_only is one PRAGMA away): only a login that may not write is a
// guarantee. PostgreSQL: the table rights of the login's role; SQLite: whether
// the catalogue file is writable by the user running the check (run it as the
// station's user). Reports a warning line on stdout when the login can write,
// and leaves the exit status alone.
void reportWriteAccess(LibConnection &connection, const Command::Io &io);
