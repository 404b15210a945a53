#pragma once

#include "data/sqlite/SqliteConnection.h"

#include <QString>
#include <memory>

// The suite's database on the embedded backend.
//
// Naming: a schema-qualified Oracle name SCHEMA.NAME (tables, views, sequences, package
// routines: ZEBLO_VEN.PARAMETROS, ZEBLO.PKG_ZEBLO.GET_EMPRESA) is the SQLite object
// SCHEMA$NAME (ZEBLO_VEN$PARAMETROS, ZEBLO$PKG_ZEBLO$GET_EMPRESA), upper case, in the one
// main database. Unqualified names (DUAL, DBA_JOBS) keep their names.
namespace suitedb {

struct DemoOptions {
    // The password the role ZEBLO_USER is created with (29 capital letters and digits).
    QString rolePassword;
    // The password of the demo's database users (demoUsers()); stored only as a hash.
    QString userPassword;
    // Scale of the demo data: number of companies and rows per lookup table.
    int companies = 6;
    int rowsPerLookup = 12;
};

// Makes a SQLite connection speak the suite's dialect: the Oracle translation, the SQL
// functions, the suite's services and the login check against the database's users.
// Call before open().
void installSuiteDialect(data::SqliteConnection& connection);

// Creates every schema object in an open, empty database (the schema/*.sql scripts).
void createSchema(data::SqliteConnection& connection);

// Fills a database created by createSchema with the demo data set.
void loadDemoData(data::SqliteConnection& connection, const DemoOptions& options);

// Creates a demo database file at path (refuses to overwrite an existing file).
void createDemoDatabase(const QString& path, const DemoOptions& options);

} // namespace suitedb
