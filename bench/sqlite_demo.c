/* A small program over the SQL library that bench/real_programs builds: a
 * database in memory, a table, rows inserted through a prepared statement
 * in one transaction, and queries whose results are printed, so that the
 * output shows the library worked and can be compared between builds. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "sqlite3.h"

static sqlite3* db;

static void fail(const char* what) {
    fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    exit(1);
}

static void exec(const char* sql) {
    char* err = NULL;
    if (sqlite3_exec(db, sql, NULL, NULL, &err) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", sql, err != NULL ? err : "?");
        exit(1);
    }
}

/* Prints every row of a query, its columns separated by '|'. */
static void query(const char* sql) {
    sqlite3_stmt* st;
    if (sqlite3_prepare_v2(db, sql, -1, &st, NULL) != SQLITE_OK) fail(sql);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); i++) {
            const unsigned char* t = sqlite3_column_text(st, i);
            printf("%s%s", i > 0 ? "|" : "", t != NULL ? (const char*)t : "NULL");
        }
        printf("\n");
    }
    if (rc != SQLITE_DONE) fail(sql);
    sqlite3_finalize(st);
}

int main(void) {
    static const char* const names[] = {"ash", "birch", "cedar", "elm", "fir", "larch", "oak", "pine"};
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) fail("open");
    printf("library %s\n", sqlite3_libversion());
    exec("CREATE TABLE tree (id INTEGER PRIMARY KEY, name TEXT NOT NULL, height REAL, planted INTEGER)");
    exec("BEGIN");
    sqlite3_stmt* ins;
    if (sqlite3_prepare_v2(db, "INSERT INTO tree (name, height, planted) VALUES (?, ?, ?)", -1, &ins, NULL) !=
        SQLITE_OK)
        fail("prepare insert");
    for (int i = 0; i < 1000; i++) {
        const char* n = names[(i * 7) % 8];
        sqlite3_bind_text(ins, 1, n, (int)strlen(n), SQLITE_STATIC);
        sqlite3_bind_double(ins, 2, 1.5 + (i % 37) * 0.25);
        sqlite3_bind_int(ins, 3, 1900 + (i * 13) % 120);
        if (sqlite3_step(ins) != SQLITE_DONE) fail("insert");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    exec("COMMIT");
    exec("CREATE INDEX tree_name ON tree (name)");
    query("SELECT count(*), sum(planted), printf('%.2f', avg(height)) FROM tree");
    query("SELECT name, count(*), printf('%.2f', max(height)), min(planted) FROM tree GROUP BY name ORDER BY name");
    query("SELECT id, name, height FROM tree WHERE planted = 1913 ORDER BY id LIMIT 3");
    query("SELECT json_object('name', name, 'n', count(*)) FROM tree WHERE name LIKE 'p%' GROUP BY name");
    exec("UPDATE tree SET height = height * 2 WHERE name = 'oak'");
    exec("DELETE FROM tree WHERE planted < 1950");
    query("SELECT count(*), printf('%.2f', sum(height)) FROM tree");
    sqlite3_close(db);
    return 0;
}
