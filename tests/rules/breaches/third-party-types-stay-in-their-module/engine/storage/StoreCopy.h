/* Declares a function on a SQLite connection; the forward declaration spares includers sqlite3.h. */
struct sqlite3;
void harden(sqlite3* db);
