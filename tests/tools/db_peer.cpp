// Another process on a database file, through SQLite alone (no Qt, no module):
//
//   db_peer touch FILE        opens the database, reads it and closes it again
//   db_peer read FILE SQL     prints the first column of the first row of SQL
//
// Any error is printed on standard error and ends the program with status 1.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool touch = argc == 3 && std::strcmp(argv[1], "touch") == 0;
    const bool read = argc == 4 && std::strcmp(argv[1], "read") == 0;
    if (!touch && !read) {
        std::fprintf(stderr, "uso: db_peer touch ARQUIVO | db_peer read ARQUIVO SQL\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "sem memória");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    const char* sql = touch ? "SELECT COUNT(*) FROM sqlite_master" : argv[3];
    sqlite3_stmt* stmt = nullptr;
    int status = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        status = 1;
    } else {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (read) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                std::printf("%s\n", text ? reinterpret_cast<const char*>(text) : "");
            }
        } else if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            status = 1;
        }
    }
    sqlite3_finalize(stmt);
    // The last connection to close checkpoints the log into the file and deletes it.
    if (sqlite3_close(db) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        status = 1;
    }
    return status;
}
